/*
 * Builds the standard poses and bone masks, and mirrors and blends poses. A pose is a body
 * position and rotation for the hips plus an equal run of muscle values for each other bone, which
 * is why the loops over muscles start at bone 1. The block for the left side is followed directly
 * by that for the right, and copying and mirroring depend on this.
 */
#include "engine/animation/HumanPose.h"

#include <algorithm>

namespace engine {
namespace {

HumanPose makeTPose() {
    HumanPose pose;
    // The T pose is no turn at all on each joint, which need not mean muscle values of 0.
    for (int bone = 1; bone < kHumanBoneCount; ++bone) pose.setJoint(humanBone(bone), Quat::identity());
    return pose;
}

HumanPose makeAtEase() {
    using enum HumanBone;
    constexpr float kLooseFinger = 0.55f;
    HumanPose pose = makeTPose();
    pose.setJoint(LeftUpperArm, Quat::euler(0, 0, 78));
    pose.setJoint(LeftLowerArm, Quat::euler(0, 15, 0));
    pose.setJoint(LeftUpperLeg, Quat::euler(-3, 0, 0));
    pose.setJoint(LeftLowerLeg, Quat::euler(6, 0, 0));
    pose.setJoint(LeftFoot, Quat::euler(-3, 0, 0));
    // Only the first muscle of each finger joint is changed; the other two keep their T-pose
    // values.
    for (int bone = indexOf(LeftThumbProximal); bone <= indexOf(LeftLittleDistal); ++bone)
        pose.muscles[firstMuscleOf(humanBone(bone))] = kLooseFinger;
    // Muscles have the same sense on both sides, so a plain copy of the left block makes the pose
    // symmetrical.
    std::copy_n(&pose.muscles[firstMuscleOf(LeftEye)], kBonesPerSide * kMusclesPerBone,
                &pose.muscles[firstMuscleOf(RightEye)]);
    return pose;
}

void blendBody(HumanPose& pose, const HumanPose& other, float weight) {
    pose.bodyPosition = lerp(pose.bodyPosition, other.bodyPosition, weight);
    pose.bodyRotation = slerp(pose.bodyRotation, other.bodyRotation, weight);
}

} // namespace

BodyMask BodyMask::from(HumanBone root) {
    BodyMask mask;
    mask.m_bones.set(indexOf(root));
    // One pass is enough because parents come before their children. From LeftHand, it adds the 15
    // finger bones after it; RightEye stays out, since its parent Head is not in the set.
    for (int bone = indexOf(root) + 1; bone < kHumanBoneCount; ++bone)
        mask.m_bones[bone] = mask.has(parentOf(humanBone(bone)));
    return mask;
}

BodyMask BodyMask::operator|(const BodyMask& other) const {
    BodyMask both;
    both.m_bones = m_bones | other.m_bones;
    return both;
}

const HumanPose& HumanPose::tPose() {
    static const HumanPose pose = makeTPose();
    return pose;
}

const HumanPose& HumanPose::atEase() {
    static const HumanPose pose = makeAtEase();
    return pose;
}

void HumanPose::setJoint(HumanBone bone, const Quat& rotation) {
    std::ranges::copy(jointMuscles(bone, rotation), &muscles[firstMuscleOf(bone)]);
}

void HumanPose::mirror() {
    bodyPosition.x = -bodyPosition.x;
    // Reflecting across the plane x = 0 keeps the turn about x and reverses those about y and z.
    bodyRotation = {bodyRotation.x, -bodyRotation.y, -bodyRotation.z, bodyRotation.w};
    // On a centre bone the first muscle bends fore and aft; the other two go sideways.
    for (int bone = 1; bone < kCentreBoneCount; ++bone) {
        const int first = firstMuscleOf(humanBone(bone));
        muscles[first + 1] = -muscles[first + 1];
        muscles[first + 2] = -muscles[first + 2];
    }
    float* left = &muscles[firstMuscleOf(HumanBone::LeftEye)];
    float* right = &muscles[firstMuscleOf(HumanBone::RightEye)];
    // The left block ends where the right one begins, so `right` is both the end of the first
    // range and the start of the second. No signs change, unlike on the centre bones.
    std::swap_ranges(left, right, right);
}

void HumanPose::blendTowards(const HumanPose& other, float weight) {
    blendBody(*this, other, weight);
    for (int muscle = 0; muscle < kMuscleCount; ++muscle)
        muscles[muscle] += (other.muscles[muscle] - muscles[muscle]) * weight;
}

void HumanPose::blendTowards(const HumanPose& other, float weight, const BodyMask& mask) {
    // The body's position and rotation have no muscles, so the hips' place in the mask decides for
    // them.
    if (mask.has(HumanBone::Hips)) blendBody(*this, other, weight);
    // A bone's muscles are in or out together, so the mask is asked once a bone.
    for (int bone = 1; bone < kHumanBoneCount; ++bone) {
        if (!mask.has(humanBone(bone))) continue;
        for (int muscle = firstMuscleOf(humanBone(bone)), end = muscle + kMusclesPerBone; muscle < end; ++muscle)
            muscles[muscle] += (other.muscles[muscle] - muscles[muscle]) * weight;
    }
}

} // namespace engine
