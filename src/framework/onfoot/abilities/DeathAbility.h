#pragma once

#include "framework/onfoot/Ability.h"

namespace onfoot {

/// The character lies where he fell, from his `Health` running out until his `Respawner` places him.
class DeathAbility : public Ability {
public:
    int priority() const override { return ability_priority::kDeath; }
    Control control() const override { return Control::Rooted; }
    AbilityAnimation animation() const override { return {ability_index::kDeath}; }
    bool blocks(const Ability&) const override { return true; }
};

} // namespace onfoot
