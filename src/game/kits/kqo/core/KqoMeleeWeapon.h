#pragma once

#include "engine/physics/Physics.h"
#include "game/kits/kqo/core/KqoItem.h"

namespace engine {
class SoundClip;
class SoundSource;
} // namespace engine

namespace KqoTPS::WeaponSystem {

/// A club, a knife or a bat: each swing strikes ahead of its holder and wears it down.
class KqoMeleeWeapon : public InventorySystem::KqoHoldableItem {
public:
    float Damage = 35;
    /// Swings a second.
    float AttackRate = 1.6f;
    float Reach = 1.3f;
    /// 0..100; a swing that strikes takes `WearPerHit`, and at 0 it breaks and leaves the hand.
    float Health = 100;
    float WearPerHit = 2;
    LayerMask HitLayers = Physics::kDefaultMask;
    Ref<SoundSource> AudioSource;
    Asset<SoundClip> SwingClip;
    Asset<SoundClip> HitClip;

    bool CanAttack() const { return m_Cooldown <= 0 && Health > 0; }
    /// Starts a swing; its blow lands `kStrikeDelay` later, when the arm is out.
    bool Attack();
    static constexpr float kStrikeDelay = 0.18f;

    void onUpdate();

private:
    float m_Cooldown = 0;
    float m_StrikeIn = -1;
};

} // namespace KqoTPS::WeaponSystem
