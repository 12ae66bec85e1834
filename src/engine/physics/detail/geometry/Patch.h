#pragma once

#include "engine/physics/detail/geometry/ConvexShape.h"

namespace engine::physics {

struct PatchPoint {
    btVector3 position;  ///< on the obstacle's surface
    btScalar separation; ///< along the patch's normal; negative when sunk in
};

/// An area of contact with one normal, held by at most four points.
struct Patch {
    FixedList<PatchPoint, 4> points;
    btVector3 normal{0, 0, 0}; ///< from the obstacle towards the shape
    bool onFace = false;       ///< the obstacle is touched on a flat side, not on an edge or a curve

    /// Takes in the points of a patch with much the same normal.
    void absorb(const Patch& other);
};

/// Where `shape` touches `obstacle`, or comes within `margin` of it.
std::optional<Patch> findPatch(const ConvexShape& shape, const ConvexShape& obstacle, btScalar margin);

} // namespace engine::physics
