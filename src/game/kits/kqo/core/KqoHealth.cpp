/*
 * Keeps a body's health and tells listeners of each change. Blows, healing and reset all go
 * through the dead flag, which makes death a single event until ResetHealth clears it.
 */
#include "game/kits/kqo/core/KqoHealth.h"

namespace KqoTPS {

void KqoHealth::DoDamage(const DamageInfo& damage) {
    if (m_Dead || Invulnerable) return;
    if (!std::isfinite(damage.Damage) || damage.Damage < 0) {
        Log::warning("[Kqo] {} refused a damage of {}", name(), damage.Damage);
        return;
    }
    Health = math::max(Health - damage.Damage, 0.f);
    OnHealthChanged.raise(Health);
    OnDamaged.raise(damage);
    // The flag is tested again because a listener above may have killed him already. It is set
    // before OnDeath, so a blow dealt from that event is ignored.
    if (Health <= 0 && !m_Dead) {
        m_Dead = true;
        OnDeath.raise(damage);
    }
}

void KqoHealth::DoDamage(float amount, Vec3 hitPosition) {
    DoDamage(DamageInfo{.Damage = amount, .HitPosition = hitPosition, .HitOriginPosition = hitPosition});
}

void KqoHealth::RestoreHealth(float amount) {
    if (m_Dead || !std::isfinite(amount) || amount <= 0) return;
    Health = math::min(Health + amount, MaxHealth);
    OnHealthChanged.raise(Health);
}

void KqoHealth::Kill() {
    if (m_Dead) return;
    // Goes through DoDamage first so that OnDamaged is raised as for any blow.
    DoDamage(DamageInfo{.Damage = Health, .HitPosition = transform()->position()});
    if (!m_Dead) { // an invulnerable body dies all the same when killed outright
        Health = 0;
        m_Dead = true;
        OnDeath.raise(DamageInfo{.HitPosition = transform()->position()});
    }
}

void KqoHealth::ResetHealth() {
    const bool wasDead = m_Dead;
    m_Dead = false;
    Health = MaxHealth;
    OnHealthChanged.raise(Health);
    if (wasDead) OnRevive.raise();
}

} // namespace KqoTPS
