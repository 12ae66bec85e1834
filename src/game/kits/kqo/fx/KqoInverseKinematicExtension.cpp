/*
 * Writes limb, knee and look targets into the animator's inverse-kinematics goals, and tilts the
 * spine by rotating its bone directly. The hand and foot setters all end in two local helpers, the
 * transform overloads first reducing their target to a position and a rotation. Those values are
 * copied at the call, so a moving target has to be set again for the limb to follow.
 */
#include "game/kits/kqo/fx/KqoInverseKinematicExtension.h"

#include "engine/animation/Animator.h"

namespace KqoTPS::ExtendedInverseKinematics {

namespace {

// One weight serves position and rotation alike, and it is passed on unclamped.
void place(Animator& anim, Limb limb, Vec3 position, Quat rotation, float weight) {
    IkGoal& goal = anim.ik().goal(limb);
    goal.positionWeight = weight;
    goal.rotationWeight = weight;
    goal.position = position;
    goal.rotation = rotation;
}

void foot(Animator& anim, Limb limb, Vec3 position, Quat rotation, float weight, Vec3 hintAjust, float hintWeight) {
    place(anim, limb, position, rotation, weight);
    const Transform& body = *anim.transform();
    IkGoal& goal = anim.ik().goal(limb);
    goal.hintWeight = hintWeight;
    // Built from the animated object's own axes, so the knee hint turns with the body: an
    // adjustment of (0, 0, 10) lies ten units ahead of it whichever way it faces.
    goal.hint = body.position() + body.right() * hintAjust.x + body.up() * hintAjust.y + body.forward() * hintAjust.z;
}

} // namespace

void KqoInverseKinematicExtension::SetLeftHandOn(Animator& anim, const Transform& target, float IKWeight) {
    place(anim, Limb::LeftHand, target.position(), target.rotation(), IKWeight);
}

void KqoInverseKinematicExtension::SetRightHandOn(Animator& anim, const Transform& target, float IKWeight) {
    place(anim, Limb::RightHand, target.position(), target.rotation(), IKWeight);
}

void KqoInverseKinematicExtension::SetLeftFootOn(Animator& anim, const Transform& target, float IKWeight,
                                                 Vec3 HintAjust, float HintWeight) {
    foot(anim, Limb::LeftFoot, target.position(), target.rotation(), IKWeight, HintAjust, HintWeight);
}

void KqoInverseKinematicExtension::SetRightFootOn(Animator& anim, const Transform& target, float IKWeight,
                                                  Vec3 HintAjust, float HintWeight) {
    foot(anim, Limb::RightFoot, target.position(), target.rotation(), IKWeight, HintAjust, HintWeight);
}

void KqoInverseKinematicExtension::SetLeftFootOn(Animator& anim, Vec3 position, Quat rotation, float IKWeight,
                                                 Vec3 HintAjust, float HintWeight) {
    foot(anim, Limb::LeftFoot, position, rotation, IKWeight, HintAjust, HintWeight);
}

void KqoInverseKinematicExtension::SetRightFootOn(Animator& anim, Vec3 position, Quat rotation, float IKWeight,
                                                  Vec3 HintAjust, float HintWeight) {
    foot(anim, Limb::RightFoot, position, rotation, IKWeight, HintAjust, HintWeight);
}

void KqoInverseKinematicExtension::SpineInclination(Animator& anim, Vec3 Direction, float LeanIntensity, float Weight) {
    const Ref<Transform> spine = anim.bone(HumanBone::Spine);
    if (!spine) return;
    // Only the weight is clamped. The intensity may be any size, and a negative one leans the
    // other way.
    const Vec3 tilt = Direction * math::clamp01(Weight) * LeanIntensity;
    if (!tilt.isFinite()) return;
    // Adds to the angles the spine has now, so two calls in one pass combine, and repeated calls
    // pile up unless the pose is renewed in between. A direction of (1, 0, 0) with intensity 3.75
    // and weight 1 adds 3.75 degrees about X.
    spine->setRotation(Quat::euler(spine->eulerAngles() + tilt));
}

void KqoInverseKinematicExtension::NormalLookAt(Animator& anim, Vec3 position, float Weight, float BodyWeight,
                                                float GlobalWeight) {
    // A bad position leaves the earlier look goal as it was, weights included.
    if (!position.isFinite()) return;
    LookGoal& look = anim.ik().look();
    look.weight = GlobalWeight;
    look.bodyWeight = BodyWeight;
    // Weight is the head's share alone; GlobalWeight scales the look as a whole.
    look.headWeight = Weight;
    look.target = position;
}

} // namespace KqoTPS::ExtendedInverseKinematics
