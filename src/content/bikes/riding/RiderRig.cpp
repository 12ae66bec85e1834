/*
 * Seats a rider's skeleton on the bike's model and wires up what moves it. RiderPosture works out
 * the poses for this bike. They become two sets of marker transforms: pose sources, one for each
 * riding situation, and rig targets, which the constraints on the bones follow.
 * BikerAnimationController is given both sets, and BikerAnimationTargets shares the sources. The
 * skeleton must be in place before the seated rest pose is worked out, and the targets before the
 * constraints that refer to them.
 */
#include "content/bikes/riding/RiderRig.h"

#include "content/bikes/riding/BikeTuning.h"
#include "content/bikes/riding/RiderPosture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/constraints/AimConstraint.h"
#include "engine/animation/constraints/ConstraintRig.h"
#include "engine/animation/constraints/ParentConstraint.h"
#include "engine/animation/constraints/RotationConstraint.h"
#include "engine/animation/constraints/TwoBoneConstraint.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BikerAnimationTargets.h"
#include "game/bike/physics/BikerRigReferences.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace content {

using namespace Brivo_Pro;
using enum HumanBone;

namespace {

/// Where the rider looks, on the level.
constexpr Vec3 kRoadAhead(0, 1.1f, 9);

// The pose is local to `parent`. The groups that hold the body's markers are made without a pose
// of their own, so poses in the model's space can be passed in unchanged.
Ref<Transform> marker(std::string name, const SceneEntity* parent, const Pose& pose = {}) {
    const Ref<Transform> made = SceneObject::create(std::move(name), parent)->transform();
    made->setLocalPose(pose.position, pose.rotation);
    return made;
}

// Takes the full pitch of the lower spine, not the hips' rotation, which carries only a share of
// it. At a pitch of 30 the hips are tilted by 12, the spine root gets 30 and, with the chest curl
// as `extraPitch`, the spine tip gets 40.
Pose spineOf(const RiderPosture::Torso& torso, float extraPitch = 0) {
    return {torso.hips.position + Vec3::up() * 0.3f, Quat::euler(torso.pitch + extraPitch, 0, 0)};
}

/// The hands' sources turn with the handlebar, whose axes are the model's.
RiderPoseSources addPoseSources(const RiderPosture& posture, const Transform* rider, const Transform* handlebar) {
    const Transform* body = marker("Pose Sources", rider).get();
    // Standing and reversing both put the feet on the ground, and reversing keeps the hands on the
    // same grips. They are still separate markers, so one can be moved without the other.
    return {.hipIdleTarget = marker("Hip Idle", body, posture.stopped.hips),
            .hipNormalSpeedTarget = marker("Hip Normal Speed", body, posture.riding.hips),
            .hipHighSpeedTarget = marker("Hip High Speed", body, posture.fast.hips),
            .hipInAirTarget = marker("Hip In Air", body, posture.inAir.hips),
            .hipReverseTarget = marker("Hip Reverse", body, posture.reversing.hips),
            .spineIdleTarget = marker("Spine Idle", body, spineOf(posture.stopped)),
            .spineNormalSpeedTarget = marker("Spine Normal Speed", body, spineOf(posture.riding)),
            .spineHighSpeedTarget = marker("Spine High Speed", body, spineOf(posture.fast)),
            .spineReverseTarget = marker("Spine Reverse", body, spineOf(posture.reversing)),
            .leftlegIdleTarget = marker("Left Leg Idle", body, mirrored(posture.ankleOnGround)),
            .leftlegInMotionTarget = marker("Left Leg InMotion Target", body, mirrored(posture.ankleOnPeg)),
            .leftlegReverseTarget = marker("Left Leg Reverse", body, mirrored(posture.ankleOnGround)),
            .rightlegIdleTarget = marker("Right Leg Idle", body, posture.ankleOnGround),
            .rightlegInMotionTarget = marker("Right Leg InMotion Target", body, posture.ankleOnPeg),
            .rightlegReverseTarget = marker("Right Leg Reverse", body, posture.ankleOnGround),
            .leftHandTarget = marker("Left Hand On Grip", handlebar, mirrored(posture.wrist)),
            .rightHandTarget = marker("Right Hand On Grip", handlebar, posture.wrist),
            .leftHandReverseTarget = marker("Left Hand Reverse", handlebar, mirrored(posture.wrist)),
            .rightHandReverseTarget = marker("Right Hand Reverse", handlebar, posture.wrist)};
}

// The targets start out in the stopped posture, matching the idle sources. They are markers of
// their own, so moving a target leaves the source poses as they were worked out.
RiderRigTargets addRigTargets(const RiderPosture& posture, const Transform* rider) {
    const Transform* parent = marker("Rig Targets", rider).get();
    // Wrapped as poses only so that mirrored() can flip them to the left side; their rotation
    // stays at the default.
    const Pose knee{posture.kneeHint}, elbow{posture.elbowHint};
    return {.hipTarget_rig = marker("Hip Rig Target", parent, posture.stopped.hips),
            .spineRootTarget_rig = marker("Spine Root Rig Target", parent, spineOf(posture.stopped)),
            .spineTipTarget_rig =
                marker("Spine Tip Rig Target", parent, spineOf(posture.stopped, RiderPosture::kChestCurl)),
            .rightLegTarget_rig = marker("Right Leg Rig Target", parent, posture.ankleOnGround),
            .rightLegHint_rig = marker("Right Leg Hint", parent, knee),
            .leftLegTarget_rig = marker("Left Leg Rig Target", parent, mirrored(posture.ankleOnGround)),
            .leftLegHint_rig = marker("Left Leg Hint", parent, mirrored(knee)),
            .rightHandTarget_rig = marker("Right Hand Rig Target", parent, posture.wrist),
            .leftHandTarget_rig = marker("Left Hand Rig Target", parent, mirrored(posture.wrist)),
            .headLookAtTarget_rig = marker("Head Look Rig Target", parent, {kRoadAhead}),
            .leftHandHint_rig = marker("Left Hand Hint", parent, mirrored(elbow)),
            .rightHandHint_rig = marker("Right Hand Hint", parent, elbow)};
}

/// They run in the order that they are added here, from the hips outwards.
void addConstraints(const Animator& animator, const RiderRigTargets& targets) {
    const Ref<Transform> parent = marker("Rig", &animator);
    // The kind of constraint is deduced from the field passed as `made`, so the field's type in
    // BikerRigReferences decides what is added here.
    const auto follow = [&]<class Constraint>(Ref<Constraint>& made, const char* name, HumanBone bone,
                                              Ref<Transform> target) {
        made = marker(name, parent.get())->template add<Constraint>();
        made->bone = animator.bone(bone);
        made->target = target;
    };
    // The chain is given by its last bone, the hand or foot. The hint is what settles which way
    // the elbow or knee bends.
    const auto limb = [&](const char* name, HumanBone end, Ref<Transform> target, Ref<Transform> hint) {
        const Ref<TwoBoneConstraint> made = marker(name, parent.get())->add<TwoBoneConstraint>();
        made->setChainEndingAt(*animator.bone(end));
        made->target = target;
        made->hint = hint;
        return made;
    };

    BikerRigReferences& rig = *parent->add<BikerRigReferences>();
    // The targets have to be copied before the constraints are made, because the calls below read
    // them back from `rig`.
    rig.hipTarget = targets.hipTarget_rig;
    rig.spineRootTarget = targets.spineRootTarget_rig;
    rig.spineTipTarget = targets.spineTipTarget_rig;
    rig.rightLegTarget = targets.rightLegTarget_rig;
    rig.rightLegHint = targets.rightLegHint_rig;
    rig.leftLegTarget = targets.leftLegTarget_rig;
    rig.leftLegHint = targets.leftLegHint_rig;
    rig.rightHandTarget = targets.rightHandTarget_rig;
    rig.rightHandHint = targets.rightHandHint_rig;
    rig.leftHandTarget = targets.leftHandTarget_rig;
    rig.leftHandHint = targets.leftHandHint_rig;
    rig.headLookAtTarget = targets.headLookAtTarget_rig;

    // Moving the hips carries the whole body along, and bending the spine carries the shoulders.
    // If the limbs were solved first, the hands and feet would be pulled off the grips and pegs
    // again.
    follow(rig.hipRig, "Hip Rig", Hips, rig.hipTarget);
    follow(rig.spineRootRig, "Spine Root Rig", Spine, rig.spineRootTarget);
    follow(rig.spineTipRig, "Spine Tip Rig", UpperChest, rig.spineTipTarget);
    rig.RightLegRig = limb("Right Leg Rig", RightFoot, rig.rightLegTarget, rig.rightLegHint);
    rig.LeftLegRig = limb("Left Leg Rig", LeftFoot, rig.leftLegTarget, rig.leftLegHint);
    rig.RightHandRig = limb("Right Hand Rig", RightHand, rig.rightHandTarget, rig.rightHandHint);
    rig.LeftHandRig = limb("Left Hand Rig", LeftHand, rig.leftHandTarget, rig.leftHandHint);
    follow(rig.headRig, "Head Rig", Head, rig.headLookAtTarget);
    // Has to follow the call above, which creates the head's constraint.
    rig.headRig->widestTurn = 55;
}

// The two sides are mirror images: turns about y and z change sign with `down`, while the 48
// degrees about x keep theirs, the same rule that mirrored() applies to a rotation. Finger 0 is
// posed apart from the other four, whose joints together curl by 52 + 78 + 42 = 172 degrees.
void closeFists(HumanPose& pose) {
    constexpr float kFingerCurl[] = {52, 78, 42};
    for (const int side : {0, 1}) {
        const float down = side == 0 ? 1 : -1;
        for (int finger = 1; finger < 5; ++finger) {
            for (int joint = 0; joint < 3; ++joint)
                pose.setJoint(fingerBone(side, finger, joint), Quat::euler(0, 0, down * kFingerCurl[joint]));
        }
        pose.setJoint(fingerBone(side, 0, 0), Quat::euler(48, 0, down * 8));
        pose.setJoint(fingerBone(side, 0, 1), Quat::euler(0, -down * 22, 0));
        pose.setJoint(fingerBone(side, 0, 2), Quat::euler(0, -down * 35, 0));
    }
}

/// What the constraints start from each frame: already seated, so that they only adjust limbs that bend the right way.
HumanPose seatedPose(const HumanPoser& poser, const RiderPosture& posture) {
    // The fists go in before the pose is written to the bones, so that reading the bones back at
    // the end returns them along with the seated body.
    HumanPose pose = HumanPose::tPose();
    closeFists(pose);
    poser.write(pose);

    const RiderPosture::Torso& torso = posture.riding;
    const float chestPitch = torso.pitch + RiderPosture::kChestCurl;
    poser.bone(Hips).setLocalPose(torso.hips.position, torso.hips.rotation);
    // The trunk is set from the hips up, before the limbs reach, since the arms start from
    // wherever the chest ends up. At a pitch of 30 the chest gets 40, the neck 24 and the head 8,
    // which brings the face nearly level again.
    poser.orient(Spine, Quat::euler(torso.pitch, 0, 0));
    poser.orient(UpperChest, Quat::euler(chestPitch, 0, 0));
    poser.orient(Neck, Quat::euler(chestPitch * 0.6f, 0, 0));
    poser.orient(Head, Quat::euler(chestPitch * 0.2f, 0, 0));
    // Only positions are given here, with the hints for elbows and knees; the rotations of wrist
    // and ankle are not used.
    poser.reach(Limb::RightHand, posture.wrist.position, posture.elbowHint);
    poser.reach(Limb::LeftHand, mirrored(posture.wrist).position, mirrored(Pose{posture.elbowHint}).position);
    poser.reach(Limb::RightFoot, posture.ankleOnPeg.position, posture.kneeHint);
    poser.reach(Limb::LeftFoot, mirrored(posture.ankleOnPeg).position, mirrored(Pose{posture.kneeHint}).position);
    poser.read(pose);
    return pose;
}

/// The standard gestures are for a much bigger seat: these keep the hips on the saddle and the hands within reach.
void tuneRider(BikerAnimationController& rider, const RiderPosture& posture, float hangOff) {
    // `hangOff` runs from 0 to 1 and blends these four. At 0.4 the hip offset is 0.058, the hip
    // turn 5.8 degrees, the knee offset 0.148 and the counter-lean 9.6 degrees. The counter-lean
    // shrinks as the others grow, down to none for a rider who hangs off fully.
    rider.maxHipPosOffset = math::lerp(0.03f, 0.1f, hangOff);
    rider.maxHipRotOffset = math::lerp(3, 10, hangOff);
    rider.maxKneeOffset = math::lerp(0.08f, 0.25f, hangOff);
    rider.normalCounterLeanAngle = math::lerp(16, 0, hangOff);
    // Must be the curl that RiderPosture reckoned with, because the arms' reach to the grips was
    // worked out for a chest bent by that much.
    rider.spineTipOffset = RiderPosture::kChestCurl;
    // Leaves 6 degrees beyond the chest's pitch in the fast posture. The floor of 58 holds up to a
    // pitch of 42; at 50 the limit becomes 66.
    rider.maxChestForwardAngle = math::max(58, posture.fast.pitch + RiderPosture::kChestCurl + 6);
    rider.curvaPeitoParaFrente = 7;
    rider.reverseStepHeight = 0.09f;
    rider.reverseStepDistance = 0.14f;
    rider.reverseStepSpeed = 7;
    rider.wheelieChestForwardAngle = 16;
    rider.wheeliePullBackSpineAngle = 6;
    rider.wheelieBaseLeanAngle = 5;
    rider.wheelieCounterLeanAngle = 22;
    rider.wheelieHipSideOffset = 0.04f;
    rider.popBackOffset = -0.08f;
    rider.popLiftOffset = 0.03f;
    rider.popSideAngle = 24;
    rider.puxadaNaCurvaAngulo = 18;
}

} // namespace

// The bike's BikeModel reference must already be set and its model must contain the handlebar
// node, since the hand markers hang from it. `size.id` must have a tuning, or bikeTuning() throws.
void addRiderRig(BrivoBikeController& bike, const BikeDimensions& size) {
    const Ref<Transform> model = bike.bikeReferences.BikeModel;
    const Ref<Transform> root = marker("Rider", model.get());
    const auto skeleton = makeAsset<HumanSkeleton>("rider", HumanShape::standard());
    skeleton->createBones(*root);
    const Ref<Animator> animator = root->add<Animator>();
    animator->setSkeleton(skeleton);
    const RiderPosture posture(size);
    // Needs the skeleton set on the animator first, as the pose is worked out on the real bones
    // through its poser.
    animator->setRestPose(seatedPose(animator->poser(), posture));
    root->add<ConstraintRig>();

    BikerAnimationController& rider = *root->add<BikerAnimationController>();
    rider.bikeController = &bike;
    // The cast assigns only the part of the controller that holds the sources, and the next one
    // only the rig targets; its other fields stay untouched.
    static_cast<RiderPoseSources&>(rider) =
        addPoseSources(posture, root.get(), model->findDeep(bikeNode::kHandlebar).get());
    static_cast<RiderRigTargets&>(rider) = addRigTargets(posture, root.get());
    addConstraints(*animator, rider);
    tuneRider(rider, posture, bikeTuning(size.id).hangOff);

    bike.bikeReferences.BikerAnimationTargets = root->add<BikerAnimationTargets>();
    // Copies the references, not the markers, so both components point at the same transforms.
    static_cast<RiderPoseSources&>(*bike.bikeReferences.BikerAnimationTargets) = rider;
}

} // namespace content
