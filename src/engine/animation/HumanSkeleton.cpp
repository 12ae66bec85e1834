/*
 * Derives from one body's joint positions the constants that link muscles to bone rotations. The
 * constructor works from parent to child, storing each bone's offset, its T-pose rotation and the
 * inverse of its parent's. `localRotation` and `readLocalRotation` then use these to move between
 * joint turns about the model's axes and rotations in the parent's space. The hips stand apart
 * throughout: they have no muscles and carry the body's rotation instead.
 */
#include "engine/animation/HumanSkeleton.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using enum HumanBone;

HumanBone asLeft(HumanBone bone) {
    return isRight(bone) ? opposite(bone) : bone;
}

/// Limbs and fingers are turned to lie along the T pose, so that muscles mean the same however a body was modelled.
/// Each of these bones is followed by its child in the list.
bool isStraightened(HumanBone bone) {
    const HumanBone left = asLeft(bone);
    // Fingers come in threes, and the last joint has no child to aim at: offsets 0 and 1 from the
    // thumb's base pass, 2 does not, 3 starts the next finger.
    if (left >= LeftThumbProximal) return (indexOf(left) - indexOf(LeftThumbProximal)) % 3 != 2;
    return left == LeftUpperLeg || left == LeftLowerLeg || left == LeftUpperArm || left == LeftLowerArm;
}

void placeFinger(HumanShape& shape, int finger, const Vec3& fromWrist, float firstLength, float secondLength) {
    const HumanBone base = fingerBone(0, finger, 0);
    // The wrist must be placed before this runs. With the standard body the index finger's joints
    // land at x = -0.868, -0.911 and -0.937.
    shape[base] = shape[LeftHand] + fromWrist;
    shape[base + 1] = shape[base] + tPoseDirection(base) * firstLength;
    shape[base + 2] = shape[base + 1] + tPoseDirection(base) * secondLength;
}

} // namespace

HumanShape HumanShape::standard() {
    HumanShape shape;
    shape.humanScale = 1.1616f;
    shape[Hips] = {0, 0.98f, 0};
    shape[Spine] = {0, 1.09f, -0.005f};
    shape[Chest] = {0, 1.23f, -0.01f};
    shape[UpperChest] = {0, 1.38f, -0.015f};
    shape[Neck] = {0, 1.58f, -0.025f};
    shape[Head] = {0, 1.68f, -0.005f};
    shape[Jaw] = {0, 1.70f, 0.025f};
    shape[LeftEye] = {-0.033f, 1.775f, 0.08f};
    shape[LeftUpperLeg] = {-0.098f, 0.94f, 0};
    shape[LeftLowerLeg] = {-0.098f, 0.535f, 0};
    shape[LeftFoot] = {-0.098f, 0.143f, 0};
    shape[LeftToes] = {-0.098f, 0.035f, 0.14f};
    shape[LeftShoulder] = {-0.04f, 1.52f, -0.01f};
    shape[LeftUpperArm] = {-0.195f, 1.51f, -0.02f};
    shape[LeftLowerArm] = {-0.495f, 1.51f, -0.02f};
    shape[LeftHand] = {-0.77f, 1.51f, -0.02f};
    placeFinger(shape, 0, {-0.028f, -0.012f, 0.026f}, 0.043f, 0.034f);
    placeFinger(shape, 1, {-0.098f, 0, 0.032f}, 0.043f, 0.026f);
    placeFinger(shape, 2, {-0.101f, 0, 0.010f}, 0.047f, 0.029f);
    placeFinger(shape, 3, {-0.096f, 0, -0.011f}, 0.044f, 0.027f);
    placeFinger(shape, 4, {-0.088f, 0, -0.031f}, 0.034f, 0.021f);
    shape.mirrorLeftToRight();
    return shape;
}

void HumanShape::mirrorLeftToRight() {
    // The left bones form one block and the right bones follow in the same order, so a fixed step
    // finds the partner. Centre joints are left as they are.
    for (int left = indexOf(LeftEye); left < indexOf(RightEye); ++left)
        joints[left + kBonesPerSide] = {-joints[left].x, joints[left].y, joints[left].z};
}

HumanShape HumanShape::scaled(float factor) const {
    HumanShape result = *this;
    for (Vec3& joint : result.joints) joint = joint * factor;
    result.humanScale *= factor;
    return result;
}

HumanSkeleton::HumanSkeleton(std::string name, const HumanShape& shape) : m_shape(shape) {
    setName(std::move(name));
    m_offsets[0] = shape[Hips];
    m_tPose[0] = m_parentTPoseInverse[0] = Quat::identity();
    // Parents must come before their children in `HumanBone`, since each pass reads the T-pose
    // rotation stored for the parent.
    for (int index = 1; index < kHumanBoneCount; ++index) {
        const HumanBone bone = humanBone(index);
        const Quat parent = tPoseRotation(parentOf(bone));
        m_offsets[index] = shape[bone] - shape[parentOf(bone)];
        m_parentTPoseInverse[index] = parent.inverse();
        // The parent's turn already carries this bone along, so only the remaining swing is added.
        // For an arm modelled straight but 45 degrees down, the upper arm is swung up by 45 and
        // the forearm, now level, gets nothing more.
        if (isStraightened(bone))
            m_tPose[index] = Quat::fromTo(parent * (shape[bone + 1] - shape[bone]), tPoseDirection(bone)) * parent;
        else
            m_tPose[index] = asLeft(bone) == LeftFoot ? Quat::identity() : parent; // soles stay flat
    }
}

std::array<Transform*, kHumanBoneCount> HumanSkeleton::createBones(Transform& root) const {
    std::array<Transform*, kHumanBoneCount> bones{};
    for (int index = 0; index < kHumanBoneCount; ++index) {
        const HumanBone bone = humanBone(index);
        // Relies on the same parent-first order: a parent listed later would still be null here.
        Transform& parent = bone == Hips ? root : *bones[indexOf(parentOf(bone))];
        bones[index] = SceneObject::create(std::string(nameOf(bone)), &parent)->transform();
        bones[index]->setLocalPosition(offset(bone));
    }
    return bones;
}

Quat HumanSkeleton::localRotation(HumanBone bone, const HumanPose& pose) const {
    if (bone == Hips) return pose.bodyRotation;
    // Read from the right: turn the bone into the T pose, apply the joint's turn about the model's
    // axes, then express the result in the parent's space.
    return m_parentTPoseInverse[indexOf(bone)] * jointRotation(bone, pose.musclesOf(bone)) * tPoseRotation(bone);
}

// Solves the product in `localRotation` for its middle factor, so the two must be changed
// together.
void HumanSkeleton::readLocalRotation(HumanBone bone, const Quat& local, HumanPose& pose) const {
    if (bone == Hips)
        pose.bodyRotation = local;
    else
        pose.setJoint(bone, tPoseRotation(parentOf(bone)) * local * tPoseRotation(bone).inverse());
}

Vec3 HumanSkeleton::hipsPosition(const Vec3& bodyPosition) const {
    // Height is stored in hip heights and travel in human scales: on the standard body {0.5, 1, 0}
    // becomes {0.5808, 0.98, 0}.
    return {bodyPosition.x * humanScale(), bodyPosition.y * hipHeight(), bodyPosition.z * humanScale()};
}

Vec3 HumanSkeleton::bodyPosition(const Vec3& hipsPosition) const {
    return {hipsPosition.x / humanScale(), hipsPosition.y / hipHeight(), hipsPosition.z / humanScale()};
}

} // namespace engine
