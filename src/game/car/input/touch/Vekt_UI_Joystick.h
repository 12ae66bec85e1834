/*
 * Keeps a stick's deflection and its handle together: a drag, a release, enabling and disabling
 * all go through MoveTo, which sets both.
 */
#pragma once

#include "engine/ui/PointerEvent.h"
#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class UiRect;
} // namespace engine

/// An analogue stick on the screen.
class Vekt_UI_Joystick : public Vekt_UIComponent, public PressListener, public DragListener {
public:
    // Half its width is full deflection: on a base 200 wide, 50 to the right gives 0.5.
    Ref<UiRect> backgroundSprite;
    Ref<UiRect> handleSprite;
    Vec2 inputVector; ///< At most 1 long.

    float inputHorizontal() const { return inputVector.x; }
    float inputVertical() const { return inputVector.y; }

    void onDrag(PointerEvent& event) override;
    void onRelease(PointerEvent&) override { MoveTo({}); }

    void onEnable() { MoveTo({}); }
    void onDisable() { MoveTo({}); }

private:
    void MoveTo(Vec2 deflection);
};
