/*
 * Watches the controls until one of the right kind is newly pushed, then stores its path as the
 * override of one binding. `start` puts the object on a shared list, `updateAll` polls the newest
 * entry alone, and `finish` takes it off and tells the listeners. A rebinding started during
 * another therefore holds the earlier one up until it ends.
 */
#include "engine/input/Rebinding.h"

#include "engine/core/Static.h"
#include "engine/input/InputAction.h"
#include "engine/input/detail/Devices.h"

#include <algorithm>

namespace engine {
namespace {

Static<std::vector<Rebinding*>> s_running;

bool isPushed(InputControl control) {
    // A stick counts by its length: at (0.4, 0.4) it is about 0.57 out and so pushed, though
    // neither axis reaches 0.5.
    return control.read().length() >= input::kPressPoint;
}

/// The mouse is always moving a little, so only its buttons can be chosen.
bool canBeChosen(InputControl control, ControlKind expected) {
    return control.kind() == expected && (control.device() != InputDevice::Mouse || expected == ControlKind::Button);
}

} // namespace

Rebinding::Rebinding(InputAction& action, int bindingIndex) : m_action(action), m_bindingIndex(bindingIndex) {
    // A path that names no control leaves the expected kind at `Button`.
    if (const auto original = InputControl::find(action.bindings()[bindingIndex].path)) m_expected = original->kind();
}

Rebinding::~Rebinding() {
    std::erase(*s_running, this);
}

bool Rebinding::running() const {
    return std::ranges::count(*s_running, this) > 0;
}

void Rebinding::start() {
    if (running()) return;
    m_alreadyPushed.clear();
    std::ranges::copy_if(InputControl::all(), std::back_inserter(m_alreadyPushed), isPushed);
    s_running.push_back(this);
}

void Rebinding::cancel() {
    if (running()) finish(false);
}

void Rebinding::finish(bool chosen) {
    std::erase(*s_running, this);
    finished.raise(chosen); // Last, as a listener may destroy this object.
}

void Rebinding::update() {
    // Tested before the scan, so that Escape cancels and is not itself chosen.
    if (Keyboard::pressed(Key::Escape)) return finish(false);
    std::erase_if(m_alreadyPushed, [](InputControl control) { return !isPushed(control); });
    for (const InputControl control : InputControl::all()) {
        if (!canBeChosen(control, m_expected) || !isPushed(control) || std::ranges::count(m_alreadyPushed, control))
            continue;
        m_action.setOverride(m_bindingIndex, control.path());
        return finish(true);
    }
}

void Rebinding::updateAll() {
    if (!s_running.empty()) s_running.back()->update();
}

} // namespace engine
