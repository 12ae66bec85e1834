#pragma once

#include "framework/onfoot/Ability.h"

namespace onfoot {

/// The character falls down and gets up again.
class KnockdownAbility : public Ability {
public:
    /// Ends it even if the animation never says that he stood up.
    static constexpr float kLongestSeconds = 5;

    int priority() const override { return ability_priority::kKnockdown; }
    Control control() const override { return Control::Rooted; }
    AbilityAnimation animation() const override { return {ability_index::kKnockdown}; }

protected:
    void updateActive() override {
        if (activeTime() > kLongestSeconds) tryStop();
    }
    void animationEvent(const std::string& name) override {
        if (name == moment::kStoodUp) tryStop();
    }
};

} // namespace onfoot
