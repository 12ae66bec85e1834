#pragma once

#include "engine/math/Shapes.h"

#include <array>

namespace engine {

/// The volume that a view sees, as six planes facing inwards.
class Frustum {
public:
    enum class Overlap : uint8_t { Outside, Partly, Inside };

    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    bool touches(const Bounds& bounds) const { return overlap(bounds) != Overlap::Outside; }
    Overlap overlap(const Bounds& bounds) const;
    /// Whether some of the box lies `margin` metres or more inside every plane: then any box holding it touches,
    /// whatever the rounding of either.
    bool reachesInto(const Bounds& bounds, float margin) const;
    /// Whether the box, swept along `sweep`, may reach in: what the sun shining along it casts onto the volume.
    bool touchesSwept(const Bounds& bounds, Vec3 sweep) const;

private:
    std::array<Vec4, 6> m_planes;
};

} // namespace engine
