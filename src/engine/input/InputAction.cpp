/*
 * Turns the controls bound to an action into one value and raises events when that value changes.
 * Each binding has a source at the same index that holds its resolved control and hold time. On
 * update, values flow from controls through composites, dead zones, hold times and scales; the
 * furthest one reaches `changeValue`, which alone sets the value and raises started, performed and
 * canceled.
 */
#include "engine/input/InputAction.h"

#include "engine/core/Log.h"
#include "engine/input/ActionSet.h"
#include "engine/input/detail/Devices.h"

#include <algorithm>

namespace engine {
namespace {

// Composites and empty paths have no control and give no warning; an unknown path gives one and
// leaves the binding silent.
std::optional<InputControl> resolve(const Binding& binding) {
    if (binding.isComposite() || binding.effectivePath().empty()) return std::nullopt;
    const auto control = InputControl::find(binding.effectivePath());
    if (!control) Log::warning("No input control is called \"{}\".", binding.effectivePath());
    return control;
}

} // namespace

InputAction::InputAction(ActionSet& set, std::string map, std::string name, Kind kind)
    : m_set(set), m_map(std::move(map)), m_name(std::move(name)), m_kind(kind) {}

InputAction& InputAction::bind(std::string path) {
    Binding binding;
    binding.path = std::move(path);
    return bind(std::move(binding));
}

InputAction& InputAction::bind(Binding binding) {
    const auto control = resolve(binding);
    // The number is the binding's place, so the third binding of "Vehicle/Steering" gets
    // "Vehicle/Steering#2". Reordering bind calls therefore changes the ids that saved overrides
    // refer to.
    if (binding.id.empty()) binding.id = m_map + "/" + m_name + "#" + std::to_string(m_bindings.size());
    if (binding.group.empty() && control) binding.group = input::schemeOf(control->device());
    m_bindings.push_back(std::move(binding));
    m_sources.push_back({control});
    return *this;
}

InputAction& InputAction::bindAxis(std::string negative, std::string positive) {
    // The composite goes first and its parts directly after it, because readers stop at the first
    // binding that is not a part.
    bind(Binding{.composite = Binding::Composite::Axis});
    bind(Binding{.path = std::move(negative), .part = "Negative"});
    return bind(Binding{.path = std::move(positive), .part = "Positive"});
}

InputAction& InputAction::bindVector(std::string up, std::string down, std::string left, std::string right) {
    bind(Binding{.composite = Binding::Composite::Vector});
    bind(Binding{.path = std::move(up), .part = "Up"});
    bind(Binding{.path = std::move(down), .part = "Down"});
    bind(Binding{.path = std::move(left), .part = "Left"});
    return bind(Binding{.path = std::move(right), .part = "Right"});
}

int InputAction::bindingIndex(std::string_view id) const {
    const auto found = std::ranges::find(m_bindings, id, &Binding::id);
    return found == m_bindings.end() ? -1 : int(found - m_bindings.begin());
}

std::string InputAction::bindingDisplayName(int index) const {
    // `at` throws on a bad index, which also guards the unchecked access to the sources below.
    if (!m_bindings.at(index).isComposite())
        return m_sources[index].control ? m_sources[index].control->displayName() : std::string();
    std::string names;
    for (int part = index + 1; part < int(m_bindings.size()) && m_bindings[part].isPart(); ++part)
        names += (names.empty() ? "" : "/") + bindingDisplayName(part);
    return names;
}

void InputAction::setOverride(int index, std::optional<std::string> path) {
    Binding& binding = m_bindings.at(index);
    if (binding.overridePath == path) return;
    binding.overridePath = std::move(path);
    // A fresh source also restarts the hold time, so time spent on the old control does not count
    // for the new one.
    m_sources[index] = {resolve(binding)};
    m_set.bindingsChanged.raise();
}

bool InputAction::listensTo(std::size_t index) const {
    const auto& control = m_sources[index].control;
    return control && m_set.deviceEnabled(control->device()) && m_set.allows(m_bindings[index]);
}

// Parts count one by one and composites not at all: an axis bound to two known keys that the set
// allows counts 2.
int InputAction::controlCount() const {
    int count = 0;
    for (std::size_t index = 0; index < m_bindings.size(); ++index) count += listensTo(index);
    return count;
}

void InputAction::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (!enabled) changeValue({});
    // The press that enabled a button, or was just chosen for it, must not also fire it.
    m_awaitingRelease = enabled && m_kind == Kind::Button && isActive(readBindings(0));
}

bool InputAction::isActive(Vec2 value) const {
    return m_kind == Kind::Button ? value.length() >= input::kPressPoint : value.length() > 0;
}

Vec2 InputAction::readControl(std::size_t index) const {
    return listensTo(index) ? m_sources[index].control->read() : Vec2{};
}

Vec2 InputAction::readComposite(std::size_t index) const {
    const auto part = [&](std::string_view role) {
        float value = 0;
        for (std::size_t i = index + 1; i < m_bindings.size() && m_bindings[i].isPart(); ++i) {
            // If several parts share a role, the one pushed furthest counts; readings below zero
            // count as 0.
            if (input::sameIgnoringCase(m_bindings[i].part, role)) value = std::max(value, readControl(i).x);
        }
        return value;
    };
    if (m_bindings[index].composite == Binding::Composite::Axis) return {part("Positive") - part("Negative"), 0};
    // Right and Up together give (1, 1), cut to about (0.71, 0.71); lengths up to 1 stay as they
    // are.
    return input::stretchLength({part("Right") - part("Left"), part("Up") - part("Down")}, 0, 1);
}

Vec2 InputAction::readBinding(std::size_t index, float deltaTime) {
    const Binding& binding = m_bindings[index];
    Vec2 value = binding.isComposite() ? readComposite(index) : readControl(index);
    if (binding.fullAbove > binding.deadBelow)
        value = input::stretchLength(value, binding.deadBelow, binding.fullAbove);

    // Time is measured before scaling, so the scale cannot affect it. With a hold of 0.5 and
    // frames of 0.25 seconds, the first frame gives zero and the second gives the value.
    float& heldSeconds = m_sources[index].heldSeconds;
    heldSeconds = value.length() >= input::kPressPoint ? heldSeconds + deltaTime : 0;
    if (heldSeconds < binding.holdSeconds) return {};
    return {value.x * binding.scale.x, value.y * binding.scale.y};
}

Vec2 InputAction::readBindings(float deltaTime) {
    Vec2 furthest;
    for (std::size_t index = 0; index < m_bindings.size(); ++index) {
        if (m_bindings[index].isPart()) continue;
        const Vec2 value = readBinding(index, deltaTime);
        // On a tie the earlier binding wins. The losers are still read, which keeps their hold
        // times running.
        if (value.length() > furthest.length()) furthest = value;
    }
    return furthest;
}

void InputAction::update(float deltaTime) {
    // Done even when disabled, so that `released` ends after the next update.
    m_wasHeld = m_held;
    m_performedThisFrame = false;
    if (!m_enabled) return;
    const Vec2 value = readBindings(deltaTime);
    m_awaitingRelease = m_awaitingRelease && isActive(value);
    if (!m_awaitingRelease) changeValue(value);
}

// State is stored before events are raised, so listeners read the new value. A Value action going
// 0, 0.3, 0.6, 0 raises started and performed, then performed, then canceled; a Button is
// performed only on becoming active.
void InputAction::changeValue(Vec2 value) {
    if (value.x == m_value.x && value.y == m_value.y) return;
    const bool wasActive = isActive(m_value);
    m_value = value;
    m_held = value.length() >= input::kPressPoint;
    if (!isActive(value)) {
        if (wasActive) canceled.raise();
        return;
    }
    if (!wasActive) started.raise();
    if (wasActive && m_kind == Kind::Button) return;
    m_performedThisFrame = true;
    performed.raise();
}

} // namespace engine
