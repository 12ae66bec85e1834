#pragma once

#include "engine/Prelude.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/physics/Physics.h"

namespace engine {
class Animator;
class CapsuleCollider;
class RigidBody;
} // namespace engine

namespace KqoTPS {
class KqoHealth;
class KqoRagdoller;
namespace CameraSystems {
class KqoCameraController;
}
namespace InventorySystem {
class KqoHoldableItem;
class KqoInventory;
} // namespace InventorySystem
namespace WeaponSystem {
class KqoMeleeWeapon;
class Weapon;
} // namespace WeaponSystem
} // namespace KqoTPS

namespace KqoTPS::CharacterBrain {

/// The names of the animator parameters that the package writes; a character's graph may use others.
struct KqoAnimatorParameters {
    AnimationId Driving = "Driving";
    AnimationId Crouch = "Crouched";
    AnimationId Prone = "Prone";
    AnimationId ItemEquiped = "ItemEquiped";
    AnimationId FireMode = "FireMode";
    AnimationId Grounded = "Grounded";
    AnimationId Running = "Running";
    AnimationId IdleTurn = "IdleTurn";
    AnimationId Speed = "Speed";
    AnimationId Horizontal = "Horizontal";
    AnimationId Vertical = "Vertical";
    AnimationId Jump = "Jump";
    AnimationId Punch = "Punch";
    AnimationId MeleeAttack = "MeleeAttack";
    AnimationId Reload = "Reload";
    AnimationId WeaponSwitch = "WeaponSwitch";
    AnimationId Hit = "Hit";
    AnimationId Dead = "Dead";
    /// The held item's pose: 0 none, 1 pistol, 2 rifle, 3 melee.
    AnimationId ItemPose = "ItemPose";
};

/// The body of every character of the package, the player's and each computer character's: its locomotion, aim,
/// item use and body state. The player's controller and the AI write its inputs each frame; the package's actions
/// read and write its fields directly, which it owns.
///
/// Its frame: update reads the inputs and moves (`_Move`, `DoLookAt`, `DefaultUseOfAllItems`), the animator is fed
/// the parameters, and in the animator's pass the head, spine and arms turn to `LookAtPosition`.
class KqoCharacterBrain : public Behaviour {
public:
    static constexpr int kOrder = 10; // after the AI and the input that drive it

    // Locomotion settings.
    float WalkSpeed = 2.2f;
    float RunSpeed = 5.2f;
    float CrouchSpeed = 1.3f;
    float ProneSpeed = 0.6f;
    /// While aiming the legs slow to this.
    float AimWalkSpeed = 1.8f;
    float JumpHeight = 1.1f;
    float Gravity = 19.6f;
    /// Degrees a second that the body turns towards where it goes or aims.
    float TurnSpeed = 600;
    float Acceleration = 14;
    /// The tallest step the feet take without a jump, and the steepest slope walked, in degrees.
    float StepHeight = 0.35f;
    float MaxSlope = 50;
    float StandingHeight = 1.8f;
    float CrouchedHeight = 1.2f;
    float ProneHeight = 0.5f;
    float Radius = 0.3f;
    LayerMask GroundLayers = Physics::kDefaultMask;
    /// Fists are used when the right hand is empty.
    bool EnablePunchAttacks = true;
    float PunchDamage = 12;
    /// What fists reach: bodies' capsules and hit boxes on their own layers too.
    LayerMask PunchLayers = Physics::kDefaultMask;
    /// Seconds the aiming pose stays after a shot that raised it by itself.
    float TimeToDisableFireMode = 1.2f;
    /// The aiming hand's turn from the aim's own axes to its bone's, for the skeleton's bind pose.
    Quat HandAimRotation = Quat::identity();

    // The inputs of this frame, as the movement reads them.
    float VelocityMultiplier = 0;
    float VerticalY = 0;
    float HorizontalX = 0;

    // Body state.
    bool DisableAllMove = false;
    bool CanMove = true;
    bool IsMoving = false;
    bool IsRunning = false;
    bool IsCrouched = false;
    bool IsProne = false;
    bool IsRolling = false;
    bool IsJumping = false;
    bool IsGrounded = true;
    bool IsDead = false;
    bool IsRagdolled = false;
    /// Set by the drive-vehicles action from a driver's entering until he is out.
    bool IsDriving = false;
    bool RootMotion = false;
    bool RootMotionRotation = false;

    // Aim and items.
    bool FiringMode = false;
    bool FiringModeIK = false;
    float CurrentTimeToDisableFireMode = 0;
    bool IsAiming = false;
    bool UsedItem = false;
    bool IsItemEquiped = false;
    bool IsDualWielding = false;
    bool IsWeaponSwitching = false;
    bool IsReloading = false;
    bool IsMeleeAttacking = false;
    float WeaponSwitchingCurrentTime = 0;
    float WeaponSwitchTime = 0.45f;
    /// 0..1: how much the arms follow the held item's grips, and the arms' layer.
    float ArmsWeightIK = 0;
    float BothArmsLayerWeight = 0;
    /// The point that head, spine and weapon aim at, in world space.
    Vec3 LookAtPosition;
    /// The character's up: away from the ground he walks on, or from a gravity sphere's centre.
    Vec3 UpDirection = Vec3::up();

    // Parts, found on the object and its model when unset.
    Ref<engine::Animator> anim;
    Ref<RigidBody> rb;
    Ref<CapsuleCollider> coll;
    Ref<KqoHealth> CharacterHealth;
    Ref<InventorySystem::KqoInventory> Inventory;
    Ref<KqoRagdoller> Ragdoller;
    Ref<CameraSystems::KqoCameraController> MyPivotCamera;
    /// Where a held item is aimed from: the right hand's holder.
    Ref<Transform> ItemPivot;
    /// The body's hit colliders: the bone bodies that bullets find.
    std::vector<Ref<Collider>> CharacterHitBoxes;
    KqoAnimatorParameters AnimatorParams;

    Ref<InventorySystem::KqoHoldableItem> HoldableItemInUseRightHand;
    Ref<InventorySystem::KqoHoldableItem> HoldableItemInUseLeftHand;
    int CurrentItemIDRightHand = -1;
    int CurrentItemIDLeftHand = -1;
    /// The second item of a forced dual-wield pair, or nothing.
    Ref<InventorySystem::KqoHoldableItem> oldDualItem;

    /// Raised once, when the character dies.
    Event<> OnDead;
    /// Raised when he lands after a jump or a fall, with the speed he landed at.
    Event<float> OnLanded;

    // Driving the character.

    /// Moves along the world x and z axes: (HorizontalInput, VerticalInput) is the wish, at most 1 long; Running
    /// asks for the running speed.
    void _Move(float HorizontalInput, float VerticalInput, bool Running);
    /// The same with a world direction, laid across his up: how a walker on a sphere is steered.
    void MoveWorld(Vec3 wish, bool Running);
    /// Turns the standing body towards a point; the up direction stays as it is when frozen.
    void DoLookAt(Vec3 targetPosition, float RotationSpeedMultiplier = 1, bool FreezeUpDirection = false);
    /// Uses, reloads and aims the held items as a player's input would; fists strike without one.
    void DefaultUseOfAllItems(bool ShotInput, bool ShotInputDown, bool ReloadInput, bool AimInput, bool AimInputDown,
                              bool MeleeAttackInput);
    void Jump();
    /// Standing, crouched and prone; refused where the body would not fit.
    void SetCrouch(bool crouched);
    void SetProne(bool prone);
    void enableMove();
    /// Equips the item of that switch id in that hand (-1 empties it); the two hands' dual pair follows.
    void SwitchToItem(int id, bool RightHand);
    /// Makes the body's hit colliders ignore, or again meet, every collider of an object and its children.
    void PhysicalIgnore(const Ref<SceneObject>& obj, bool ignore);
    void PhysicalIgnore(const Ref<Collider>& col, bool ignore);
    /// Stands him there, still, facing `forward` about his up.
    void Teleport(Vec3 position, Vec3 forward);
    /// Back on his feet and at full health there, dead or limp as he may be.
    void Revive(Vec3 position, Vec3 forward);

    // Reading it.

    Ref<WeaponSystem::Weapon> RightHandWeapon();
    Ref<WeaponSystem::Weapon> LeftHandWeapon();
    Ref<WeaponSystem::KqoMeleeWeapon> RightHandMeleeWeapon();
    Ref<WeaponSystem::KqoMeleeWeapon> LeftHandMeleeWeapon();
    /// The body's speed over the ground, in m/s.
    Vec3 Velocity() const;
    Vec3 Forward() const;
    /// The middle of the body, where sight and shots aim.
    Vec3 Center() const;
    /// The capsule's height now, standing, crouched or prone.
    float CurrentHeight() const { return m_Height; }
    /// `UpDirection` made safe: unit length, the world's up when it is null.
    Vec3 Up() const;
    /// Whether a capsule of that height fits where he stands.
    bool RoomToStand(float height) const;

    void onCreate();
    void onStart();
    void onUpdate();
    void onPhysicsStep();
    /// The animator's pass, relayed from the animated object by its `KqoCharacterIk`.
    void AnimatorIk(int layer);

protected:
    virtual void PlayWeaponSwitchAnimation();
    /// The arms' and head's pose in the animator's pass.
    void UpdateAimIk();
    void UpdateAnimator();
    void UpdateItemSwitching();
    void CopyHandsFromInventory();
    void EquipPartner(const Ref<InventorySystem::KqoHoldableItem>& partner, bool RightHand);
    void CheckGround();
    void UpdateFacing(float dt);
    void ResizeBody(float height);
    void Die();

    /// The last frame's move wish, in world space, at most 1 long, and the speed it asks for.
    Vec3 m_MoveWish;
    float m_WishedSpeed = 0;
    Vec3 m_Velocity;
    Vec3 m_GroundNormal = Vec3::up();
    float m_Height = 1.8f;
    float m_AirTime = 0;
    float m_FallSpeed = 0;
    bool m_JumpRequested = false;
    float m_PunchCooldown = 0;
    float m_PunchStrikeIn = -1;
    int m_PunchSide = 0;
    bool m_LookAtRequested = false;
    Vec3 m_LookAtTarget;
    float m_LookAtSpeed = 1;
    bool m_LookAtFreezeUp = false;
    Vec3 m_Facing;
    Vec3 m_DeathPush;
    float m_GroundGap = 0;
    float m_Recoil = 0;
    float m_MeleeTime = 0;
    float m_AimWeight = 0;
    float m_HeadWeight = 0;
    Ref<WeaponSystem::Weapon> m_RightWeapon;
    Ref<WeaponSystem::Weapon> m_LeftWeapon;
    Ref<WeaponSystem::KqoMeleeWeapon> m_RightMelee;
    Ref<WeaponSystem::KqoMeleeWeapon> m_LeftMelee;
    Ref<InventorySystem::KqoHoldableItem> m_RightCache;
    Ref<InventorySystem::KqoHoldableItem> m_LeftCache;
    Ref<InventorySystem::KqoHoldableItem> m_RightMeleeCache;
    Ref<InventorySystem::KqoHoldableItem> m_LeftMeleeCache;
};

/// On the character's animated object: hands the animator's pass to the brain, which sits on the body's root.
class KqoCharacterIk : public Behaviour {
public:
    Ref<KqoCharacterBrain> Brain;

    void onAnimatorIk(int layer);
};

} // namespace KqoTPS::CharacterBrain
