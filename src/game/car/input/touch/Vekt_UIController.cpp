/*
 * Moves a control's value by frame time, so at a sensitivity of 5 a full press takes 0.2 seconds.
 */
#include "game/car/input/touch/Vekt_UIController.h"

#include "engine/ui/Button.h"

void Vekt_UIController::onCreate() {
    button = get<Button>();
}

void Vekt_UIController::onUpdate() {
    // Drops to 0 at once, without the gradual fall.
    if (button && !button->interactable()) return LetGo();
    input = math::clamp01(input + Time::delta() * (isPressing ? sensitivity : -gravity));
}

void Vekt_UIController::LetGo() {
    input = 0;
    isPressing = false;
}
