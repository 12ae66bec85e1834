/*
 * Builds a ready-made human body for tests: model, skeleton, bones, then the animator that drives
 * them.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "support/EngineTest.h"

inline Ref<Animator> makeBody(const HumanShape& shape = HumanShape::standard()) {
    const Ref<SceneObject> model = SceneObject::create("body");
    const auto skeleton = makeAsset<HumanSkeleton>("body", shape);
    skeleton->createBones(*model->transform());
    const Ref<Animator> animator = model->add<Animator>();
    // Comes after createBones: for an object without bones this throws.
    animator->setSkeleton(skeleton);
    return animator;
}

/// From a bone's joint to the next one down the limb.
inline Vec3 pointing(const Animator& body, HumanBone bone) {
    // Needs a bone whose next joint directly follows it in the enum.
    return (body.bone(bone + 1)->position() - body.bone(bone)->position()).normalized();
}
