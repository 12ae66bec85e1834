/*
 * Feeds an input control from a widget held by one pointer. A press claims the control, and its
 * release, hiding or a new path all end in `onDisable`, which feeds zero and lets the widget
 * return to rest.
 */
#include "engine/ui/ScreenControls.h"

#include "engine/core/Log.h"
#include "engine/input/InputControl.h"

namespace engine {

void ScreenControl::setControlPath(std::string path) {
    // Lets go while `m_control` is still the old control; after the switch, the old one would stay
    // at its last value.
    onDisable();
    m_controlPath = std::move(path);
    m_control = InputControl::find(m_controlPath);
    if (!m_control) Log::warning("\"{}\" feeds \"{}\", which is no input control.", name(), m_controlPath);
}

void ScreenControl::feed(Vec2 value) const {
    if (m_control) m_control->feed(value);
}

void ScreenControl::onPress(PointerEvent& event) {
    if (held()) return;
    m_pointer = event.id;
    grab(event);
}

void ScreenControl::onRelease(PointerEvent& event) {
    if (follows(event)) onDisable();
}

void ScreenControl::onDisable() {
    // Without this, disabling a stick that was never held would move it to an unset rest position.
    if (!held()) return;
    m_pointer.reset();
    feed({});
    letGo();
}

void ScreenStick::grab(const PointerEvent&) {
    m_restPosition = uiRect()->position();
}

void ScreenStick::letGo() {
    uiRect()->setPosition(m_restPosition);
}

void ScreenStick::onDrag(PointerEvent& event) {
    const Ref<UiRect> base = uiRect()->parentRect();
    if (!follows(event) || !base || range <= 0) return;
    // Measured in the parent, since the knob itself moves. With a range of 50, a drag of 25 feeds
    // 0.5, and one of 80 stops the knob at 50 and feeds 1.
    const auto from = base->fromScreen(event.pressPosition);
    const auto to = base->fromScreen(event.position);
    if (!from || !to) return;
    const Vec2 deflection = clampLength(*to - *from, range);
    uiRect()->setPosition(m_restPosition + deflection);
    feed(deflection / range);
}

} // namespace engine
