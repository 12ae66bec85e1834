#pragma once

#include "engine/animation/constraints/PoseConstraint.h"
#include "engine/math/Quat.h"

namespace engine {

/// Keeps the end of an arm or a leg on a target.
class TwoBoneConstraint : public PoseConstraint {
public:
    Ref<Transform> upper;
    Ref<Transform> lower;
    Ref<Transform> end;
    Ref<Transform> target;
    /// Optional: where the elbow or knee aims.
    Ref<Transform> hint;
    float hintWeight = 1;
    /// How far `end` also takes the target's rotation.
    float rotationWeight = 1;
    /// The rotation of `end` in the target's axes.
    Quat rotationOffset = Quat::identity();

    /// Takes `lower` and `upper` from the two parents of `endBone`.
    void setChainEndingAt(Transform& endBone);

    void apply(float amount) override;
};

} // namespace engine
