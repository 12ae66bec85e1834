#pragma once

#include "engine/animation/constraints/PoseConstraint.h"
#include "engine/math/Vec.h"

namespace engine {

/// Points a bone at a target by the shortest turn.
class AimConstraint : public PoseConstraint {
public:
    Ref<Transform> bone;
    Ref<Transform> target;
    /// The direction that points, in the bone's axes.
    Vec3 aimAxis{0, 0, 1};
    /// Degrees that the bone may turn away from its animated pose.
    float widestTurn = 180;

    void apply(float amount) override;
};

} // namespace engine
