/*
 * Intersects rays with planes and boxes, and fits a new axis-aligned box around a transformed one.
 */
#include "engine/math/Shapes.h"

namespace engine {

std::optional<float> Plane::raycast(const Ray& ray) const {
    const float approach = dot(ray.direction, normal);
    // A parallel ray counts as a miss, even inside the plane, and would divide by zero below.
    if (approach == 0) return {};
    const float distance = -signedDistance(ray.origin) / approach;
    return distance > 0 ? std::optional(distance) : std::nullopt;
}

std::optional<float> Bounds::raycast(const Ray& ray) const {
    float enter = -math::kInfinity, leave = math::kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float toCenter = center[axis] - ray.origin[axis];
        if (ray.direction[axis] == 0) {
            // A ray parallel to this pair of faces misses unless it starts between them.
            if (math::abs(toCenter) > extents[axis]) return {};
            continue;
        }
        const float middle = toCenter / ray.direction[axis];
        const float half = math::abs(extents[axis] / ray.direction[axis]);
        // The ray is inside the box only where all three axis intervals overlap: 2..6 and 4..9
        // leave 4..6.
        enter = math::max(enter, middle - half);
        leave = math::min(leave, middle + half);
    }
    return enter <= leave && leave >= 0 ? std::optional(enter) : std::nullopt;
}

Bounds Bounds::transformed(const Mat4& matrix) const {
    Vec3 reach;
    for (int axis = 0; axis < 3; ++axis) reach += absEach(matrix.columns[axis].xyz()) * extents[axis];
    // The constructor halves the size, so the reach is doubled.
    return {matrix.transformPoint(center), reach * 2};
}

} // namespace engine
