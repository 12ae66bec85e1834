/*
 * Turns touches on a joystick, a button and a drag area into values handed to feed, for the
 * control path set in onStart. A touch begins in grab and ends in onRelease, and events that
 * follows rejects are ignored. The joystick and the button feed as events arrive, while the touch
 * field works out its movement once a frame from the last stored event.
 */
#include "game/kits/kqo/ui/KqoOnScreenControls.h"

#include "engine/ui/Picture.h"
#include "engine/ui/UiRect.h"

namespace KqoTPS::CrossPlataform {

using engine::PointerEvent;

void KqoJoystickVirtual::onStart() {
    setControlPath(_controlPath);
    if (!BackgroundImage && !m_Reported) {
        m_Reported = true;
        Log::error("The joystick {} must have a background image assigned.", name());
    }
}

void KqoJoystickVirtual::grab(const PointerEvent& event) {
    _eventData = event;
    IsPressed = true;
    Drag(event);
}

void KqoJoystickVirtual::onDrag(PointerEvent& event) {
    if (follows(event)) Drag(event);
}

void KqoJoystickVirtual::Drag(const PointerEvent& event) {
    if (!BackgroundImage) return;
    _eventData = event;
    const Ref<UiRect> base = BackgroundImage->object()->get<UiRect>();
    const std::optional<Vec2> local = base ? base->fromScreen(event.position) : std::nullopt;
    if (local && base->width() > 0 && base->height() > 0) {
        const Vec2 p{local->x / base->width(), local->y / base->height()};
        // Expects x from -1 to 0 across the base and y from 0 to 1, and maps both to -1 to 1. On a
        // 200 by 200 base the local point (-50, 150) gives p (-0.25, 0.75) and the vector (0.5,
        // 0.5).
        InputVector = {2 * p.x + 1, 2 * p.y - 1};
        // Only vectors longer than 1 are shortened, so a slight tilt keeps its strength.
        if (InputVector.length() > 1) InputVector = InputVector.normalized();
        feed(InputVector);
    }
    feed(InputVector);
}

void KqoJoystickVirtual::onRelease(PointerEvent& event) {
    if (!follows(event)) return;
    _eventData.reset();
    IsPressed = false;
    InputVector = {};
    feed({});
    ScreenControl::onRelease(event);
}

void KqoJoystickVirtual::onUpdate() {
    if (!BackgroundImage || !JoystickImage) return;
    const Ref<UiRect> base = BackgroundImage->object()->get<UiRect>();
    const Ref<UiRect> knob = JoystickImage->object()->get<UiRect>();
    if (!base || !knob) return;
    // The knob follows the vector every frame, so it returns to the centre once a release has
    // zeroed it.
    knob->setPosition(
        {InputVector.x * base->width() * JoystickMaxDistance, InputVector.y * base->height() * JoystickMaxDistance});
}

void KqoJoystickVirtual::onDisable() {
    ScreenControl::onDisable();
    _eventData.reset();
    IsPressed = false;
    InputVector = {};
}

void KqoButtonVirtual::onStart() {
    setControlPath(_controlPath);
}

void KqoButtonVirtual::grab(const PointerEvent&) {
    IsPressedUp = false;
    IsPressed = true;
    IsPressedDown = true;
    // The flag stays up until the frame ends, so code polling it later in this frame still sees
    // the press.
    startRoutine(ClearAtFrameEnd(true));
    feed({1, 0});
    OnPressedDown.raise();
    OnPressed.raise();
}

void KqoButtonVirtual::onRelease(PointerEvent& event) {
    if (!follows(event)) return;
    IsPressed = false;
    IsPressedDown = false;
    IsPressedUp = true;
    startRoutine(ClearAtFrameEnd(false));
    feed({0, 0});
    OnPressedUp.raise();
    ScreenControl::onRelease(event);
}

Routine KqoButtonVirtual::ClearAtFrameEnd(bool down) {
    co_await endOfFrame();
    if (down)
        IsPressedDown = false;
    else
        IsPressedUp = false;
}

void KqoButtonVirtual::onUpdate() {
    if (IsPressed) OnPressed.raise();
}

void KqoButtonVirtual::onDisable() {
    ScreenControl::onDisable();
    IsPressed = IsPressedDown = IsPressedUp = false;
}

void KqoTouchfield::onStart() {
    setControlPath(_controlPath);
}

void KqoTouchfield::grab(const PointerEvent& event) {
    IsPressed = true;
    _eventData = event;
    DragDelta = {};
    // Starting from the touched point makes the first delta zero instead of a jump from the
    // previous touch.
    _lastPressPoint = event.position;
    feed(DragDelta);
}

void KqoTouchfield::onDrag(PointerEvent& event) {
    if (follows(event)) _eventData = event;
}

void KqoTouchfield::onUpdate() {
    if (!IsPressed || !_eventData) {
        DragDelta = {};
        return;
    }
    // The delta runs from the last frame's point, not from the first touch: going from x 100 to
    // 130 with a Sensibility of 2 gives 60, and a resting finger gives 0.
    DragDelta = (_eventData->position - _lastPressPoint) * Sensibility;
    _lastPressPoint = _eventData->position;
    feed(DragDelta);
}

void KqoTouchfield::onRelease(PointerEvent& event) {
    if (!follows(event)) return;
    IsPressed = false;
    DragDelta = {};
    _lastPressPoint = event.position;
    _eventData.reset();
    feed({});
    ScreenControl::onRelease(event);
}

} // namespace KqoTPS::CrossPlataform
