/*
 * Turns wishes to move, look, jump and use items into a character's motion, hands and pose.
 * Callers leave wishes through MoveWorld, DoLookAt and Jump; onPhysicsStep checks the ground and
 * sets the rigid body's velocity, while onUpdate runs the timers, turns the body and feeds the
 * animator, whose IK callback aims head and arms. Directions are measured against UpDirection
 * instead of the world's up, so he can walk round a sphere. The inventory decides what the hands
 * hold, and the fields here are copies of it. Death, ragdoll and driving suspend walking, turning
 * and shooting.
 */
#include "game/kits/kqo/core/KqoCharacterBrain.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoHealth.h"
#include "game/kits/kqo/core/KqoInventory.h"
#include "game/kits/kqo/core/KqoMath.h"
#include "game/kits/kqo/core/KqoMeleeWeapon.h"
#include "game/kits/kqo/core/KqoPauseGame.h"
#include "game/kits/kqo/core/KqoRagdoller.h"
#include "game/kits/kqo/core/Weapon.h"

namespace KqoTPS::CharacterBrain {
namespace {

using InventorySystem::KqoHoldableItem;
using WeaponSystem::KqoMeleeWeapon;
using WeaponSystem::Weapon;

// The blow falls 0.16 seconds into a punch and the next punch waits 0.55, so a blow has been dealt
// before the delay can be set again.
constexpr float kPunchInterval = 0.55f;
constexpr float kPunchStrikeDelay = 0.16f;
constexpr float kPunchReach = 0.9f;
constexpr float kUprightRate = 720; // degrees a second that a loose up turns back to the world's

// Interpolates the components and normalizes. A quaternion and its negative are the same rotation,
// so the sign is flipped to take the shorter way; without that, the halfway blend of such a pair
// would be zero.
Quat blendRotation(Quat from, Quat to, float t) {
    if (dot(from, to) < 0) to = {-to.x, -to.y, -to.z, -to.w};
    return Quat{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
                from.w + (to.w - from.w) * t}
        .normalized();
}

// Keeps a NaN or infinite input from spreading into speeds and rotations.
float finiteOr(float value, float fallback = 0) {
    return std::isfinite(value) ? value : fallback;
}

// Sweeps can meet his own capsule and hit boxes; a hit below his transform must not count as
// ground or ceiling.
bool isOwn(const Ref<Collider>& collider, const Transform& body) {
    return collider && collider->transform()->isChildOf(&body);
}

/// The item's pose for the animator: 0 none, 1 pistol, 2 rifle, 3 melee.
int poseOf(const Ref<KqoHoldableItem>& item) {
    if (!item) return 0;
    // Asked before TwoHanded, so a two-handed melee weapon gives 3 and not 2.
    if (item.as<KqoMeleeWeapon>()) return 3;
    return item->TwoHanded ? 2 : 1;
}

} // namespace

// Parts and start.

void KqoCharacterBrain::onCreate() {
    // Parts assigned beforehand are kept; only empty ones are looked up.
    if (!rb) rb = get<RigidBody>();
    if (!coll) coll = get<CapsuleCollider>();
    if (!anim) anim = getInChildren<engine::Animator>(Inactive::Include);
    if (!CharacterHealth) CharacterHealth = get<KqoHealth>();
    if (!Inventory) Inventory = get<InventorySystem::KqoInventory>();
    if (!Ragdoller) Ragdoller = get<KqoRagdoller>();
    if (!rb) Log::warning("[Kqo] The character {} has no rigid body: it stands where it was put", name());
    if (!anim) Log::warning("[Kqo] The character {} has no animator: it moves without a pose", name());
    // onPhysicsStep applies Gravity itself, along his own up, so the engine's pull would come on
    // top of it.
    if (rb) rb->setUsesGravity(false);
    if (coll) {
        // The capsule as it was set up defines the standing size, so it is read before any
        // ResizeBody changes it.
        Radius = coll->radius();
        StandingHeight = coll->height();
    }
    m_Height = StandingHeight;
    // Fills the list only when none was given. The body capsule and triggers are left out.
    if (CharacterHitBoxes.empty() && anim)
        for (const Ref<Collider>& collider : anim->getAllInChildren<Collider>(Inactive::Include))
            if (collider != coll && !collider->isTrigger()) CharacterHitBoxes.push_back(collider);
    // With the animator on another object, a KqoCharacterIk placed there forwards its IK callback
    // to AnimatorIk here.
    if (anim && anim->object() != object())
        anim->object()->getOrAdd<KqoCharacterIk>()->Brain = get<KqoCharacterBrain>();
    if (!ItemPivot && Inventory) ItemPivot = Inventory->RightHandHolder;
    if (!ItemPivot && anim) ItemPivot = anim->bone(HumanBone::RightHand);
    // A blow that does not kill makes him flinch.
    if (CharacterHealth)
        CharacterHealth->OnDamaged.add(this, [this](const DamageInfo&) {
            if (anim && !IsDead && anim->hasParameter(AnimatorParams.Hit, ParameterKind::Trigger))
                anim->fire(AnimatorParams.Hit);
        });
    if (CharacterHealth)
        CharacterHealth->OnDeath.add(this, [this](const DamageInfo& blow) {
            // Stored before Die, which passes it to the ragdoll as the direction of the push.
            m_DeathPush = blow.HitDirection;
            Die();
        });
    const Ref<Transform> body = transform();
    // A point 10 ahead and 1.5 up gives the head and the aim something to face until a caller sets
    // one.
    LookAtPosition = body->position() + body->forward() * 10 + UpDirection * 1.5f;
    m_Facing = KqoMath::Across(body->forward(), UpDirection).normalized();
}

void KqoCharacterBrain::onStart() {
    // CopyHandsFromInventory runs only on a switch, so what the inventory already holds at the
    // start is picked up here.
    if (Inventory) {
        HoldableItemInUseRightHand = Inventory->HoldableItemInUseInRightHand;
        HoldableItemInUseLeftHand = Inventory->HoldableItemInUseInLeftHand;
        CurrentItemIDRightHand = Inventory->CurrentRightHandItemID;
        CurrentItemIDLeftHand = Inventory->CurrentLeftHandItemID;
        IsItemEquiped = Inventory->IsItemSelected;
    }
}

// Driving it.

void KqoCharacterBrain::_Move(float HorizontalInput, float VerticalInput, bool Running) {
    // The axes are taken as world x and z; a caller that wants movement relative to the camera
    // must turn them first.
    MoveWorld({finiteOr(HorizontalInput), 0, finiteOr(VerticalInput)}, Running);
}

void KqoCharacterBrain::MoveWorld(Vec3 wish, bool Running) {
    // A blocked or non-finite wish becomes zero and still runs through the rest. Returning here
    // would leave the previous wish driving him, since it holds until the next call.
    if (!wish.isFinite() || DisableAllMove || !CanMove || IsDead || IsRagdolled || IsDriving) wish = {};
    // Along the ground he stands on: for a sphere's walker the world's x and z lie across his up.
    const Vec3 up = Up();
    // Capped at 1, so a diagonal input of (1, 1), with length 1.41, is no faster than a straight
    // one.
    const float wanted = math::min(wish.length(), 1.f);
    Vec3 across = KqoMath::Across(wish, up);
    // Laying the wish across his up shortens it, so its strength is put back. A wish almost along
    // his up has no direction left and becomes zero.
    across = KqoMath::Normalized(across) * (across.length() > 1e-5f ? wanted : 0.f);
    m_MoveWish = across;
    HorizontalX = wish.x;
    VerticalY = wish.z;
    IsMoving = wanted > 0.1f;
    IsRunning = Running && IsMoving && !IsCrouched && !IsProne && !IsAiming;
    // Posture is asked before aiming, and aiming before running: a prone man who aims still moves
    // at ProneSpeed.
    float speed = WalkSpeed;
    if (IsProne)
        speed = ProneSpeed;
    else if (IsCrouched)
        speed = CrouchSpeed;
    else if (IsAiming || FiringMode)
        speed = AimWalkSpeed;
    else if (IsRunning)
        speed = RunSpeed;
    // With RunSpeed 6, running at half deflection gives a speed of 3 and a multiplier of 0.5. At a
    // deflection of 0.1 or less he stands still.
    m_WishedSpeed = IsMoving ? speed * wanted : 0.f;
    VelocityMultiplier = RunSpeed > 0 ? m_WishedSpeed / RunSpeed : 0.f;
}

void KqoCharacterBrain::DoLookAt(Vec3 targetPosition, float RotationSpeedMultiplier, bool FreezeUpDirection) {
    // Only records the request. UpdateFacing uses it in the next onUpdate, which then clears it,
    // so a caller has to ask every frame to keep him turning.
    if (!targetPosition.isFinite()) return;
    m_LookAtRequested = true;
    m_LookAtTarget = targetPosition;
    m_LookAtSpeed = math::max(finiteOr(RotationSpeedMultiplier, 1), 0.f);
    m_LookAtFreezeUp = FreezeUpDirection;
}

void KqoCharacterBrain::Jump() {
    if (IsDead || IsRagdolled || IsDriving || DisableAllMove || !CanMove) return;
    if (IsProne || IsCrouched) {
        // A jump from the ground first gets him up.
        SetProne(false);
        // Under a low ceiling SetProne may only have brought him to a crouch, and this tries the
        // rest of the way. If he already stands it returns at once.
        SetCrouch(false);
        return;
    }
    // Carried out by onPhysicsStep, where the velocity is set. In the air the request is refused,
    // so there is no second jump.
    m_JumpRequested = IsGrounded;
}

void KqoCharacterBrain::SetCrouch(bool crouched) {
    // IsCrouched is false while he is prone, so without the prone test SetCrouch(false) could not
    // get him up from the ground.
    if (crouched == IsCrouched && !IsProne) return;
    if (!crouched && !RoomToStand(StandingHeight)) return;
    // Room is needed only for growing; going down from standing needs no test.
    if (crouched && IsProne && !RoomToStand(CrouchedHeight)) return;
    IsProne = false;
    IsCrouched = crouched;
    ResizeBody(crouched ? CrouchedHeight : StandingHeight);
}

void KqoCharacterBrain::SetProne(bool prone) {
    if (prone == IsProne) return;
    if (prone && (IsDriving || !IsGrounded)) return;
    if (!prone && !RoomToStand(StandingHeight)) {
        // Where he cannot stand he rises to a crouch if that fits, and otherwise stays prone.
        if (RoomToStand(CrouchedHeight)) {
            IsProne = false;
            IsCrouched = true;
            ResizeBody(CrouchedHeight);
        }
        return;
    }
    IsProne = prone;
    IsCrouched = false;
    ResizeBody(prone ? ProneHeight : StandingHeight);
}

bool KqoCharacterBrain::RoomToStand(float height) const {
    if (height <= m_Height) return true;
    const Ref<Transform> body = transform();
    const Vec3 up = Up();
    // The sphere starts in the capsule's upper end and travels the missing height: growing from
    // 1.2 to 1.8 with a Radius of 0.3, it starts at 0.9 and moves 0.6. It is a tenth thinner than
    // the body, so a wall he brushes does not count as a ceiling.
    const Vec3 top = body->position() + up * (m_Height - Radius);
    std::array<RayHit, 8> hits;
    const int count = Physics::sweepAll(Probe::sphere(top, Radius * 0.9f), up, hits, height - m_Height, GroundLayers,
                                        Triggers::Ignore);
    for (int i = 0; i < count; ++i)
        if (!isOwn(hits[i].collider, *body)) return false;
    return true;
}

void KqoCharacterBrain::ResizeBody(float height) {
    // A capsule cannot be lower than its two round ends: a Radius of 0.3 needs at least 0.6.
    m_Height = math::max(height, Radius * 2);
    if (!coll) return;
    coll->setHeight(m_Height);
    // Half the height keeps the feet at the object's origin, whatever the posture.
    coll->setCenter({0, m_Height * 0.5f, 0});
}

void KqoCharacterBrain::enableMove() {
    DisableAllMove = false;
    CanMove = true;
}

void KqoCharacterBrain::Teleport(Vec3 position, Vec3 forward) {
    if (!position.isFinite()) return;
    const Vec3 up = Up();
    Vec3 facing = KqoMath::Across(KqoMath::Finite(forward), up).normalized();
    // A zero forward, or one along his up, has no heading. The last facing is tried next, then the
    // body's forward, then the world's.
    if (facing == Vec3{}) facing = m_Facing;
    if (facing == Vec3{}) facing = KqoMath::Across(transform()->forward(), up).normalized();
    if (facing == Vec3{}) facing = Vec3::forward();
    m_Facing = facing;
    const Quat turn = Quat::look(facing, up);
    transform()->setPose(position, turn);
    // The rigid body is moved along with the transform, so both agree on the new pose. A kinematic
    // one is given no velocity.
    if (rb) {
        rb->setPosition(position);
        rb->setRotation(turn);
        if (!rb->isKinematic()) rb->setVelocity({});
    }
    // The old motion and fall are dropped, so speed gathered before the move does not count as a
    // hard landing after it.
    m_Velocity = {};
    m_MoveWish = {};
    m_WishedSpeed = 0;
    m_AirTime = 0;
    m_FallSpeed = 0;
    // Otherwise he would go on looking and aiming at a point near the old place.
    LookAtPosition = position + facing * 10 + up * 1.5f;
}

void KqoCharacterBrain::Revive(Vec3 position, Vec3 forward) {
    if (Ragdoller) Ragdoller->Reset();
    // onUpdate calls Die whenever the health reports death and IsDead is false, so the health has
    // to be reset together with the flag.
    if (CharacterHealth) CharacterHealth->ResetHealth();
    IsDead = false;
    IsRagdolled = false;
    if (anim && anim->hasParameter(AnimatorParams.Dead, ParameterKind::Bool)) anim->setBool(AnimatorParams.Dead, false);
    Teleport(position, forward);
}

// Items.

Ref<Weapon> KqoCharacterBrain::RightHandWeapon() {
    // The cast is repeated only when the held item changes, and an empty hand gives null. The
    // three getters that follow work the same way, each with its own cache.
    if (m_RightCache != HoldableItemInUseRightHand) {
        m_RightCache = HoldableItemInUseRightHand;
        m_RightWeapon = HoldableItemInUseRightHand ? HoldableItemInUseRightHand.as<Weapon>() : nullptr;
    }
    return m_RightWeapon;
}

Ref<Weapon> KqoCharacterBrain::LeftHandWeapon() {
    if (m_LeftCache != HoldableItemInUseLeftHand) {
        m_LeftCache = HoldableItemInUseLeftHand;
        m_LeftWeapon = HoldableItemInUseLeftHand ? HoldableItemInUseLeftHand.as<Weapon>() : nullptr;
    }
    return m_LeftWeapon;
}

Ref<KqoMeleeWeapon> KqoCharacterBrain::RightHandMeleeWeapon() {
    if (m_RightMeleeCache != HoldableItemInUseRightHand) {
        m_RightMeleeCache = HoldableItemInUseRightHand;
        m_RightMelee = HoldableItemInUseRightHand ? HoldableItemInUseRightHand.as<KqoMeleeWeapon>() : nullptr;
    }
    return m_RightMelee;
}

Ref<KqoMeleeWeapon> KqoCharacterBrain::LeftHandMeleeWeapon() {
    if (m_LeftMeleeCache != HoldableItemInUseLeftHand) {
        m_LeftMeleeCache = HoldableItemInUseLeftHand;
        m_LeftMelee = HoldableItemInUseLeftHand ? HoldableItemInUseLeftHand.as<KqoMeleeWeapon>() : nullptr;
    }
    return m_LeftMelee;
}

void KqoCharacterBrain::SwitchToItem(int id, bool RightHand) {
    if (!Inventory) return;
    // Only the upper end is tested, since -1 is passed to empty a hand.
    if (id >= int(Inventory->HoldableItensRightHand.size())) return;
    if (HoldableItemInUseRightHand && HoldableItemInUseRightHand->ItemSwitchID == id) return;
    // Aiming ends even if the switch itself is refused just below.
    IsAiming = false;
    UsedItem = false;
    if (KqoPauseGame::IsPaused() || IsReloading || IsDead || IsDriving || IsRagdolled) return;
    // The partner of the last pair is put away before the new item comes, as it was equipped
    // directly and not by its id.
    if (oldDualItem) {
        Inventory->SwitchToItem(-1, false);
        oldDualItem->object()->setActive(false);
        oldDualItem = nullptr;
    }
    Inventory->SwitchToItem(id, RightHand);
    CopyHandsFromInventory();

    if (RightHand) {
        const Ref<KqoHoldableItem> right = HoldableItemInUseRightHand;
        if (right && right->ForceDualWielding && right->DualItemToWielding) {
            EquipPartner(right->DualItemToWielding, false);
            // Remembered so that the next switch can put it away.
            oldDualItem = right->DualItemToWielding;
        } else if (!right) {
            // An emptied right hand empties the left too. The nested call takes the left-hand
            // branch, which does not call again.
            SwitchToItem(-1, false);
            oldDualItem = nullptr;
        }
    } else {
        const Ref<KqoHoldableItem> left = HoldableItemInUseLeftHand;
        if (left && left->ForceDualWielding && left->DualItemToWielding) {
            EquipPartner(left->DualItemToWielding, true);
            oldDualItem = left->DualItemToWielding;
        } else if (!left) {
            oldDualItem = nullptr;
        }
    }

    if (HoldableItemInUseRightHand || HoldableItemInUseLeftHand) {
        // Holds off aiming, shots and blows until onUpdate has counted WeaponSwitchTime.
        IsWeaponSwitching = true;
        WeaponSwitchingCurrentTime = 0;
        PlayWeaponSwitchAnimation();
        // The hand IK starts from zero and is eased back in once the switch is over, so the hands
        // do not jump to the new grip.
        ArmsWeightIK = 0;
        if (CurrentItemIDRightHand != -1) BothArmsLayerWeight = 0;
    }
}

void KqoCharacterBrain::CopyHandsFromInventory() {
    // To be called after each change to the inventory: the weapon getters compare against these
    // fields and would go on answering for the old item.
    HoldableItemInUseLeftHand = Inventory->HoldableItemInUseInLeftHand;
    CurrentItemIDRightHand = Inventory->CurrentRightHandItemID;
    CurrentItemIDLeftHand = Inventory->CurrentLeftHandItemID;
    HoldableItemInUseRightHand = Inventory->HoldableItemInUseInRightHand;
    IsItemEquiped = Inventory->IsItemSelected;
    IsDualWielding = Inventory->IsDualWielding;
}

void KqoCharacterBrain::EquipPartner(const Ref<KqoHoldableItem>& partner, bool RightHand) {
    // The partner itself, not the item its id finds: the two halves of a pair often share one id, which the hand
    // just filled already answers to.
    Inventory->EquipItem(partner, RightHand);
    CopyHandsFromInventory();
}

void KqoCharacterBrain::PlayWeaponSwitchAnimation() {
    if (anim && anim->hasParameter(AnimatorParams.WeaponSwitch, ParameterKind::Trigger))
        anim->fire(AnimatorParams.WeaponSwitch);
}

void KqoCharacterBrain::PhysicalIgnore(const Ref<SceneObject>& obj, bool ignore) {
    if (!obj) return;
    const std::vector<Ref<Collider>> colliders = obj->getAllInChildren<Collider>(Inactive::Include);
    if (colliders.empty()) {
        Log::info("There is not colliders in {} to ignore", obj->name());
        return;
    }
    if (colliders.size() == 1) {
        PhysicalIgnore(colliders.front(), ignore);
        return;
    }
    // Pairs each collider with each hit box, so 3 colliders and 12 hit boxes make 36 calls.
    // Passing false for ignore undoes them.
    for (const Ref<Collider>& collider : colliders)
        for (const Ref<Collider>& hitBox : CharacterHitBoxes)
            if (collider && hitBox) Physics::setIgnored(collider.get(), hitBox.get(), ignore);
}

void KqoCharacterBrain::PhysicalIgnore(const Ref<Collider>& col, bool ignore) {
    if (!col) return;
    // Covers only the colliders in CharacterHitBoxes; a list filled by onCreate does not contain
    // the body capsule.
    for (const Ref<Collider>& hitBox : CharacterHitBoxes)
        if (hitBox) Physics::setIgnored(col.get(), hitBox.get(), ignore);
}

void KqoCharacterBrain::DefaultUseOfAllItems(bool ShotInput, bool ShotInputDown, bool ReloadInput, bool AimInput,
                                             bool AimInputDown, bool MeleeAttackInput) {
    (void)AimInputDown;
    if (IsDead || IsRagdolled || IsDriving || KqoPauseGame::IsPaused()) {
        // Aim is released here, since the line that follows the input is not reached.
        IsAiming = false;
        return;
    }
    const Ref<Weapon> right = RightHandWeapon();
    const Ref<Weapon> left = LeftHandWeapon();
    const bool armed = right || left;
    IsAiming = AimInput && armed && !IsWeaponSwitching;

    for (const Ref<Weapon>& gun : {right, left}) {
        if (!gun) continue;
        // An empty magazine reloads by itself; a part-used one on request, between bursts.
        if (gun->BulletsInMagazine <= 0 || (ReloadInput && !ShotInput)) gun->Reload();
        // Comes after the reload, so a gun that has just begun one is not fired in the same call.
        if (!ShotInput || IsWeaponSwitching || gun->IsReloading()) continue;
        // The gun may refuse the shot; firing mode and recoil follow only from one that went off.
        if (gun->Shoot(LookAtPosition, ShotInputDown)) {
            UsedItem = true;
            FiringMode = true;
            CurrentTimeToDisableFireMode = 0;
            // The kick is capped at 12 degrees. onUpdate takes off 30 a second, so a full kick is
            // gone in 0.4 seconds.
            m_Recoil = math::min(m_Recoil + gun->Recoil, 12.f);
        }
    }
    IsReloading = (right && right->IsReloading()) || (left && left->IsReloading());
    if (IsReloading && anim && anim->hasParameter(AnimatorParams.Reload, ParameterKind::Bool))
        anim->setBool(AnimatorParams.Reload, true);

    // A gun in either hand rules out melee blows and punches.
    if (!MeleeAttackInput || armed || IsWeaponSwitching) return;
    if (const Ref<KqoMeleeWeapon> melee = RightHandMeleeWeapon()) {
        if (melee->Attack()) {
            UsedItem = true;
            IsMeleeAttacking = true;
            m_MeleeTime = 0;
            if (anim && anim->hasParameter(AnimatorParams.MeleeAttack, ParameterKind::Trigger))
                anim->fire(AnimatorParams.MeleeAttack);
        }
        // A held melee weapon uses up the input even when its Attack refuses, so he does not punch
        // instead.
        return;
    }
    // Only starts the punch: onUpdate deals the blow when m_PunchStrikeIn runs out.
    if (!HoldableItemInUseRightHand && EnablePunchAttacks && m_PunchCooldown <= 0) {
        m_PunchCooldown = kPunchInterval;
        m_PunchStrikeIn = kPunchStrikeDelay;
        m_PunchSide = 1 - m_PunchSide;
        IsMeleeAttacking = true;
        m_MeleeTime = 0;
        if (anim && anim->hasParameter(AnimatorParams.Punch, ParameterKind::Trigger)) anim->fire(AnimatorParams.Punch);
    }
}

// Reading it.

Vec3 KqoCharacterBrain::Up() const {
    // A zero or non-finite UpDirection falls back to the world's up, so callers can rely on a
    // usable direction.
    const Vec3 up = KqoMath::Normalized(KqoMath::Finite(UpDirection));
    return up == Vec3{} ? Vec3::up() : up;
}

Vec3 KqoCharacterBrain::Velocity() const {
    return rb ? rb->velocity() : m_Velocity;
}

Vec3 KqoCharacterBrain::Forward() const {
    return transform()->forward();
}

Vec3 KqoCharacterBrain::Center() const {
    // Half the height above the feet stands in when the capsule is missing or switched off.
    if (coll && coll->enabled()) return coll->bounds().center;
    return transform()->position() + Up() * (m_Height * 0.5f);
}

// The frame.

void KqoCharacterBrain::onUpdate() {
    const float dt = Time::delta();
    // Read back every frame, so the flag also follows a ragdoll that was started or ended
    // elsewhere.
    if (Ragdoller) IsRagdolled = Ragdoller->State() != KqoRagdoller::RagdollState::Animated;
    // Catches a death that did not come through OnDeath. Die ignores a second call, so the two
    // ways do not clash.
    if (CharacterHealth && CharacterHealth->IsDead() && !IsDead) Die();

    // Fists.
    m_PunchCooldown = math::max(m_PunchCooldown - dt, 0.f);
    // A negative value means no blow is waiting. A punch sets 0.16, and the blow falls once, on
    // the frame that takes it below zero.
    if (m_PunchStrikeIn >= 0 && (m_PunchStrikeIn -= dt) < 0) {
        m_PunchStrikeIn = -1;
        // At a height of 1.8 this is about 1.3 above the feet, and it sinks with him when he
        // crouches.
        const Vec3 chest = transform()->position() + Up() * (m_Height * 0.72f);
        WeaponSystem::StrikeAhead(object(), chest, Forward(), kPunchReach, 0.35f, PunchDamage, PunchLayers);
    }
    m_MeleeTime += dt;
    if (m_MeleeTime > 0.5f) IsMeleeAttacking = false;

    // The hands' items.
    if (IsWeaponSwitching) {
        WeaponSwitchingCurrentTime += dt;
        if (WeaponSwitchingCurrentTime >= WeaponSwitchTime) IsWeaponSwitching = false;
    }
    const bool holding = HoldableItemInUseRightHand || HoldableItemInUseLeftHand;
    // Four a second: the weight goes from 0 to 1 in a quarter of a second, and back to 0 while a
    // switch runs.
    ArmsWeightIK = math::moveTowards(ArmsWeightIK, holding && !IsWeaponSwitching ? 1.f : 0.f, dt * 4);
    BothArmsLayerWeight = math::moveTowards(BothArmsLayerWeight, holding ? 1.f : 0.f, dt * 4);
    const Ref<Weapon> right = RightHandWeapon();
    IsReloading = (right && right->IsReloading()) || (LeftHandWeapon() && LeftHandWeapon()->IsReloading());

    // A shot from the hip holds the aim a moment; nothing in hand lowers it.
    if (FiringMode && !IsAiming) {
        // Each shot sets this timer to zero, so the stance ends TimeToDisableFireMode after the
        // last one. Time spent aiming is not counted.
        CurrentTimeToDisableFireMode += dt;
        if (CurrentTimeToDisableFireMode > TimeToDisableFireMode && UsedItem) {
            FiringMode = false;
            UsedItem = false;
        }
    }
    if (!holding && !EnablePunchAttacks) FiringMode = false;
    m_Recoil = math::moveTowards(m_Recoil, 0.f, dt * 30);

    UpdateFacing(dt);
    UpdateAnimator();
    // Cleared only after UpdateFacing has used it; a request lasts for one frame.
    m_LookAtRequested = false;
}

void KqoCharacterBrain::UpdateFacing(float dt) {
    if (IsDead || IsRagdolled || IsDriving) return;
    const Ref<Transform> body = transform();
    const Vec3 up = Up();
    Vec3 wanted;
    // Aiming or firing at LookAtPosition comes first, then a DoLookAt request, then the direction
    // of movement. Movement does not turn him while root motion rotation does.
    float rate = TurnSpeed;
    if ((FiringMode || IsAiming) && LookAtPosition.isFinite())
        wanted = KqoMath::Across(LookAtPosition - body->position(), up);
    else if (m_LookAtRequested) {
        wanted = KqoMath::Across(m_LookAtTarget - body->position(), up);
        rate *= m_LookAtSpeed;
    } else if (IsMoving && !RootMotionRotation)
        wanted = m_MoveWish;
    wanted = wanted.normalized();
    // His up may have tilted since the last frame, so the kept facing is laid across it again.
    Vec3 facing = KqoMath::Across(m_Facing, up).normalized();
    if (facing == Vec3{}) facing = KqoMath::Across(body->forward(), up).normalized();
    // When his forward lies along up nothing of it is left across; the direction opposite his
    // body's up serves instead.
    if (facing == Vec3{}) facing = KqoMath::Across(body->up() * -1.f, up).normalized();
    if (wanted != Vec3{} && facing != Vec3{}) {
        const float angle = KqoMath::Angle(facing, wanted);
        // At a TurnSpeed of 600 and a frame of 0.02 seconds he turns 12 degrees, so a right angle
        // takes 8 frames. The last step lands on the wanted direction exactly, which prevents
        // overshoot. An exact about-turn has a zero cross product and goes the positive way.
        const float step = rate * dt;
        if (angle <= step || angle < 0.01f)
            facing = wanted;
        else
            facing =
                (Quat::angleAxis(step * (dot(cross(facing, wanted), up) < 0 ? -1.f : 1.f), up) * facing).normalized();
    }
    if (facing == Vec3{}) return;
    m_Facing = facing;
    // His up eases to the wanted one, so that a sphere's walker turns with its surface.
    const Vec3 currentUp = body->up();
    // Opposite ups can cancel to zero halfway through the blend, and the wanted up is then used
    // outright.
    const Vec3 eased = KqoMath::Normalized(lerp(currentUp, up, math::clamp01(dt * 8)));
    const Quat turn = Quat::look(KqoMath::Across(facing, eased == Vec3{} ? up : eased), eased == Vec3{} ? up : eased);
    if (!turn.isFinite()) return;
    if (rb)
        rb->setRotation(turn);
    else
        body->setRotation(turn);
}

void KqoCharacterBrain::onPhysicsStep() {
    if (!rb || rb->isKinematic() || IsRagdolled || IsDriving || IsDead) {
        // A dead man who is not driving is stopped on each step, so he does not slide on with his
        // last velocity.
        if (rb && !rb->isKinematic() && (IsDead || IsDriving)) rb->setVelocity(IsDriving ? rb->velocity() : Vec3{});
        return;
    }
    const float dt = Time::physicsStep();
    const Vec3 up = Up();
    // Must run before the velocity is worked out, which needs IsGrounded, IsJumping and
    // m_GroundGap. It may also change UpDirection, but this step keeps the up read above.
    CheckGround();

    const Vec3 velocity = KqoMath::Finite(rb->velocity());
    // The speed along his up and the velocity across it are handled apart, so walking does not
    // disturb a fall or a jump.
    float along = dot(velocity, up);
    Vec3 across = velocity - up * along;
    const Vec3 target = DisableAllMove || !CanMove ? Vec3{} : m_MoveWish.normalized() * m_WishedSpeed;
    // In the air he steers with a quarter of the grip.
    const float control = IsGrounded ? Acceleration : Acceleration * 0.25f;
    // The rate grows with the wished speed: with Acceleration 10, reaching 4 from rest takes 0.1
    // seconds on the ground. The floor of 2 still gives a braking rate when the wished speed is
    // zero.
    across = moveTowards(across, target, control * dt * math::max(m_WishedSpeed, 2.f));

    if (IsGrounded && !IsJumping) {
        if (m_JumpRequested) {
            // The take-off speed that just reaches JumpHeight: Gravity 10 and a height of 1.25
            // give 5.
            along = std::sqrt(2 * Gravity * JumpHeight);
            IsJumping = true;
            m_JumpRequested = false;
            if (anim && anim->hasParameter(AnimatorParams.Jump, ParameterKind::Trigger))
                anim->fire(AnimatorParams.Jump);
        } else {
            // Held to the ground, down slopes and small steps too.
            along = math::min(along, 0.f) - m_GroundGap / dt * 0.5f;
            // The line above drops any upward speed and closes half the gap per step: 0.05 at a
            // step of 0.02 seconds asks for 1.25 downwards. This limit keeps a larger gap from
            // snatching him down.
            along = math::max(along, -Gravity * 0.5f);
        }
    } else {
        along -= Gravity * dt;
        // A request still waiting when he leaves the ground is dropped, or it would fire on
        // landing.
        m_JumpRequested = false;
    }
    // Keeps the greatest downward speed, since contact may already have slowed him when
    // CheckGround judges the landing.
    m_FallSpeed = math::max(m_FallSpeed, -along);
    m_Velocity = across + up * along;
    rb->setVelocity(KqoMath::Finite(m_Velocity));
}

void KqoCharacterBrain::CheckGround() {
    const Ref<Transform> body = transform();
    const Vec3 up = Up();
    const float lift = Radius + 0.05f;
    const Vec3 from = body->position() + up * lift;
    std::array<RayHit, 8> hits;
    // While he walks the sweep reaches a further StepHeight down, so stairs and slopes do not
    // count as falls. In the air it is short, so he is not caught early.
    const float reach = lift + (IsGrounded && !IsJumping ? StepHeight : 0.06f);
    const int count =
        Physics::sweepAll(Probe::sphere(from, Radius * 0.9f), -up, hits, reach, GroundLayers, Triggers::Ignore);
    const bool wasGrounded = IsGrounded;
    IsGrounded = false;
    for (int i = 0; i < count; ++i) {
        if (isOwn(hits[i].collider, *body)) continue;
        if (hits[i].distance <= 0) continue;
        // Ground that is too steep is passed over, and a later hit may still hold him.
        if (KqoMath::Angle(hits[i].normal, up) > MaxSlope) continue;
        IsGrounded = true;
        m_GroundNormal = hits[i].normal;
        // Takes off the clearance the sphere starts with. With a Radius of 0.3 the lift is 0.35
        // and the sphere 0.27, leaving 0.08; a hit at 0.10 is a gap of 0.02.
        m_GroundGap = math::max(hits[i].distance - (lift - Radius * 0.9f), 0.f);
        break;
    }
    // Rising from a jump he is not grounded, whatever touches his feet.
    if (IsJumping && dot(rb->velocity(), up) > 0.5f) IsGrounded = false;
    if (!IsGrounded) {
        m_GroundGap = 0;
        m_AirTime += Time::physicsStep();
        // Off the ground only a sphere's pull holds his up, setting it again each frame; left alone it rights
        // itself, or a walker stepping off a round world would fall sideways for ever.
        const Quat righting =
            rotateTowards(Quat::identity(), Quat::fromTo(up, Vec3::up()), kUprightRate * Time::physicsStep());
        // At 720 degrees a second even a walker who is upside down is righted in a quarter of a
        // second.
        UpDirection = KqoMath::Normalized(righting * up);
        return;
    }
    if (!wasGrounded || IsJumping) {
        const float landing = m_FallSpeed;
        IsJumping = false;
        m_FallSpeed = 0;
        // Contact lost for a tenth of a second or less, as on a bump, is not reported as a landing
        // and cannot bring on the ragdoll.
        if (m_AirTime > 0.1f) {
            OnLanded.raise(landing);
            if (Ragdoller && landing > Ragdoller->FallSpeedToRagdoll) Ragdoller->SetActiveRagdoll();
        }
    }
    m_AirTime = 0;
    // On the ground his up follows its surface, slowly: a sphere's pull sets it too.
    const Vec3 normal = KqoMath::Normalized(m_GroundNormal);
    // A normal tilted by 30 degrees or more, as at an edge, is ignored. Otherwise the up moves 4
    // percent of the way in a step of 0.02 seconds.
    if (normal != Vec3{} && KqoMath::Angle(normal, up) < 30)
        UpDirection = KqoMath::Normalized(lerp(up, normal, math::clamp01(Time::physicsStep() * 2)));
}

void KqoCharacterBrain::Die() {
    if (IsDead) return;
    // Set first, so that a call coming back in from the ragdoll or a listener ends at the test
    // above.
    IsDead = true;
    FiringMode = FiringModeIK = IsAiming = false;
    m_MoveWish = {};
    m_WishedSpeed = 0;
    if (const Ref<Weapon> gun = RightHandWeapon()) gun->CancelReload();
    if (anim && anim->hasParameter(AnimatorParams.Dead, ParameterKind::Bool)) anim->setBool(AnimatorParams.Dead, true);
    if (Ragdoller) Ragdoller->SetActiveRagdoll(KqoMath::Normalized(KqoMath::Finite(m_DeathPush)) * 40);
    // Raised last, when flags, animator and ragdoll are already in their dead state.
    OnDead.raise();
}

void KqoCharacterBrain::UpdateAnimator() {
    if (!anim) return;
    const KqoAnimatorParameters& p = AnimatorParams;
    const Ref<Transform> body = transform();
    const Vec3 up = Up();
    const Vec3 velocity = KqoMath::Across(Velocity(), up);
    // Zero in the air, so the legs do not run while he jumps or falls.
    const float speed = IsGrounded ? velocity.length() : 0.f;
    // In the body's own axes, so the animator can tell sideways steps and backing from walking
    // ahead.
    const Vec3 local = body->inverseTransformDirection(velocity);
    const auto setFloat = [&](AnimationId id, float value) {
        // Animators that lack some of the parameters still work, and a non-finite value is sent as
        // zero.
        if (anim->hasParameter(id, ParameterKind::Float)) anim->setFloat(id, std::isfinite(value) ? value : 0.f);
    };
    const auto setBool = [&](AnimationId id, bool value) {
        if (anim->hasParameter(id, ParameterKind::Bool)) anim->setBool(id, value);
    };
    setFloat(p.Speed, speed);
    setFloat(p.Horizontal, local.x);
    setFloat(p.Vertical, local.z);
    setFloat(p.ItemPose, static_cast<float>(poseOf(HoldableItemInUseRightHand)));
    // A driver counts as grounded, which keeps him out of the falling pose.
    setBool(p.Grounded, IsGrounded || IsDriving);
    setBool(p.Crouch, IsCrouched);
    setBool(p.Prone, IsProne);
    // The wish alone is not enough: with WalkSpeed 2 he must really move faster than 2.2, so
    // running against a wall does not show.
    setBool(p.Running, IsRunning && speed > WalkSpeed * 1.1f);
    setBool(p.ItemEquiped, IsItemEquiped);
    setBool(p.FireMode, FiringMode || IsAiming);
    setBool(p.Reload, IsReloading);
    setBool(p.Driving, IsDriving);
}

void KqoCharacterBrain::AnimatorIk(int layer) {
    // One layer only, since UpdateAimIk advances its weights by the frame time and would ease them
    // too fast if it ran for several.
    if (layer != 0 || !anim) return;
    UpdateAimIk();
}

void KqoCharacterIk::onAnimatorIk(int layer) {
    if (Brain) Brain->AnimatorIk(layer);
}

void KqoCharacterBrain::UpdateAimIk() {
    IkPass& ik = anim->ik();
    const float dt = Time::delta();
    const bool aiming = (FiringMode || IsAiming) && FiringModeIK && !IsDead && !IsRagdolled && !IsDriving &&
                        !IsReloading && !IsWeaponSwitching && RightHandWeapon();
    // Full aim takes a sixth of a second and the look below a third, both eased so the pose does
    // not snap.
    m_AimWeight = math::moveTowards(m_AimWeight, aiming ? 1.f : 0.f, dt * 6);
    const bool looking = !IsDead && !IsRagdolled && LookAtPosition.isFinite();
    m_HeadWeight = math::moveTowards(m_HeadWeight, looking ? 1.f : 0.f, dt * 3);

    const Vec3 up = Up();
    if (m_HeadWeight > 0) {
        LookGoal& look = ik.look();
        look.target = LookAtPosition;
        look.weight = m_HeadWeight;
        look.headWeight = 0.9f;
        // The body joins the look more as he aims: from 0.25 at rest to 0.6 at full aim.
        look.bodyWeight = 0.25f + 0.35f * m_AimWeight;
        look.clamp = m_AimWeight > 0.5f ? 0.3f : 0.55f;
    }
    const Ref<Weapon> gun = RightHandWeapon();
    const Ref<Transform> shoulder = anim->bone(HumanBone::RightUpperArm);
    const Ref<Transform> otherShoulder = anim->bone(HumanBone::LeftUpperArm);
    const Ref<Transform> hand = anim->bone(HumanBone::RightHand);
    // Without a gun, or with an arm bone missing, only the head's look applies.
    if (!gun || !shoulder || !otherShoulder || !hand) return;
    const Pose handPose = hand->pose();
    Pose held = handPose;
    const Vec3 between = (shoulder->position() + otherShoulder->position()) * 0.5f;
    Vec3 aim = KqoMath::Normalized(LookAtPosition - between);
    if (aim == Vec3{}) aim = Forward();
    const Vec3 side = cross(up, aim).normalized();
    // Aiming straight along his up leaves no sideways direction, and the arm goal is then left
    // out.
    if (m_AimWeight > 0 && side != Vec3{}) {
        // The kick lifts the arms and eases back down.
        aim = (Quat::angleAxis(-m_Recoil, side) * aim).normalized();
        // A pistol is held out in both hands before the chest; a rifle's grip sits below the right shoulder.
        const Vec3 grip = gun->TwoHanded ? shoulder->position() + aim * 0.2f - side * 0.03f - up * 0.08f
                                         : between + aim * 0.48f + side * 0.03f - up * 0.05f;
        IkGoal& right = ik.goal(Limb::RightHand);
        right.position = grip;
        right.rotation = Quat::look(aim, up) * HandAimRotation;
        right.positionWeight = right.rotationWeight = m_AimWeight;
        right.hint = shoulder->position() + side * 0.3f - up * 0.3f;
        right.hintWeight = m_AimWeight;
        // The animator's hand has not moved yet, so this works out where the weighted goal will
        // carry it, for the left hand to follow.
        held = {lerp(handPose.position, right.position, m_AimWeight),
                blendRotation(handPose.rotation, right.rotation, m_AimWeight)};
    }
    // The other hand takes the gun where its grip is, as the held hand will carry it; a pistol's only at the aim.
    const float support = ArmsWeightIK * (gun->TwoHanded ? 1.f : m_AimWeight);
    if (gun->LeftHandGrip && support > 0) {
        // The grip is taken relative to the right hand as animated and then set on the predicted
        // pose. Using its present position would send the left hand to where the gun was before
        // the aim.
        const Vec3 local = handPose.rotation.inverse() * (gun->LeftHandGrip->position() - handPose.position);
        const Quat localTurn = handPose.rotation.inverse() * gun->LeftHandGrip->rotation();
        IkGoal& left = ik.goal(Limb::LeftHand);
        left.position = held.position + held.rotation * local;
        left.rotation = held.rotation * localTurn;
        left.positionWeight = left.rotationWeight = support;
        left.hint = otherShoulder->position() - side * 0.3f - up * 0.35f;
        left.hintWeight = support;
    }
}

} // namespace KqoTPS::CharacterBrain
