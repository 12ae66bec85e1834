/*
 * Turns the input of a query into a path in Bullet's types, or into nothing when it gives no
 * usable path, and turns a hit on a shape back into the engine's types.
 */
#include "engine/physics/detail/Hits.h"

#include "engine/physics/detail/Body.h"
#include "engine/physics/detail/Convert.h"

namespace engine::physics {
namespace {

/// Stands in for "unlimited": far beyond any world, and small enough to compute with.
constexpr btScalar kLongestPath = 1e6;

} // namespace

std::optional<Path> makePath(Vec3 origin, Vec3 direction, float maxDistance) {
    // The negated comparison rejects a NaN distance too, while infinity passes and is cut to
    // kLongestPath below.
    if (!origin.isFinite() || !direction.isFinite() || direction == Vec3::zero() || !(maxDistance >= 0)) return {};
    return Path{toBullet(origin), toBullet(direction).normalized(), std::min<btScalar>(maxDistance, kLongestPath)};
}

RayHit describe(const SurfaceHit& hit, const Shape& shape) {
    return {.point = toEngine(hit.point),
            .normal = toEngine(hit.normal),
            .distance = float(hit.distance),
            .collider = shape.owner,
            .body = shape.body ? shape.body->owner() : nullptr,
            .triangle = hit.triangle};
}

} // namespace engine::physics
