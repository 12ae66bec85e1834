#pragma once

#include "engine/animation/constraints/PoseConstraint.h"
#include "engine/math/Quat.h"

namespace engine {

/// Gives a bone the world rotation of a target.
class RotationConstraint : public PoseConstraint {
public:
    Ref<Transform> bone;
    Ref<Transform> target;
    /// The bone's rotation in the target's axes.
    Quat rotationOffset = Quat::identity();

    void apply(float amount) override;
};

} // namespace engine
