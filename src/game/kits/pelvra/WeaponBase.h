#pragma once

#include "engine/Prelude.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace Pelvra::Player {
class HumanoidCore;
}

namespace Pelvra::Weapon {

/// Every weapon of the humanoid kit; pistols, rifles, shotguns and launchers differ only in their settings. Loose in
/// the world it has a body of its own; taken into an inventory it hangs under the holder, shown when drawn.
class WeaponBase : public Behaviour {
public:
    enum class ShootingMode { Raycast = 0, Projectile = 1 };
    enum class UseLeftHand { No = 0, Yes = 1 };
    enum class PositioningPresets { PistolPreset = 0, RiflePreset = 1, RpgPreset = 2, Custom = 3 };
    enum class EjectShellType { EjectShellDirectly = 0, EjectShellWhenReload = 1 };

    struct WeaponSettings {
        /// Two weapons of one name are the same weapon to an inventory.
        std::string weapon;
        ShootingMode shootingMode = ShootingMode::Raycast;
        int raysPerShot = 1;
        Ref<SceneObject> projectile;
        int damage = 0;
        int maxInClipBullets = 0;
        int reloadBullets = 0;
        float fireRate = 0;
        float recoil = 0;
        float reloadTime = 0;
        int currentAmmo = 0;
    };
    /// In the holder's local space.
    struct CurrentPositioning {
        Vec3 defaultPosition;
        Quat defaultRotation = Quat::identity();
        Vec3 aimingPosition;
        Quat aimingRotation = Quat::identity();

        /// Zero positions and identity rotations.
        static CurrentPositioning DefaultSettings() { return {}; }
    };
    struct PositionSettings {
        bool previewHands = false;
        UseLeftHand useLeftHand = UseLeftHand::Yes;
        bool updatePreset = false;
        PositioningPresets positioningPreset = PositioningPresets::PistolPreset;
        CurrentPositioning currentPositioning;
    };
    struct Effects {
        bool useMuzzleEffects = true;
        Ref<ParticleSystem> bulletTracerFX;
        Ref<ParticleSystem> muzzleFlashFX;
        Ref<ParticleSystem> muzzleSmokeFX;
        bool useShellEjection = false;
        EjectShellType ejectShellType = EjectShellType::EjectShellDirectly;
        float shellEjectDelay = 0.1f;
        Ref<SceneObject> emptyShell;
        int shellCount = 1;
        Ref<Transform> emptyShellPosRot;
        Vec3 shellEjectPosition;
        bool useMagEjection = false;
        float magEjectDelay = 0.1f;
        Ref<SceneObject> currentMag;
        Ref<SceneObject> emptyMag;
        float fullMagAppearDelay = 0.5f;
    };
    struct AudioSettings {
        Asset<SoundClip> shotAudio;
        Asset<SoundClip> noAmmoAudio;
        Asset<SoundClip> reloadAudio;
        Asset<SoundClip> aimAudio;
        Asset<SoundClip> switchAudio;
        Asset<SoundClip> pickUpAudio;
    };
    struct Extras {
        Asset<Sprite> icon;
        Asset<Sprite> centerCross;
    };

    // The presets, each rotation as its four stored components, not normalised.
    static constexpr Vec3 defaultPositionPistol{0, -0.7f, 0.2f};
    static constexpr Quat defaultRotationPistol{0.45f, -0.47f, 0.25f, 1};
    static constexpr Vec3 aimingPositionPistol{0.2f, -0.15f, 0.55f};
    static constexpr Quat aimingRotationPistol{0, 0, 0, 1};
    static constexpr Vec3 defaultPositionRifle{0, -0.45f, 0.2f};
    static constexpr Quat defaultRotationRifle{0.35f, -0.7f, 0.25f, 1};
    static constexpr Vec3 aimingPositionRifle{0.2f, -0.15f, 0.35f};
    static constexpr Quat aimingRotationRifle{0, 0, 0, 1};
    static constexpr Vec3 defaultPositionRpg{0.1f, -0.05f, 0.25f};
    static constexpr Quat defaultRotationRpg{0, 0, 0, 1};
    static constexpr Vec3 aimingPositionRpg{0.1f, -0.05f, 0.5f};
    static constexpr Quat aimingRotationRpg{0, 0, 0, 1};

    WeaponSettings weaponSettings;
    PositionSettings positionSettings;
    Effects effects;
    AudioSettings audioSettings;
    Extras extras;

    // Run time.
    Ref<Player::HumanoidCore> humanoidCore;
    Ref<SceneObject> mesh;
    Ref<RigidBody> rb;
    Ref<BoxCollider> bc;
    Ref<Transform> barrel;
    Ref<Animator> weaponAnimator;
    Ref<Transform> leftHand;
    Ref<Transform> rightHand;
    Ref<SoundSource> audioS;
    bool usingLeftHand = true;
    bool shootProgress = false;
    bool reloadProgress = false;
    bool isColliding = false;
    float currentRecoil = 0;
    std::array<Vec3, 2> startPos{};
    std::array<Quat, 2> startRot{Quat::identity(), Quat::identity()};
    Vec3 inventoryPos{0, -0.5f, 0.2f};
    Quat inventoryRot{0.5f, -0.35f, 0, 1};

    void Shoot();
    void Reload();
    void AimAudio();
    void ToggleRenderer(bool value);
    void SetAwayPosition();
    void PutInPhysicalInventory();
    void RemoveFromInventory();
    void MoveTo();
    void SetDefaultPositioning(Vec3 defaultPos, Quat defaultRot, Vec3 aimPos, Quat aimRot);
    void HandleHit(const RayHit& h);
    void ShotVisuals(const RayHit& h);
    void ShellEjection();
    void MagEjection();
    void FullMagAppear();
    /// With `previewHands`, shows the built-in hand meshes at the grip points, as a scene's author lays them out;
    /// without it, takes them away.
    void PreviewHands();
    /// What the preview shows, or none.
    const std::array<Ref<SceneObject>, 2>& PreviewedHands() const { return m_previewHands; }

    void onCreate();
    void onUpdate();
    void onPhysicsStep();

private:
    Routine ShootProgress();
    Routine ReloadProgress();
    Routine After(float delay, void (WeaponBase::*action)());
    void RaycastShoot();
    void ProjectileShoot();
    void RestGrips();

    Transient<std::array<Ref<SceneObject>, 2>> m_previewHands;
};

} // namespace Pelvra::Weapon
