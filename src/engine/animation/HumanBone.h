#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

/// The bones of a humanoid. Parents come before their children, and the right side repeats the order of the left.
enum class HumanBone : std::uint8_t {
    // clang-format off
    Hips, Spine, Chest, UpperChest, Neck, Head, Jaw,

    LeftEye,
    LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
    LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
    LeftThumbProximal, LeftThumbIntermediate, LeftThumbDistal,
    LeftIndexProximal, LeftIndexIntermediate, LeftIndexDistal,
    LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal,
    LeftRingProximal, LeftRingIntermediate, LeftRingDistal,
    LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal,

    RightEye,
    RightUpperLeg, RightLowerLeg, RightFoot, RightToes,
    RightShoulder, RightUpperArm, RightLowerArm, RightHand,
    RightThumbProximal, RightThumbIntermediate, RightThumbDistal,
    RightIndexProximal, RightIndexIntermediate, RightIndexDistal,
    RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal,
    RightRingProximal, RightRingIntermediate, RightRingDistal,
    RightLittleProximal, RightLittleIntermediate, RightLittleDistal,
    // clang-format on
};

inline constexpr int kHumanBoneCount = 55;
inline constexpr int kCentreBoneCount = 7;
inline constexpr int kBonesPerSide = 24;

constexpr int indexOf(HumanBone bone) {
    return static_cast<int>(bone);
}
constexpr HumanBone humanBone(int index) {
    return static_cast<HumanBone>(index);
}

/// The bone `steps` places further in the list: down a limb or a finger, or on to the next finger.
constexpr HumanBone operator+(HumanBone bone, int steps) {
    return humanBone(indexOf(bone) + steps);
}

constexpr bool isCentre(HumanBone bone) {
    return bone < HumanBone::LeftEye;
}
constexpr bool isRight(HumanBone bone) {
    return bone >= HumanBone::RightEye;
}

/// The same bone on the other side; a centre bone is its own opposite.
constexpr HumanBone opposite(HumanBone bone) {
    if (isCentre(bone)) return bone;
    return bone + (isRight(bone) ? -kBonesPerSide : kBonesPerSide);
}

/// `leftBone` for side 0, its opposite for side 1.
constexpr HumanBone onSide(HumanBone leftBone, int side) {
    return side == 0 ? leftBone : opposite(leftBone);
}

/// Joint 0..2 of finger 0..4 (thumb first) on side 0 (left) or 1 (right).
constexpr HumanBone fingerBone(int side, int finger, int joint) {
    return onSide(HumanBone::LeftThumbProximal + (finger * 3 + joint), side);
}

/// The hips, having no parent bone, answer themselves.
HumanBone parentOf(HumanBone bone);

/// The enumerator's spelling, which is also the name of the bone's scene object.
std::string_view nameOf(HumanBone bone);

/// The four chains that inverse kinematics can place.
enum class Limb : std::uint8_t { LeftHand, RightHand, LeftFoot, RightFoot };

inline constexpr int kLimbCount = 4;
inline constexpr std::array<Limb, kLimbCount> kLimbs{Limb::LeftHand, Limb::RightHand, Limb::LeftFoot, Limb::RightFoot};

constexpr int indexOf(Limb limb) {
    return static_cast<int>(limb);
}
constexpr bool isArm(Limb limb) {
    return limb <= Limb::RightHand;
}

/// The upper arm or thigh; the lower bone and the hand or foot follow it at +1 and +2.
constexpr HumanBone upperBoneOf(Limb limb) {
    return onSide(isArm(limb) ? HumanBone::LeftUpperArm : HumanBone::LeftUpperLeg, indexOf(limb) % 2);
}
constexpr HumanBone endBoneOf(Limb limb) {
    return upperBoneOf(limb) + 2;
}

} // namespace engine
