#pragma once

#include "framework/onfoot/DamageTarget.h"

namespace onfoot {

/// A character's life. A hard blow starts its `KnockdownAbility`, and a fatal one its `DeathAbility`.
class Health : public Behaviour, public DamageTarget {
public:
    /// With the fatal blow.
    Event<const Damage&> died;

    float maximum = 100;
    bool invincible = false;
    /// A push of this many metres a second knocks him down.
    float knockdownPush = 6;

    float value() const { return maximum - m_lost; }
    bool isDead() const { return m_lost >= maximum; }
    void takeDamage(const Damage& damage) override;
    void restore() { m_lost = 0; }

private:
    float m_lost = 0;
};

} // namespace onfoot
