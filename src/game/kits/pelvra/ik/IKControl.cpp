// The hands on the weapon or the ledge, the feet on the ground under them, the pelvis down to the lower foot and
// the head towards what the drivers look at.
#include "game/kits/pelvra/IKControl.h"

#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/KitMath.h"
#include "game/kits/pelvra/WeaponBase.h"

namespace Pelvra::Player {

// The five weights are eased separately, so that a hand can hold its position while its rotation
// is released, as in climbing.
void IKControl::LerpLookAtWeight(float to, float t) {
    lookAtWeight = approach(lookAtWeight, to, t);
}
void IKControl::LerpLeftHandWeight(float to, float t) {
    leftHandWeight = approach(leftHandWeight, to, t);
}
void IKControl::LerpRightHandWeight(float to, float t) {
    rightHandWeight = approach(rightHandWeight, to, t);
}
void IKControl::LerpLeftHandRotWeight(float to, float t) {
    leftHandRotWeight = approach(leftHandRotWeight, to, t);
}
void IKControl::LerpRightHandRotWeight(float to, float t) {
    rightHandRotWeight = approach(rightHandRotWeight, to, t);
}

// The hips may shift when the character stands on the ground, is not climbing and is not in a
// ragdoll state. A character with no ragdoll counts as animated.
bool IKControl::CanMovePelvis() const {
    if (!enableFeetIkPelvisAdjustment || !humanoidCore) return false;
    const Ref<HumanoidRagdoll>& ragdoll = humanoidCore->humanoidRagdoll;
    const bool animated = !ragdoll || ragdoll->state == HumanoidRagdoll::RagdollState::Animated;
    return !humanoidCore->isClimbing && animated && humanoidCore->grounded;
}

void IKControl::onStart() {
    // From zero, the limbs blend in from the animated pose instead of snapping to their goals.
    rightHandWeight = leftHandWeight = rightHandRotWeight = leftHandRotWeight = lookAtWeight = 0;
    animator = object()->get<Animator>();
    isPlayerAnimatorNull = !animator;
    if (isPlayerAnimatorNull) Log::warning("IKControl: no Animator on {}, no IK", object()->name());
}

// Finds the ground under both feet and stores it. onAnimatorIk reads the stored points later, so
// no rays are cast in the animation pass.
void IKControl::onPhysicsStep() {
    if (isPlayerAnimatorNull || !animator || !enableFeetIk || !animator->isHumanoid()) return;
    AdjustFeetTarget(rightFootPosition, HumanBone::RightFoot);
    AdjustFeetTarget(leftFootPosition, HumanBone::LeftFoot);
    FeetPositionSolver(rightFootPosition, rightFootIkPosition, rightFootIkRotation, debugLines[0]);
    FeetPositionSolver(leftFootPosition, leftFootIkPosition, leftFootIkRotation, debugLines[1]);
}

// Puts the ray's start over the foot bone but at a height measured from the character's root, so a
// foot lifted by the animation does not shift the ray's range. With no bone, the last start stays.
void IKControl::AdjustFeetTarget(Vec3& feetPosition, HumanBone foot) {
    const Ref<Transform> bone = animator->bone(foot);
    if (!bone) return;
    feetPosition = bone->position();
    feetPosition.y = transform()->position().y + heightFromGroundRaycast;
}

void IKControl::FeetPositionSolver(Vec3 fromSkyPosition, Vec3& feetIkPosition, Quat& feetIkRotation,
                                   std::optional<Core::GuideLine>& line) {
    // The ray spans from heightFromGroundRaycast above the root to raycastDownDistance below it.
    // With 1 and 0.5 it is 1.5 long and finds ground up to 0.5 under the root.
    const float reach = heightFromGroundRaycast + raycastDownDistance;
    line.reset();
    if (debug)
        line = Core::GuideLine{fromSkyPosition, fromSkyPosition + Vec3::down() * reach, Color(1, 0.92f, 0.016f, 1)};
    const std::optional<RayHit> hit = Physics::raycast(fromSkyPosition, Vec3::down(), reach, environmentLayer);
    if (!hit) {
        // A zero position is the mark for no ground, which MovePelvisHeight and MoveFeetToIkPoint
        // both test. The rotation keeps its last value, unused while the mark stands.
        feetIkPosition = {};
        return;
    }
    feetIkPosition = {fromSkyPosition.x, hit->point.y + pelvisOffset, fromSkyPosition.z};
    // Turns with the character first, then tilts from straight up to the ground's normal, so the
    // foot keeps its heading on a slope.
    feetIkRotation = Quat::fromTo(Vec3::up(), hit->normal) * transform()->rotation();
}

// Eases the weights for the character's state, writes the look and hand goals, then lowers the
// pelvis and places the feet from what the last physics step found.
void IKControl::onAnimatorIk(int layer) {
    if (isPlayerAnimatorNull || !animator || !humanoidCore) return;
    HumanoidCore& core = *humanoidCore;
    IkPass& pass = animator->ik();

    const bool armed = core.equippedWeapon;
    // The head follows the look target at half weight while in the move state. An unarmed
    // character that can melee does not look.
    const float lookGoal = core.inMoveState && (!core.playerFeatures.canMeleeAttack || armed) ? 0.5f : 0.f;
    LerpLookAtWeight(lookGoal, 5);

    // Being armed wins over climbing, so the climbing weights apply to empty hands.
    if (armed) {
        const Ref<Weapon::WeaponBase>& weapon = core.currentWeapon;
        const float left = weapon && weapon->usingLeftHand ? 1.f : 0.f;
        LerpLeftHandWeight(left, weaponHandLerpSpeed);
        LerpLeftHandRotWeight(left, weaponHandLerpSpeed);
        LerpRightHandWeight(1, weaponHandLerpSpeed);
        LerpRightHandRotWeight(1, weaponHandLerpSpeed);
        // The grips are read again in each pass because they move with the weapon. Without a grip
        // object the last position and rotation remain.
        if (core.leftHandInWeapon) {
            leftHandPos = core.leftHandInWeapon->transform()->position();
            leftHandRot = core.leftHandInWeapon->transform()->rotation();
        }
        if (core.rightHandInWeapon) {
            rightHandPos = core.rightHandInWeapon->transform()->position();
            rightHandRot = core.rightHandInWeapon->transform()->rotation();
        }
    } else if (core.isClimbing) {
        // This branch sets weights and leaves leftHandPos and rightHandPos as they are, so the
        // ledge points must already have been stored there.
        LerpLeftHandWeight(1, climbHandLerpSpeed);
        LerpRightHandWeight(1, climbHandLerpSpeed);
        LerpLeftHandRotWeight(0, 100);
        LerpRightHandRotWeight(0, 100);
    } else {
        LerpLeftHandWeight(0, defaultHandLerpSpeed);
        LerpRightHandWeight(0, defaultHandLerpSpeed);
        LerpLeftHandRotWeight(0, defaultHandLerpSpeed);
        LerpRightHandRotWeight(0, defaultHandLerpSpeed);
    }

    LookGoal& look = pass.look();
    // A non-finite target is skipped, which leaves the goal's existing one in place while the
    // weight is still updated.
    if (lookAtPosition.isFinite()) look.target = lookAtPosition;
    look.weight = lookAtWeight;
    const auto hand = [&](Limb limb, float weight, Vec3 position, float rotationWeight, Quat rotation) {
        IkGoal& goal = pass.goal(limb);
        goal.positionWeight = weight;
        if (position.isFinite()) goal.position = position;
        goal.rotationWeight = rotationWeight;
        // An unset or all-zero grip has no way to face.
        if (rotation.isFinite() && dot(rotation, rotation) > 1e-12f) goal.rotation = rotation.normalized();
    };
    hand(Limb::RightHand, rightHandWeight, rightHandPos, rightHandRotWeight, rightHandRot);
    hand(Limb::LeftHand, leftHandWeight, leftHandPos, leftHandRotWeight, leftHandRot);

    if (!enableFeetIk) return;
    float rightWeight = 1, leftWeight = 1;
    // Animation parameters can fade each foot's pull, for instance to 0 while the foot swings.
    // Otherwise both feet are held at full weight.
    if (useAnimationCurve) {
        rightWeight = animator->parameter(AnimationId(rightFootAnimVariableName));
        leftWeight = animator->parameter(AnimationId(leftFootAnimVariableName));
    }
    if (CanMovePelvis()) MovePelvisHeight();
    pass.goal(Limb::RightFoot).positionWeight = rightWeight;
    pass.goal(Limb::LeftFoot).positionWeight = leftWeight;
    if (enableFeetIkRotation) {
        pass.goal(Limb::LeftFoot).rotationWeight = leftWeight;
        pass.goal(Limb::RightFoot).rotationWeight = rightWeight;
    }
    MoveFeetToIkPoint(Limb::RightFoot, rightFootIkPosition, rightFootIkRotation, lastRightFootPositionY);
    MoveFeetToIkPoint(Limb::LeftFoot, leftFootIkPosition, leftFootIkRotation, lastLeftFootPositionY);
}

// Shifts the hips by the lower foot's ground height relative to the root, so that this foot can
// reach. With the root at 0, ground at 0.1 and -0.2 and hips at 1, the goal is 0.8. From a last
// height of 1 and a speed of 0.25, this pass sets 0.95.
void IKControl::MovePelvisHeight() {
    const Ref<Transform> hips = animator->bone(HumanBone::Hips);
    if (!hips) return;
    const Vec3 body = hips->position();
    // Without ground under both feet, or on the first pass, there is nothing to ease from: the
    // animated height becomes the new start.
    if (isZero(rightFootIkPosition) || isZero(leftFootIkPosition) || lastPelvisPositionY == 0) {
        lastPelvisPositionY = body.y;
        return;
    }
    const float height = transform()->position().y;
    const float offset = std::min(leftFootIkPosition.y - height, rightFootIkPosition.y - height);
    Vec3 moved = body + Vec3::up() * offset;
    moved.y = lastPelvisPositionY + (moved.y - lastPelvisPositionY) * math::clamp(pelvisUpAndDownSpeed, 0.f, 1.f);
    hips->setPosition(moved);
    lastPelvisPositionY = moved.y;
}

// Raises the animated foot by the ground's height in the character's own space, leaving its
// sideways and forward place to the animation. The caller's lastFootPositionY carries the eased
// height between passes, one variable for each foot.
void IKControl::MoveFeetToIkPoint(Limb foot, Vec3 positionIkHolder, Quat rotationIkHolder, float& lastFootPositionY) {
    IkGoal& goal = animator->ik().goal(foot);
    const Vec3 g = goal.position;
    if (isZero(positionIkHolder)) return; // no ground: the animated place stays
    const Ref<Transform> self = transform();
    Vec3 local = self->inverseTransformPoint(g);
    const Vec3 targetLocal = self->inverseTransformPoint(positionIkHolder);
    // The speed is a fraction per pass, not per second, and the clamp prevents overshoot. From 0
    // towards 0.3 at 0.5 it gives 0.15.
    lastFootPositionY += (targetLocal.y - lastFootPositionY) * math::clamp(feetToIkPositionSpeed, 0.f, 1.f);
    // Added rather than assigned, so the step's own lift survives: an animated 0.1 becomes 0.25
    // with an eased 0.15.
    local.y += lastFootPositionY;
    goal.position = self->transformPoint(local);
    goal.rotation = rotationIkHolder;
}

} // namespace Pelvra::Player
