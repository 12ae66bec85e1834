#pragma once

#include "engine/physics/Physics.h"
#include "game/kits/kqo/core/KqoHealth.h"
#include "game/kits/kqo/core/KqoItem.h"

namespace engine {
class SoundClip;
class SoundSource;
class ParticleSystem;
} // namespace engine

namespace KqoTPS::WeaponSystem {

/// A gun. Each shot fires a `KqoBullet` from `ShootPoint` towards the holder's aim; reloading moves bullets from
/// `TotalBullets` into the magazine.
class Weapon : public InventorySystem::KqoHoldableItem {
public:
    float Damage = 20;
    /// Shots a second while the trigger is held.
    float FireRate = 6;
    bool Automatic = false;
    /// Half the cone of spread, in degrees, aiming; it doubles from the hip.
    float Precision = 1;
    float Range = 150;
    float BulletSpeed = 180;
    float ReloadTime = 1.6f;
    int BulletsPerMagazine = 12;
    int BulletsInMagazine = 12;
    /// The reserve outside the magazine.
    int TotalBullets = 48;
    /// How far the holder's arms kick back a shot, in degrees of his spine.
    float Recoil = 4;

    LayerMask HitLayers = Physics::kDefaultMask;
    Ref<Transform> ShootPoint;
    /// The bullet each shot clones; a plain one is made when none is given.
    Ref<SceneObject> BulletPrefab;
    Ref<SoundSource> AudioSource;
    Asset<SoundClip> ShotClip;
    Asset<SoundClip> ReloadClip;
    Asset<SoundClip> EmptyClip;
    /// Shown for a few hundredths of a second at each shot.
    Ref<SceneObject> MuzzleFlash;

    /// Raised for every bullet that leaves the barrel.
    Event<> OnShot;
    Event<> OnReloadStart;
    Event<> OnReloadEnd;

    bool IsReloading() const { return m_ReloadLeft > 0; }
    bool CanShoot() const;
    bool CanReload() const;
    /// Fires once towards `target` when it may; the trigger's first press on an empty gun clicks instead.
    bool Shoot(Vec3 target, bool triggerPressedThisFrame);
    /// Starts a reload when the magazine is not full and there is reserve.
    bool Reload();
    void CancelReload();

    void OnUnequip() override;
    void onUpdate();

private:
    float m_Cooldown = 0;
    float m_ReloadLeft = 0;
    float m_FlashLeft = 0;
};

/// A shot in flight: it looks ahead along its flight every step, hurts the first health it finds at or above the
/// collider it hits, reports the hit and ends there. Its trigger sphere reaches the struck collider for a moment, so
/// that objects which break when a bullet enters them see it.
class KqoBullet : public Behaviour {
public:
    float Damage = 20;
    float Speed = 180;
    float MaxDistance = 150;
    LayerMask HitLayers = Physics::kDefaultMask;
    Ref<SceneObject> Owner;

    /// Every hit of any bullet or blow of the package: the struck object's tag, the point, the damage and who shot or
    /// struck (none when unknown). The hit marker listens here.
    static Event<const std::string&, Vec3, float, const Ref<SceneObject>&>& OnAnyHit();
    /// Bullet holes and sparks, added by the scene; each hit clones one at the point, facing out of the surface.
    static Ref<SceneObject>& ImpactPrefab();

    /// Starts it from where it stands along `direction`.
    void Fire(Vec3 direction);

    void onPhysicsStep();

private:
    void Hit(const RayHit& hit);

    Vec3 m_Direction;
    float m_Travelled = 0;
    bool m_Done = false;
};

/// A blow of a melee weapon or a fist reaches every health in a small sphere ahead of the striker once. Returns how
/// many it hurt.
int StrikeAhead(const Ref<SceneObject>& striker, Vec3 origin, Vec3 direction, float reach, float radius, float damage,
                LayerMask layers);

} // namespace KqoTPS::WeaponSystem
