#pragma once

#include "engine/physics/detail/geometry/ConvexShape.h"

namespace engine::physics {

/// How two convex shapes lie to each other.
struct Proximity {
    btScalar separation; ///< negative when they overlap
    btVector3 normal;    ///< from the obstacle towards the shape
    btVector3 point;     ///< on the obstacle's surface
};

/// Empty when the two are more than `margin` apart.
std::optional<Proximity> proximity(const ConvexShape& shape, const ConvexShape& obstacle, btScalar margin);

bool overlaps(const ConvexShape& shape, const ConvexShape& obstacle);

/// Moves `shape` along a unit direction until it touches `obstacle`. The back of a triangle stops nothing.
std::optional<SurfaceHit> sweep(const ConvexShape& shape, const btVector3& direction, btScalar length,
                                const ConvexShape& obstacle);

} // namespace engine::physics
