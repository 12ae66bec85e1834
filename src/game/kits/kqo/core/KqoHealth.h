#pragma once

#include "engine/Prelude.h"
#include "game/kits/kqo/core/KqoStates.h"

namespace KqoTPS {

/// One blow, as every damager of the package reports it.
struct DamageInfo {
    float Damage = 0;
    /// Where it landed, which way it went and where it came from, in world space.
    Vec3 HitPosition;
    Vec3 HitDirection;
    Vec3 HitOriginPosition;
    /// Who dealt it: the shooter or the striker, or nothing.
    Ref<SceneObject> HitOwner;
};

/// A character's or an object's health: damage, healing, death and revival.
class KqoHealth : public Behaviour, public IIsDead {
public:
    float Health = 100;
    float MaxHealth = 100;
    /// Damage is ignored while set, as for a character being seated in a vehicle by a cut-in.
    bool Invulnerable = false;

    /// Every accepted blow, dead or not after it.
    Event<DamageInfo> OnDamaged;
    /// Once, the blow that killed.
    Event<DamageInfo> OnDeath;
    Event<> OnRevive;
    /// The new health after any change.
    Event<float> OnHealthChanged;

    bool IsDead() const override { return m_Dead; }
    float HealthFraction() const { return MaxHealth > 0 ? math::clamp01(Health / MaxHealth) : 0.f; }

    /// A negative or non-finite amount is refused; a dead body takes no more.
    void DoDamage(const DamageInfo& damage);
    /// Shorthand for a blow with no direction or owner.
    void DoDamage(float amount, Vec3 hitPosition);
    /// Up to `MaxHealth`; nothing for the dead.
    void RestoreHealth(float amount);
    void Kill();
    /// Back to full health and alive.
    void ResetHealth();

private:
    bool m_Dead = false;
};

} // namespace KqoTPS
