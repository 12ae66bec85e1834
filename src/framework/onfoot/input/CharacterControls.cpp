/*
 * Each frame turns the player's input into calls on the motor: first the move input, then one pass
 * over the abilities, each offered its own button, and last the inventory's "Use". When the motor
 * listens to no input, the pass still runs with null, so that an ability kept going by a held
 * button is stopped.
 */
#include "framework/onfoot/input/CharacterControls.h"

#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/input/CharacterInput.h"
#include "framework/onfoot/items/Inventory.h"

namespace onfoot {

void CharacterControls::onUpdate() {
    const Ref<CharacterMotor> motor = get<CharacterMotor>();
    // A frame of zero length returns before the move input is written, so the last one stays in
    // force.
    if (!motor || Time::delta() <= 0) return;
    const CharacterInput* input = motor->listenedInput();
    motor->setMoveInput(input ? Vec2(input->axis("Horizontal"), input->axis("Vertical")) : Vec2());

    // One press serves one ability, so that getting off one thing does not get on the next.
    std::string_view usedButton;
    for (std::size_t index = 0; index < motor->abilities().size(); ++index) {
        Ability* ability = motor->abilities()[index];
        if (!ability || ability->button.empty() || ability->button == usedButton) continue;
        if (operate(*ability, input)) usedButton = ability->button;
    }
    if (const Ref<Inventory> inventory = get<Inventory>(); inventory && input && input->pressed("Use"))
        inventory->use();
}

bool CharacterControls::operate(Ability& ability, const CharacterInput* input) {
    const bool pressed = input && input->pressed(ability.button);
    const bool held = input && input->held(ability.button);
    if (ability.isActive()) {
        const bool byPress = ability.stopMode == StopMode::OnPress && pressed;
        // The press counts as spent whatever comes of `tryStop`. Stopping by release spends
        // nothing, so a later ability on the same button still gets its turn this frame.
        if (byPress || (ability.stopMode == StopMode::OnRelease && !held)) ability.tryStop();
        return byPress;
    }
    const bool wanted =
        (ability.startMode == StartMode::OnPress && pressed) || (ability.startMode == StartMode::WhileHeld && held);
    return wanted && ability.tryStart();
}

void CharacterControls::onDisable() {
    if (const Ref<CharacterMotor> motor = get<CharacterMotor>()) motor->setMoveInput({});
}

} // namespace onfoot
