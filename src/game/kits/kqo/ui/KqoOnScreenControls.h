#pragma once

#include "engine/Prelude.h"
#include "engine/ui/ScreenControls.h"

#include <optional>
#include <string>

namespace engine {
class Picture;
}

namespace KqoTPS::CrossPlataform {

/// A thumb stick on the screen for the kit's mobile move: the knob follows the finger over its base, whose pivot is
/// its lower-right corner, and the base's rectangle maps to -1..1 on both axes.
class KqoJoystickVirtual : public engine::ScreenControl, public engine::DragListener {
public:
    std::optional<engine::PointerEvent> _eventData;
    std::string _controlPath = "<Gamepad>/leftStick";
    float JoystickMaxDistance = 0.45f;
    Ref<engine::Picture> BackgroundImage;
    Ref<engine::Picture> JoystickImage;
    bool IsPressed = false;
    Vec2 InputVector;

    void onStart();
    void onUpdate();
    void onDisable();
    void onDragPrepare(engine::PointerEvent& event) override { event.dragThreshold = 0; }
    void onDrag(engine::PointerEvent& event) override;
    void onRelease(engine::PointerEvent& event) override;

protected:
    void grab(const engine::PointerEvent& event) override;

private:
    void Drag(const engine::PointerEvent& event);
    bool m_Reported = false;
};

/// A push button on the screen that holds a pad button, with notifications for its press, hold and release.
class KqoButtonVirtual : public engine::ScreenControl {
public:
    std::string _controlPath = "<Gamepad>/rightTrigger";
    Event<> OnPressed, OnPressedDown, OnPressedUp;
    bool IsPressed = false;
    bool IsPressedDown = false;
    bool IsPressedUp = false;

    void onStart();
    void onUpdate();
    void onDisable();
    void onRelease(engine::PointerEvent& event) override;

protected:
    void grab(const engine::PointerEvent& event) override;

private:
    Routine ClearAtFrameEnd(bool down);
};

/// A drag area for looking round: while held it sends the finger's move of each frame, in pixels.
class KqoTouchfield : public engine::ScreenControl, public engine::DragListener {
public:
    Vec2 _lastPressPoint;
    std::optional<engine::PointerEvent> _eventData;
    std::string _controlPath = "<Mouse>/delta";
    float Sensibility = 1;
    Vec2 DragDelta;
    bool IsPressed = false;

    void onStart();
    void onUpdate();
    void onDragPrepare(engine::PointerEvent& event) override { event.dragThreshold = 0; }
    void onDrag(engine::PointerEvent& event) override;
    void onRelease(engine::PointerEvent& event) override;

protected:
    void grab(const engine::PointerEvent& event) override;
};

} // namespace KqoTPS::CrossPlataform
