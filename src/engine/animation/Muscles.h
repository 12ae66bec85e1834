#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/math/Quat.h"

#include <span>
#include <string_view>

/// A muscle is one way a joint can turn, scaled so that -1 and +1 are its natural limits: for "Left Arm Down-Up", -1 is
/// down and +1 up. Every bone but the hips has three (two swings, then the twist), and values past the limits carry on
/// turning, so that any rotation survives being read as muscles and written back. Both sides use the same signs.
///
/// With every muscle at 0 the trunk is upright and the limbs and fingers are half bent; "Stretch" and "Stretched" at +1
/// straighten them.
namespace engine {

inline constexpr int kMusclesPerBone = 3;
inline constexpr int kMuscleCount = (kHumanBoneCount - 1) * kMusclesPerBone;

/// Index of the first of a bone's three muscles. Not for the hips.
constexpr int firstMuscleOf(HumanBone bone) {
    return (indexOf(bone) - 1) * kMusclesPerBone;
}
constexpr HumanBone boneOfMuscle(int muscle) {
    return humanBone(muscle / kMusclesPerBone + 1);
}

std::string_view muscleName(int muscle);

/// -1 for an unknown name.
int findMuscle(std::string_view name);

/// How a bone is turned against its parent, away from the T pose, about the axes the model has in that pose.
Quat jointRotation(HumanBone bone, std::span<const float, kMusclesPerBone> muscles);

/// The inverse of `jointRotation`.
std::array<float, kMusclesPerBone> jointMuscles(HumanBone bone, const Quat& rotation);

/// The way a bone points in the T pose: arms out with the palms down, legs down, spine up.
Vec3 tPoseDirection(HumanBone bone);

} // namespace engine
