/*
 * Holds named input actions grouped by map, and decides which of their bindings count. updateAll
 * runs over a shared list of live sets, which constructor and destructor keep up to date; for each
 * set it may first switch the scheme to the device in use and then updates the actions. A scheme
 * is also set as the mask, the list of binding groups that allows checks. Key overrides are saved
 * as JSON and loaded back by binding id.
 */
#include "engine/input/ActionSet.h"

#include "engine/core/Log.h"
#include "engine/input/detail/Devices.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace engine {
namespace {

/// Saved in place of an override that is not set.
constexpr const char* kNoOverride = "null";

/// Not a `Static`: a set takes itself off the list whenever it dies, which may be after a reset or at exit.
std::vector<ActionSet*>& liveSets() {
    // Never freed, so the list is still there for a set destroyed during exit.
    static auto* sets = new std::vector<ActionSet*>;
    return *sets;
}

bool listContains(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(';'), list.size());
        if (input::sameIgnoringCase(list.substr(0, end), name)) return true;
        // The last name has no semicolon after it, so the length is capped at what is left.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

/// Paths by binding id.
std::map<std::string, std::string> parseOverrides(std::string_view text) {
    std::map<std::string, std::string> paths;
    const auto document = nlohmann::json::parse(text);
    const auto& bindings = document.at("bindings");
    // A null would read as no bindings at all, and the damage go unsaid.
    if (!bindings.is_array()) throw std::runtime_error("\"bindings\" is not a list");
    // A missing key or a value of the wrong type throws, which loadOverrides turns into a warning.
    // If an id occurs twice, the later path wins.
    for (const auto& entry : bindings) {
        if (entry.at("path") != kNoOverride) paths[entry.at("id")] = entry.at("path");
    }
    return paths;
}

} // namespace

ActionSet::ActionSet() {
    liveSets().push_back(this);
}

ActionSet::~ActionSet() {
    std::erase(liveSets(), this);
}

InputAction& ActionSet::addButton(std::string map, std::string name) {
    return m_actions.emplace_back(*this, std::move(map), std::move(name), InputAction::Kind::Button);
}

InputAction& ActionSet::addValue(std::string map, std::string name) {
    return m_actions.emplace_back(*this, std::move(map), std::move(name), InputAction::Kind::Value);
}

// Gives the first match in order of adding, whichever map it is in; the other overload tells apart
// actions that share a name.
InputAction* ActionSet::find(std::string_view name) {
    const auto found = std::ranges::find(m_actions, name, &InputAction::name);
    return found == m_actions.end() ? nullptr : &*found;
}

InputAction* ActionSet::find(std::string_view map, std::string_view name) {
    for (InputAction& action : m_actions) {
        if (action.name() == name && action.map() == map) return &action;
    }
    return nullptr;
}

bool ActionSet::hasMap(std::string_view map) const {
    return std::ranges::count(m_actions, map, &InputAction::map) > 0;
}

bool ActionSet::enabled() const {
    return std::ranges::any_of(m_actions, &InputAction::enabled);
}

void ActionSet::setEnabled(bool enabled) {
    for (InputAction& action : m_actions) action.setEnabled(enabled);
}

void ActionSet::setMapEnabled(std::string_view map, bool enabled) {
    for (InputAction& action : m_actions) {
        if (action.map() == map) action.setEnabled(enabled);
    }
}

void ActionSet::setMask(std::string groups) {
    // An unchanged mask raises no event, so listeners hear of real changes only.
    if (groups == m_mask) return;
    m_mask = std::move(groups);
    bindingsChanged.raise();
}

bool ActionSet::allows(const Binding& binding) const {
    return m_mask.empty() || listContains(m_mask, binding.group);
}

void ActionSet::setDeviceEnabled(InputDevice device, bool enabled) {
    // One bit stands for each device and is set while that device is silenced.
    const unsigned bit = 1u << unsigned(device);
    m_silencedDevices = enabled ? m_silencedDevices & ~bit : m_silencedDevices | bit;
}

bool ActionSet::deviceEnabled(InputDevice device) const {
    return !(m_silencedDevices & (1u << unsigned(device)));
}

void ActionSet::setScheme(std::string scheme) {
    m_scheme = std::move(scheme);
    setMask(m_scheme);
}

void ActionSet::followDevice() {
    const char* wanted = nullptr;
    for (const InputControl control : InputControl::all()) {
        // Only a button pressed to the press point can switch the scheme; other kinds of control
        // are passed over.
        if (control.kind() != ControlKind::Button || control.read().x < input::kPressPoint) continue;
        wanted = input::schemeOf(control.device());
        if (wanted == m_scheme) return; // The device in use keeps its place while another is touched.
    }
    // With several new devices pressed at once, the last in the control order wins; with nothing
    // pressed the scheme stays.
    if (wanted) setScheme(wanted);
}

std::string ActionSet::saveOverrides() const {
    auto entries = nlohmann::ordered_json::array();
    for (const InputAction& action : m_actions) {
        for (const Binding& binding : action.bindings()) {
            if (!binding.overridePath) continue;
            entries.push_back({{"action", action.map() + "/" + action.name()},
                               {"id", binding.id},
                               {"path", *binding.overridePath},
                               {"interactions", kNoOverride},
                               {"processors", kNoOverride}});
        }
    }
    return nlohmann::ordered_json{{"bindings", entries}}.dump();
}

bool ActionSet::loadOverrides(std::string_view json) {
    std::map<std::string, std::string> paths;
    try {
        // Everything is parsed before an action is touched, so damaged text leaves the present
        // overrides as they are.
        paths = parseOverrides(json);
    } catch (const std::exception& error) {
        Log::warning("The saved key bindings are damaged and were ignored: {}", error.what());
        return false;
    }
    for (InputAction& action : m_actions) {
        for (int index = 0; index < int(action.bindings().size()); ++index) {
            const auto saved = paths.find(action.bindings()[index].id);
            // A binding the saved text does not list loses its override, so loading replaces the
            // present state instead of adding to it.
            action.setOverride(index, saved == paths.end() ? std::nullopt : std::optional(saved->second));
        }
    }
    return true;
}

void ActionSet::updateAll(float deltaTime) {
    // By index, holding each set: a listener may add or drop sets, and add actions.
    for (std::size_t index = 0; index < liveSets().size(); ++index) {
        ActionSet& set = *liveSets()[index];
        const Asset<ActionSet> keptAlive = set.useCount() > 0 ? &set : nullptr;
        // Goes before the updates, so that the actions are updated under the new mask in the same
        // call.
        if (set.m_switchesScheme) set.followDevice();
        for (std::size_t action = 0; action < set.m_actions.size(); ++action) set.m_actions[action].update(deltaTime);
    }
}

} // namespace engine
