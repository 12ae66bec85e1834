#pragma once
// The ragdoll bodies that the kits' characters share: boxes on the bones and a ball for the head.
#include "engine/animation/HumanBone.h"
#include "engine/core/Ref.h"

#include <array>
#include <span>
#include <vector>

namespace engine {
class Animator;
class RigidBody;
} // namespace engine

namespace content::kits {

using engine::Animator;
using engine::HumanBone;
using engine::Ref;
using engine::RigidBody;

/// One bone's box, spanning to `towards`, jointed to the body of `parent` (itself for the root).
struct BoneSegment {
    HumanBone bone;
    HumanBone towards;
    float thickness;
    float kilograms;
    HumanBone parent;
};

/// A person's ten segments, hips first: the kits' bodies differ only in the hips' and chest's boxes.
constexpr std::array<BoneSegment, 10> personSegments(float hipsThickness, float chestThickness, float chestKilograms) {
    return {{
        {HumanBone::Hips, HumanBone::Spine, hipsThickness, 12, HumanBone::Hips},
        {HumanBone::Chest, HumanBone::Neck, chestThickness, chestKilograms, HumanBone::Hips},
        {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, 0.15f, 8, HumanBone::Hips},
        {HumanBone::LeftLowerLeg, HumanBone::LeftFoot, 0.12f, 5, HumanBone::LeftUpperLeg},
        {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, 0.15f, 8, HumanBone::Hips},
        {HumanBone::RightLowerLeg, HumanBone::RightFoot, 0.12f, 5, HumanBone::RightUpperLeg},
        {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, 0.1f, 2.5f, HumanBone::Chest},
        {HumanBone::LeftLowerArm, HumanBone::LeftHand, 0.085f, 1.8f, HumanBone::LeftUpperArm},
        {HumanBone::RightUpperArm, HumanBone::RightLowerArm, 0.1f, 2.5f, HumanBone::Chest},
        {HumanBone::RightLowerArm, HumanBone::RightHand, 0.085f, 1.8f, HumanBone::RightUpperArm},
    }};
}

/// Box bodies on the segments' bones and a ball of `headRadius` on the head, jointed to the body each hangs from,
/// kinematic until the fall. The segments list the root first and each parent before its children.
std::vector<Ref<RigidBody>> addBoneBodies(const Animator& animator, std::span<const BoneSegment> segments,
                                          float headRadius);

} // namespace content::kits
