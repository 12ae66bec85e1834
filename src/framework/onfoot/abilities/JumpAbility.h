#pragma once

#include "framework/onfoot/Ability.h"

namespace onfoot {

/// The way up of a jump; the `FallAbility` brings him down.
class JumpAbility : public Ability {
public:
    JumpAbility();

    /// Metres that the feet rise.
    float height = 0.9f;

    int priority() const override { return ability_priority::kJump; }
    AbilityAnimation animation() const override { return {ability_index::kJump}; }
    bool canStart() override;

protected:
    void started() override;
    void updateActive() override;

private:
    float m_riseSeconds = 0;
};

} // namespace onfoot
