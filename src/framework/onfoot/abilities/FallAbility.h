#pragma once

#include "framework/onfoot/Ability.h"

namespace onfoot {

/// Active while the character drops through the air.
class FallAbility : public Ability {
public:
    FallAbility() { startMode = StartMode::Automatic; }

    int priority() const override { return ability_priority::kFall; }
    AbilityAnimation animation() const override { return {ability_index::kFall}; }
    bool canStart() override;

protected:
    void updateActive() override;
};

} // namespace onfoot
