#include "game/car/input/touch/Vekt_UI_Joystick.h"

#include "engine/ui/UiRect.h"

void Vekt_UI_Joystick::onDrag(PointerEvent& event) {
    if (!backgroundSprite || backgroundSprite->width() <= 0) return;
    // From where the base is now, as the layout editor may have moved it.
    if (const std::optional<Vec2> reach = backgroundSprite->fromScreen(event.position))
        MoveTo(clampLength(*reach / (backgroundSprite->width() / 2), 1));
}

void Vekt_UI_Joystick::MoveTo(Vec2 deflection) {
    inputVector = deflection;
    if (handleSprite && backgroundSprite) handleSprite->setPosition(deflection * (backgroundSprite->width() / 2));
}
