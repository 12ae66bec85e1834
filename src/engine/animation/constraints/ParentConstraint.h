#pragma once

#include "engine/animation/constraints/PoseConstraint.h"
#include "engine/math/Quat.h"

namespace engine {

/// Carries a bone along with a target, as if it were the target's child.
class ParentConstraint : public PoseConstraint {
public:
    Ref<Transform> bone;
    Ref<Transform> target;
    /// The bone's pose in the target's axes.
    Vec3 positionOffset{};
    Quat rotationOffset = Quat::identity();

    void apply(float amount) override;
};

} // namespace engine
