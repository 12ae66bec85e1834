#pragma once

#include "framework/onfoot/Ability.h"

namespace onfoot {

/// Makes the character run while "Run" is held.
class RunAbility : public Ability {
public:
    RunAbility() {
        startMode = StartMode::WhileHeld;
        stopMode = StopMode::OnRelease;
        button = "Run";
    }

    /// Metres a second.
    float speed = 5.5f;

    int priority() const override { return ability_priority::kRun; }
    bool isConcurrent() const override { return true; }

protected:
    void steer(MoveIntent& intent) override { intent.speed = speed; }
};

} // namespace onfoot
