/*
 * Drives the kit's humanoid from the input fields that other code writes. Each frame it senses the
 * ground and surroundings and writes the animator's parameters; each physics step it adds gravity
 * and sets the body's velocity. The two halves meet in shared fields: grounded, inMoveState and
 * currentMovementState come from the frame and decide what the step may do, while runKeyPressed is
 * eased in the step and read by the animation. Jump, crouch and aim requests check those fields
 * and do nothing when the state forbids them.
 */
#include "game/kits/pelvra/HumanoidCore.h"

#include "engine/input/Mouse.h"
#include "game/kits/pelvra/AnimatorIds.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/KitMath.h"
#include "game/kits/pelvra/TransformPathMaker.h"
#include "game/kits/pelvra/WeaponBase.h"

namespace Pelvra::Player {

namespace {

HumanoidCore::SensorHit toSensorHit(const RayHit& hit) {
    return {hit.point, hit.normal, hit.distance, hit.collider ? hit.collider->object() : nullptr};
}

/// Casts and keeps the result, so a miss clears last frame's hit.
void sense(bool& has, HumanoidCore::SensorHit& into, const std::optional<RayHit>& hit) {
    has = hit.has_value();
    into = has ? toSensorHit(*hit) : HumanoidCore::SensorHit{};
}

} // namespace

float HumanoidCore::Approach(float from, float to, float rate) const {
    return approach(from, to, rate);
}

// The animator's object comes first, then the turned transform, then this one, so the result is
// never null. The body, capsule and path maker are looked up on that same object.
Ref<Transform> HumanoidCore::Model() const {
    if (playerAnimator) return playerAnimator->transform();
    if (transformToRotate) return transformToRotate;
    return transform();
}

Vec3 HumanoidCore::ModelPosition() const {
    return Model()->position();
}

bool HumanoidCore::Ragdolled() const {
    return humanoidRagdoll && humanoidRagdoll->Ragdolled();
}

void HumanoidCore::onCreate() {
    StartUp();
}

void HumanoidCore::onDestroy() {
    // A limp body's skeleton hangs from nothing: it would outlive the character that it belongs to.
    if (!boneRb.empty() && boneRb[0] && !boneRb[0]->transform()->parent()) destroy(boneRb[0]->object().get());
}

void HumanoidCore::StartUp() {
    Mouse::setLocked(true);
    rotationAux = aimRotationAux = aimRotationSpineAux = Quat::identity();
    crouch = false;
    halfSwitchingWeapons = true;

    humanoidInventory = get<HumanoidInventory>();
    const Ref<Transform> model = Model();
    rb = model->get<RigidBody>();
    capsuleCollider = model->get<CapsuleCollider>();
    pathMaker = model->get<TransformPathMaker>();
    ReportMissing();

    // The capsule encloses the bones' own colliders, and without this the two would push against
    // each other.
    for (const Ref<RigidBody>& bone : boneRb) {
        if (!bone || !capsuleCollider) continue;
        if (const Ref<BoxCollider> box = bone->get<BoxCollider>())
            Physics::setIgnored(capsuleCollider.get(), box.get());
        for (const Ref<SphereCollider>& sphere : bone->getAll<SphereCollider>())
            Physics::setIgnored(capsuleCollider.get(), sphere.get());
    }

    // A second StartUp keeps the material already made.
    if (capsuleCollider && !pM) {
        // Its own material, since the ground check rewrites the friction of this character alone.
        const Asset<PhysicsMaterial>& shared = capsuleCollider->material();
        pM = PhysicsMaterial::create(shared ? shared->name() : "Humanoid");
        if (shared) {
            pM->bounciness = shared->bounciness;
            pM->frictionCombine = shared->frictionCombine;
            pM->bounceCombine = shared->bounceCombine;
        }
        capsuleCollider->setMaterial(pM);
    }
}

void HumanoidCore::ReportMissing() const {
    // Each check below already skips its step without the piece; this says which steps he goes without.
    const std::string& name = object()->name();
    if (!playerAnimator)
        Log::warning("[Pelvra.Player.HumanoidCore] {} has no animator: its animation states are not written", name);
    if (!rb)
        Log::warning("[Pelvra.Player.HumanoidCore] {} has no rigid body on its model: it neither moves nor jumps",
                     name);
    if (!capsuleCollider)
        Log::warning("[Pelvra.Player.HumanoidCore] {} has no collision capsule: its grip and crouch stay as they are",
                     name);
    if (!pathMaker) Log::warning("[Pelvra.Player.HumanoidCore] {} has no climb path maker: it does not climb", name);
    if (!humanoidRagdoll || boneRb.empty() || !boneRb[0])
        Log::warning("[Pelvra.Player.HumanoidCore] {} has no ragdoll or root bone: it never goes limp", name);
}

void HumanoidCore::onUpdate() {
    // A click takes the pointer back after something has freed it.
    if (Mouse::pressed(MouseButton::Left)) Mouse::setLocked(true);
    // The ground check comes first, so the animator gets this frame's grounded value.
    GroundCheck();
    Sensors();
    AnimationStates();
    FallCheck();
    ClimbCheck();
    WaterCheck();
    recoil = Approach(recoil, 0, 10);
}

void HumanoidCore::GroundCheck() {
    const Ref<Transform> model = Model();
    const Vec3 origin = model->position() + model->up() * 2.f;
    // The sphere starts 2 above the model's origin and its centre travels 2.5 down, so with its
    // radius of 0.15 it finds ground up to 0.65 below the origin.
    const std::optional<RayHit> hit =
        Physics::sweep(Probe::sphere(origin, 0.15f), -model->up(), 2.5f, groundLayers, Triggers::Ignore);
    grounded = hit.has_value();
    float friction = 0;
    if (grounded) {
        const bool blending = humanoidRagdoll && humanoidRagdoll->state == HumanoidRagdoll::RagdollState::BlendToAnim;
        // Grip holds a standing or rising character still on a slope. It is zero while he moves,
        // since the velocity is set directly, and in the air, where grip would hold him against
        // walls.
        if (isZero(moveAxis) || blending) friction = 3;
    }
    if (pM && (pM->staticFriction != friction || pM->slidingFriction != friction)) {
        pM->staticFriction = pM->slidingFriction = friction;
        if (capsuleCollider) capsuleCollider->setMaterial(pM);
    }
}

void HumanoidCore::Sensors() {
    const Ref<Transform> model = Model();
    const Vec3 position = model->position();
    const Vec3 o = position + Vec3::up();
    sense(hasUpwardsSensorHit, upwardsSensorHit, Physics::raycast(o, Vec3::up(), 2, upwardsSensorLayerMask));
    const Ref<Transform> turned = transformToRotate ? transformToRotate : model;
    // The ray starts 2.1 above the feet, just ahead, and falls 1.8, so on an upright model it
    // finds tops between 0.3 and 2.1 high.
    const Vec3 front = position + turned->forward() * 0.55f + turned->up() * 2.1f;
    sense(hasFrontSensorHit, frontSensorHit, Physics::raycast(front, -model->up(), 1.8f));
    sense(hasOutwardSensorHit, outwardSensorHit, Physics::raycast(o, model->forward(), 1.8f));
    const Vec3 high = position + Vec3::up() * heightFromGroundRaycast;
    // The length counts from the raised start: a height of 2 and a down distance of 1 reach 1
    // below the feet.
    sense(hasDetectableHit, detectableHit,
          Physics::raycast(high, Vec3::down(), heightFromGroundRaycast + raycastDownDistance, detectableLayers));
}

bool HumanoidCore::SomethingInFront() const {
    // This short ray at 0.5 above the feet is shared by the animation, movement and jump, so they
    // agree on what blocks the way.
    const Ref<Transform> turned = transformToRotate ? transformToRotate : Model();
    return Physics::raycast(turned->position() + turned->up() * 0.5f, turned->forward(), 0.5f).has_value();
}

void HumanoidCore::AnimationStates() {
    if (!playerAnimator) return;
    Animator& animator = *playerAnimator;
    currentAnimatorState = animator.currentState(0);
    inMoveState = currentAnimatorState.is(anim::kGroundedState);

    float target = 1;
    // Crouching wins over aiming. The number is a goal for the State parameter, and Movement reads
    // the eased value to choose a speed.
    if (crouch)
        target = 0;
    else if (!isAiming)
        target = 1;
    else if (equippedWeapon)
        target = 2;
    else
        target = playerFeatures.canMeleeAttack ? 3.f : 2.f;
    // Easing starts from the animator's own value, so the parameter itself carries the blend from
    // frame to frame.
    currentMovementState = Approach(animator.parameter(anim::kState), target, 5);

    const bool blocked = SomethingInFront();
    if (blocked && !isAiming) {
        currentAnimationMovement = Approach(animator.parameter(anim::kMove), 0, 5);
        calculatedXAxis = Approach(animator.parameter(anim::kAxisX), 0, 10);
        calculatedYAxis = Approach(animator.parameter(anim::kAxisY), 0, 10);
    } else {
        // No forward input against an obstacle while aiming.
        if (blocked) yAxis = math::clamp(yAxis, -1.f, 0.f);
        // Both axes at 0.7 add up to 1.4 and are capped at 1; a run factor of 2 then makes the
        // goal for Move 2, and walking makes it 1.
        const float effort = std::min(std::abs(xAxis) + std::abs(yAxis), 1.f);
        currentAnimationMovement = Approach(animator.parameter(anim::kMove), effort * runKeyPressed, 10);
        calculatedXAxis = Approach(animator.parameter(anim::kAxisX), xAxis, 10);
        calculatedYAxis = Approach(animator.parameter(anim::kAxisY), yAxis, 10);
    }

    animator.setBool(anim::kGrounded, grounded);
    animator.setFloat(anim::kSpeed, runKeyPressed);
    animator.setBool(anim::kHoldingWeapon, equippedWeapon);
    animator.setBool(anim::kSwimming, isSwimming);
    animator.setFloat(anim::kState, currentMovementState);
    animator.setFloat(anim::kMove, currentAnimationMovement);
    animator.setFloat(anim::kAxisX, calculatedXAxis);
    animator.setFloat(anim::kAxisY, calculatedYAxis);
}

void HumanoidCore::onPhysicsStep() {
    if (humanoidStatus == Status::Dead) return;
    // Gravity is added by hand, and only while the animation has the body: a limp or blending
    // character, a swimmer and a kinematic body get none here.
    const bool animated = !humanoidRagdoll || humanoidRagdoll->state == HumanoidRagdoll::RagdollState::Animated;
    if (rb && playerFeatures.useGravity && !isSwimming && animated && !rb->isKinematic()) {
        Vec3 velocity = rb->velocity();
        // The setting is added, so it must be negative to pull down: -10 with a step of 0.02 takes
        // 0.2 off the upward speed.
        velocity.y += playerSettings.baseGravity * Time::delta();
        rb->setVelocity(velocity);
    }
    Movement();
    SwimBuoyancy();
}

void HumanoidCore::Movement() {
    if (!((inMoveState || isSwimming) && !isClimbing)) return;

    const bool upright = !crouch && !isAiming;
    float speed = 0;
    // The bands lie halfway between the State goals, so speed changes in mid-blend: on the way
    // from upright to aiming, 1.4 still walks and 1.6 uses the aiming speed.
    if (currentMovementState < 0.5f)
        speed = playerSettings.crouchSpeed;
    else if (currentMovementState < 1.5f) {
        if (runKeyPressed > 1.5f && upright)
            speed = isSwimming ? advancedSettings.swimFastSpeed : playerSettings.runSpeed;
        else
            speed = isSwimming ? advancedSettings.swimSpeed : playerSettings.walkSpeed;
    } else if (currentMovementState < 3.5f)
        speed = playerSettings.aimWalkSpeed;

    bool drive = false;
    // Against an obstacle only a grounded, aiming character is still driven, and the run factor
    // keeps its last value.
    if (SomethingInFront()) {
        drive = isAiming && grounded;
    } else {
        runKeyPressed = Approach(runKeyPressed, isRunning && !isZero(moveAxis) ? 2.f : 1.f, 10);
        drive = grounded || isSwimming;
    }
    // In the air nothing is driven, so a jump keeps its sideways speed; an animator that moves the
    // root also keeps control of the body.
    if (drive && rb && !rb->isKinematic() && !(playerAnimator && playerAnimator->movesRoot())) {
        const Vec3 n = moveAxis.normalized();
        // The vertical speed is carried over, or the gravity added just before would be lost.
        rb->setVelocity({speed * n.x, rb->velocity().y, speed * n.z});
    }
    CrouchCapsule();
    HoldWeapon();
}

bool HumanoidCore::HeadroomHit(float length) const {
    const Ref<Transform> model = Model();
    return Physics::raycast(model->position() + model->up() * 0.5f, model->up(), length).has_value();
}

void HumanoidCore::CrouchCapsule() {
    if (humanoidStatus == Status::Dead || isSwimming) return;
    float target = crouch ? playerSettings.crouchHeight : 1.f;
    // Anything within 1.9 above the feet forces the crouch, so a character under a low ceiling
    // does not grow into it.
    if (Physics::raycast(transform()->position() + transform()->up() * 0.5f, transform()->up(), 1.4f)) {
        crouch = true;
        target = playerSettings.crouchHeight;
    }
    capsuleSize = Approach(capsuleSize, target, 5);
    if (!capsuleCollider) return;
    // The centre stays at half the height, which keeps the capsule's bottom at the origin: a size
    // of 0.6 gives a height of 1.08 and a centre of 0.54.
    capsuleCollider->setCenter({0, 0.9f * capsuleSize, 0});
    capsuleCollider->setHeight(1.8f * capsuleSize);
}

void HumanoidCore::Jump() {
    if (!playerFeatures.canJump) return;
    if (currentWeapon && currentWeapon->reloadProgress) return;
    // A character in the climb, crouched, aiming, limp or outside the grounded animation state may
    // not jump, whether input or a clip event asks for it.
    if (!grounded || !inMoveState || isClimbing || crouch || climbHit || isAiming || Ragdolled()) return;
    if (!rb || rb->isKinematic()) return;
    const Ref<Transform> turned = transformToRotate ? transformToRotate : Model();
    if (isZero(moveAxis) || SomethingInFront()) {
        if (playerAnimator) playerAnimator->fire(anim::kJumpStanding);
        // The velocity is replaced, not added to, so a standing jump drops sideways motion. A
        // jumpForce of 5.5 gives 5 here and the full 5.5 in the forward jump.
        rb->setVelocity(turned->up() * (playerSettings.jumpForce / 1.1f));
    } else {
        if (playerAnimator) playerAnimator->fire(anim::kJumpForward);
        rb->setVelocity(turned->up() * playerSettings.jumpForce + turned->forward() * 4.f);
    }
}

void HumanoidCore::SetCrouch() {
    if (!playerFeatures.canCrouch || humanoidStatus == Status::Dead || isSwimming) return;
    // When standing, the first half is already true and no ray is cast; when crouched, he rises
    // only if the ray finds nothing overhead.
    crouch = !crouch || HeadroomHit(5.4f);
}

void HumanoidCore::SetStand() {
    if (humanoidStatus == Status::Dead) return;
    if (crouch && !HeadroomHit(1.4f)) crouch = false;
    if (!Ragdolled()) return;
    const Ref<Transform> model = Model();
    // A limp character gets up only with something beneath the model to stand on.
    if (Physics::sweep(Probe::sphere(model->position() + model->up(), 0.2f), -model->up(), 3)) ToggleRagdoll();
}

void HumanoidCore::SetAim(bool newAim) {
    // The same conditions hold for lowering the aim, so in the air or while climbing it stays as
    // it was.
    if (newAim == isAiming || isClimbing || !grounded || Ragdolled() || isSwimming) return;
    isAiming = newAim;
    if (equippedWeapon && currentWeapon) currentWeapon->AimAudio();
}

void HumanoidCore::ToggleAim() {
    // During a reload or a shot the toggle can only raise the aim, never drop it.
    if (equippedWeapon && currentWeapon && (currentWeapon->reloadProgress || currentWeapon->shootProgress))
        SetAim(true);
    else
        SetAim(!isAiming);
}

void HumanoidCore::LerpSpeed(float final) {
    // One call is one easing step, so the caller repeats it; Movement eases the same field towards
    // 1 or 2 when the way is clear.
    runKeyPressed = Approach(runKeyPressed, final, 10);
}

} // namespace Pelvra::Player
