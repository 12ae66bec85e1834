/*
 * Keeps boxes aligned to the axes while they are grown, scaled, turned or swept, and tests them
 * against each other. Whatever resizes a box goes through its centre and half size and rebuilds
 * the corners with around(). The tests compare corners directly, and boxes that only touch count
 * as overlapping.
 */
#pragma once

#include <LinearMath/btTransform.h>

namespace engine::physics {

/// An axis-aligned box, by its two extreme corners.
struct Aabb {
    // A default box holds the origin, so include() on it never lets go of that point.
    btVector3 min{0, 0, 0};
    btVector3 max{0, 0, 0};

    static Aabb around(const btVector3& centre, const btVector3& halfSize) {
        return {centre - halfSize, centre + halfSize};
    }

    btVector3 centre() const { return (min + max) * 0.5; }
    btVector3 halfSize() const { return (max - min) * 0.5; }

    void include(const btVector3& point) {
        min.setMin(point);
        max.setMax(point);
    }

    Aabb grown(btScalar margin) const { return around(centre(), halfSize() + btVector3(margin, margin, margin)); }
    Aabb scaled(const btVector3& scale) const { return around(centre() * scale, halfSize() * scale.absolute()); }
    Aabb placed(const btTransform& pose) const {
        // The basis's absolute entries give the box around the turned box: half size (1, 1, 1)
        // turned 45° about y becomes about (1.41, 1, 1.41).
        return around(pose * centre(), pose.getBasis().absolute() * halfSize());
    }

    /// The space that the box passes through on its way along `motion`.
    Aabb swept(const btVector3& motion) const {
        Aabb result = *this;
        result.include(min + motion);
        result.include(max + motion);
        return result;
    }

    bool contains(const Aabb& other) const {
        return min.x() <= other.min.x() && other.max.x() <= max.x() && min.y() <= other.min.y() &&
               other.max.y() <= max.y() && min.z() <= other.min.z() && other.max.z() <= max.z();
    }

    bool overlaps(const Aabb& other) const {
        return min.x() <= other.max.x() && max.x() >= other.min.x() && min.y() <= other.max.y() &&
               max.y() >= other.min.y() && min.z() <= other.max.z() && max.z() >= other.min.z();
    }
};

} // namespace engine::physics
