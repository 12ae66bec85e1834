#pragma once

#include "engine/physics/Queries.h"
#include "engine/physics/detail/Shape.h"

namespace engine::physics {

/// Empty for a null direction, a negative distance, or anything not finite but the distance.
std::optional<Path> makePath(Vec3 origin, Vec3 direction, float maxDistance);

RayHit describe(const SurfaceHit& hit, const Shape& shape);

} // namespace engine::physics
