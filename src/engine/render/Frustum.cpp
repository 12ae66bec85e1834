#include "engine/render/Frustum.h"

#include <algorithm>

namespace engine {

Frustum::Frustum(const Mat4& viewProjection) {
    const Vec4 w = viewProjection.row(3);
    for (int axis = 0; axis < 3; ++axis) {
        m_planes[2 * axis] = w + viewProjection.row(axis);
        m_planes[2 * axis + 1] = w + viewProjection.row(axis) * -1;
    }
}

Frustum::Overlap Frustum::overlap(const Bounds& bounds) const {
    Overlap result = Overlap::Inside;
    for (const Vec4& plane : m_planes) {
        const float height = dot(plane.xyz(), bounds.center) + plane.w;
        const float reach = dot(absEach(plane.xyz()), bounds.extents);
        if (height < -reach) return Overlap::Outside;
        if (height < reach) result = Overlap::Partly;
    }
    return result;
}

bool Frustum::reachesInto(const Bounds& bounds, float margin) const {
    for (const Vec4& plane : m_planes) {
        const float height = dot(plane.xyz(), bounds.center) + plane.w;
        const float reach = dot(absEach(plane.xyz()), bounds.extents);
        // The planes are not of unit length: the margin is scaled as the heights are. A box of no number reaches
        // nowhere.
        if (!(height + reach >= margin * plane.xyz().length())) return false;
    }
    return true;
}

bool Frustum::touchesSwept(const Bounds& bounds, Vec3 sweep) const {
    for (const Vec4& plane : m_planes) {
        const float height = dot(plane.xyz(), bounds.center) + plane.w;
        const float reach = dot(absEach(plane.xyz()), bounds.extents);
        // Out of the half-space at both ends of the sweep is out all along it.
        if (height + std::max(dot(plane.xyz(), sweep), 0.0f) < -reach) return false;
    }
    return true;
}

} // namespace engine
