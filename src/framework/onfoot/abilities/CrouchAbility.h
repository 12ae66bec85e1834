#pragma once

#include "framework/onfoot/Ability.h"

namespace onfoot {

/// "Crouch" makes the character low and slow, and stands him up again where there is room.
class CrouchAbility : public Ability {
public:
    CrouchAbility();

    float height = 1.3f;
    /// Metres a second.
    float speed = 1.2f;

    int priority() const override { return ability_priority::kCrouch; }
    AbilityAnimation animation() const override { return {ability_index::kCrouch}; }
    bool canStart() override;
    bool blocks(const Ability& other) const override;

protected:
    void started() override;
    void steer(MoveIntent& intent) override { intent.speed = speed; }
    bool canStop() const override;
    void stopped() override;

private:
    float m_standingHeight = 0;
};

} // namespace onfoot
