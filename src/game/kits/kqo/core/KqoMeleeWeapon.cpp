/*
 * Runs a swing on two timers: Attack starts a cooldown and a strike countdown, and onUpdate later
 * lands the blow through StrikeAhead, takes the wear and drops a broken weapon from the hand.
 */
#include "game/kits/kqo/core/KqoMeleeWeapon.h"

#include "engine/audio/SoundSource.h"
#include "game/kits/kqo/core/KqoCharacterBrain.h"
#include "game/kits/kqo/core/Weapon.h"

namespace KqoTPS::WeaponSystem {

bool KqoMeleeWeapon::Attack() {
    if (!CanAttack()) return false;
    m_Cooldown = AttackRate > 0 ? 1.f / AttackRate : 0.6f;
    m_StrikeIn = kStrikeDelay;
    if (AudioSource && SwingClip) AudioSource->playOnce(SwingClip, 0.8f);
    return true;
}

void KqoMeleeWeapon::onUpdate() {
    const float dt = Time::delta();
    m_Cooldown = math::max(m_Cooldown - dt, 0.f);
    // A negative m_StrikeIn means no blow is pending. It goes back to -1 as the countdown ends, so
    // that one swing strikes once.
    if (m_StrikeIn < 0 || (m_StrikeIn -= dt) > 0) return;
    m_StrikeIn = -1;
    if (!TPSOwner) return;
    const Ref<Transform> body = TPSOwner->transform();
    const Vec3 chest = body->position() + TPSOwner->UpDirection * (TPSOwner->CurrentHeight() * 0.6f);
    // Wear comes only from a blow that found someone.
    if (StrikeAhead(TPSOwner->object(), chest, TPSOwner->Forward(), Reach, 0.45f, Damage, HitLayers) > 0) {
        Health = math::max(Health - WearPerHit, 0.f);
        if (AudioSource && HitClip) AudioSource->playOnce(HitClip);
    }
    if (Health <= 0) {
        Log::info("[Kqo] {} broke", ItemName.empty() ? name() : ItemName);
        TPSOwner->SwitchToItem(-1, true);
    }
}

} // namespace KqoTPS::WeaponSystem
