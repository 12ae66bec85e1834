#pragma once
// The ragdoll bodies that the kits' characters share: boxes on the bones and a ball for the head.
#include "engine/animation/HumanBone.h"
#include "engine/core/Ref.h"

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

/// Box bodies on the segments' bones and a ball of `headRadius` on the head, jointed to the body each hangs from,
/// kinematic until the fall. The segments list the root first and each parent before its children.
std::vector<Ref<RigidBody>> addBoneBodies(const Animator& animator, std::span<const BoneSegment> segments,
                                          float headRadius);

} // namespace content::kits
