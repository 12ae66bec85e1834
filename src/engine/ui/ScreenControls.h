#pragma once

#include "engine/input/InputControl.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine {

/// A widget that stands in for a gamepad control, following one pointer at a time. Hiding it lets go.
class ScreenControl : public Widget, public PressListener {
public:
    /// See `InputControl`.
    const std::string& controlPath() const { return m_controlPath; }
    void setControlPath(std::string path);
    bool held() const { return m_pointer.has_value(); }

    void onPress(PointerEvent& event) override;
    void onRelease(PointerEvent& event) override;
    void onDisable();

protected:
    bool follows(const PointerEvent& event) const { return m_pointer == event.id; }
    void feed(Vec2 value) const;
    virtual void grab(const PointerEvent& event) = 0;
    virtual void letGo() {}

private:
    std::string m_controlPath;
    std::optional<InputControl> m_control;
    std::optional<int> m_pointer;
};

/// Holds a gamepad button while pressed.
class ScreenButton : public ScreenControl {
protected:
    void grab(const PointerEvent&) override { feed({1, 0}); }
};

/// Put on a stick's knob: the knob follows the finger up to `range`, and feeds a gamepad stick.
class ScreenStick : public ScreenControl, public DragListener {
public:
    float range = 50; ///< Canvas units to full deflection.

    void onDragPrepare(PointerEvent& event) override { event.dragThreshold = 0; }
    void onDrag(PointerEvent& event) override;

protected:
    void grab(const PointerEvent& event) override;
    void letGo() override;

private:
    Vec2 m_restPosition;
};

} // namespace engine
