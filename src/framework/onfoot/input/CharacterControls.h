#pragma once

#include "engine/Prelude.h"

namespace onfoot {

class Ability;
class CharacterInput;

/// Lets the player control the character on its object: passes the motor's input on to its stick, its abilities and
/// its inventory. Disable it to steer the character from code.
class CharacterControls : public Behaviour {
public:
    /// Just before the motor.
    static constexpr int kOrder = -6;

    void onUpdate();
    void onDisable();

private:
    /// `input` is null while the player is not being listened to. True when a press was used up.
    static bool operate(Ability& ability, const CharacterInput* input);
};

} // namespace onfoot
