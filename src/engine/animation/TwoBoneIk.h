#pragma once

#include "engine/math/Vec.h"

namespace engine {

class Transform;

/// Where the end of a limb should go, in world space.
struct TwoBoneGoal {
    Vec3 position;
    /// The end moves this fraction of the way from where it is.
    float weight = 1;
    /// A point for the elbow or knee to aim at.
    Vec3 hint{};
    /// At 0 the limb keeps the plane it is bent in.
    float hintWeight = 0;
};

/// Turns `upper` and `lower` so that `end` reaches the goal, or points at it when it is too far. The local rotation of
/// `end` is left alone.
void solveTwoBone(Transform& upper, Transform& lower, const Transform& end, const TwoBoneGoal& goal);

} // namespace engine
