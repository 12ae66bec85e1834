#pragma once

#include "engine/Prelude.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"

namespace Pelvra::Weapon {
class WeaponBase;
}

namespace Pelvra::Player {

class HumanoidInventory;
class HumanoidRagdoll;
class IKControl;
class TransformPathMaker;

/// The heart of every kit character, the player's and each NPC's: its state flags, its sensors, its animator's
/// parameters and its body's movement. Drivers call its operations and write its inputs; the kit's other parts read
/// and write its fields directly.
class HumanoidCore : public Behaviour {
public:
    static constexpr const char* kVersion = "1.1.0";

    enum class Type { Player = 0, Npc = 1 };
    enum class Status { Active = 0, Dead = 1 };
    /// Which axis of the spine's aiming object faces forward.
    enum class Direction { Forward = 0, Back = 1, Up = 2, Down = 3, Left = 4, Right = 5 };

    struct PlayerSettings {
        float baseGravity = -9.81f;
        float crouchSpeed = 1;
        float walkSpeed = 2.3f;
        float runSpeed = 4.6f;
        float aimWalkSpeed = 1.5f;
        float jumpForce = 7;
        /// The capsule's size when crouched, 1 standing (0..2).
        float crouchHeight = 0.75f;
    };
    struct PlayerFeatures {
        bool useGravity = true;
        bool ragdollWhenFall = true;
        bool canMeleeAttack = true;
        bool canJump = true;
        bool canCrouch = true;
    };
    struct PlayerAdvancedSettings {
        float meleeAimOffset = -20;
        float switchWeaponTime = 0.5f;
        /// Forward offset of the held weapon (-1..1).
        float bellyOffset = 0;
        Direction spineFacingDirection = Direction::Forward;
        float swimSpeed = 2;
        float swimFastSpeed = 3;
        /// Rewritten from the water found below.
        float swimWaterLevel = 4.5f;
        float swimFloatHeight = 0.45f;
        /// In the model's own axes.
        Vec3 swimBuoyancyCentreOffset;
        float swimBounceDamp = 2;
        Asset<SoundClip> swimAudio;
        Asset<SoundClip> splashAudio;
    };
    struct PlayerAudio {};

    /// What a sensor saw this frame.
    struct SensorHit {
        Vec3 point;
        Vec3 normal;
        float distance = 0;
        Ref<SceneObject> object;
    };

    PlayerSettings playerSettings;
    PlayerFeatures playerFeatures;
    PlayerAdvancedSettings advancedSettings;
    PlayerAudio playerAudio;

    // Configuration.
    Type humanoidType = Type::Player;
    Status humanoidStatus = Status::Active;
    LayerMask groundLayers = Physics::kDefaultMask;
    float heightFromGroundRaycast = 5; ///< 0..5
    float raycastDownDistance = 0.35f; ///< 0..2
    LayerMask detectableLayers = 0;
    LayerMask upwardsSensorLayerMask = 0;

    // Scene references, set up with the character.
    Ref<Animator> playerAnimator;
    /// What the drivers turn to face the movement or the aim: the animated model.
    Ref<Transform> transformToRotate;
    /// Holds the weapons, which hang under it.
    Ref<Transform> aimHelper;
    Ref<Transform> aimHelperSpine;
    Ref<HumanoidRagdoll> humanoidRagdoll;
    Ref<IKControl> ikControl;
    /// The ragdoll's bone bodies; the first is the root bone, the hips.
    std::vector<Ref<RigidBody>> boneRb;
    /// What the root bone hangs under while animated.
    Ref<Transform> hipsParent;
    Ref<SoundSource> audioSource;

    // Found at start-up.
    Ref<HumanoidInventory> humanoidInventory;
    Ref<RigidBody> rb;
    Ref<CapsuleCollider> capsuleCollider;
    Ref<TransformPathMaker> pathMaker;
    /// The capsule's own material, whose friction the ground check rewrites.
    Asset<PhysicsMaterial> pM;

    // Sensors, every frame.
    bool hasUpwardsSensorHit = false;
    SensorHit upwardsSensorHit;
    bool hasFrontSensorHit = false;
    SensorHit frontSensorHit;
    bool hasOutwardSensorHit = false;
    SensorHit outwardSensorHit;
    bool hasDetectableHit = false;
    SensorHit detectableHit;

    // Driver inputs.
    /// World direction, y 0, not normalised; zero wants no movement.
    Vec3 moveAxis;
    float xAxis = 0;
    float yAxis = 0;
    bool isRunning = false;
    Quat rotationAux = Quat::identity();
    Quat aimRotationAux = Quat::identity();
    Quat aimRotationSpineAux = Quat::identity();
    float lean = 0;
    Quat startSpineRot = Quat::identity();

    // Derived.
    bool grounded = false;
    bool inMoveState = false;
    StateInfo currentAnimatorState;
    /// 0 crouched, 1 upright, 2 aiming a weapon, 3 aiming unarmed, eased.
    float currentMovementState = 0;
    float currentAnimationMovement = 0;
    float calculatedXAxis = 0;
    float calculatedYAxis = 0;
    /// 1 walking, 2 running, eased.
    float runKeyPressed = 1;
    float capsuleSize = 0;
    /// The aim's kick from the last shot, decaying.
    float recoil = 0;
    float climbY = 0;
    Quat climbRotation = Quat::identity();

    // State.
    bool crouch = false;
    bool isAiming = false;
    bool isAttacking = false;
    bool isClimbing = false;
    bool climbHit = false;
    bool isSwimming = false;
    bool equippedWeapon = false;
    /// A weapon was put away for a climb, to come back after it.
    bool equippedBefore = false;
    bool switchingWeapons = false;
    /// False only in the first half of a weapon swap.
    bool halfSwitchingWeapons = true;
    Ref<Weapon::WeaponBase> currentWeapon;
    int currentWeaponID = 0;
    Ref<SceneObject> leftHandInWeapon;
    Ref<SceneObject> rightHandInWeapon;

    Event<> OnSwimEnter;
    Event<> OnSwimExit;
    Event<> OnWeaponSwitch;
    Event<> OnWeaponShoot;

    // Movement and stance.
    void Jump();
    void SetCrouch();
    void SetStand();
    void SetAim(bool newAim);
    void ToggleAim();
    void PlayerRun(bool run) { isRunning = run; }
    void ToggleRun() { isRunning = !isRunning; }
    void SetXAxis(float x) { xAxis = x; }
    void SetYAxis(float y) { yAxis = y; }
    void LerpSpeed(float final);
    bool SomethingInFront() const;
    void ToggleRagdoll();

    // Weapons.
    void UseWeapon();
    void ToggleWeapon();
    void EquipWeaponToggle();
    void SwitchWeapon(int numberPressed);
    void ReloadWeapon();
    Ref<Weapon::WeaponBase> GetCurrentWeapon() const;
    /// What a jab or a cross takes off another character's health, and the combo's closing kick.
    static constexpr int kPunchDamage = 8;
    static constexpr int kKickDamage = 16;
    /// The unarmed combo's blow landing, at the height it strikes: every other character within reach in front of
    /// him is hurt, once, and an NPC among them turns on him as a shot one does.
    void MeleeHit(bool kick);

    /// The start-up steps, run again by a revival.
    void StartUp();
    /// Whether the ragdoll is limp or blending back.
    bool Ragdolled() const;

    void onCreate();
    void onUpdate();
    void onPhysicsStep();
    void onDestroy();

private:
    /// Says once a start-up which pieces of the set-up are missing.
    void ReportMissing() const;
    void GroundCheck();
    void Sensors();
    void AnimationStates();
    void FallCheck();
    void ClimbCheck();
    void WaterCheck();
    void SwimSound();
    void Movement();
    void SwimBuoyancy();
    void CrouchCapsule();
    void HoldWeapon();
    bool HeadroomHit(float length) const;
    void PlayOnce(const Asset<SoundClip>& clip);
    Routine WeaponSwitchProgress(int index);
    float Approach(float from, float to, float rate) const;
    Vec3 ModelPosition() const;
    Ref<Transform> Model() const;
};

} // namespace Pelvra::Player
