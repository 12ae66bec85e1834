#pragma once

#include "engine/Prelude.h"

#include <algorithm>
#include <span>
#include <vector>

namespace content::town {

// The plan is drawn from above: a Vec2 holds the world's x and z. Heading 0 is +z, 90 is +x.

inline Vec2 planar(Vec3 point) {
    return {point.x, point.z};
}
inline Vec3 raised(Vec2 point, float height) {
    return {point.x, height, point.y};
}
inline Vec2 rightOf(Vec2 direction) {
    return {direction.y, -direction.x};
}
/// Positive when `to` points to the right of `from`.
inline float turnToRight(Vec2 from, Vec2 to) {
    return dot(rightOf(from), to);
}
Vec2 directionOf(float heading);
float headingOf(Vec2 direction);

/// 0 at `from`, 1 at `to`, eased at both ends; `from` may be the larger.
inline float easeBetween(float from, float to, float value) {
    const float share = std::clamp((value - from) / (to - from), 0.f, 1.f);
    return share * share * (3 - 2 * share);
}
/// How far along a..b its nearest point to `point` lies, in 0..1.
float shareAlong(Vec2 point, Vec2 a, Vec2 b);
/// How far from `a`, in units of `aDirection`, two lines meet. They must not be parallel.
float lineCrossing(Vec2 a, Vec2 aDirection, Vec2 b, Vec2 bDirection);
/// The point `share` of the way along a smooth bend from `a` to `b` that is tangent to both directions of travel.
Vec2 bendBetween(Vec2 a, Vec2 aDirection, Vec2 b, Vec2 bDirection, float share);
/// Smooth noise in -1..1 whose features are one unit wide.
float landNoise(Vec2 point);

/// A position on the ground and the way it faces.
struct Placement {
    Vec3 position;
    float heading = 0;

    /// The world position of a point given as x to the right, y up and z ahead.
    Vec3 toWorld(Vec3 local) const;
    Placement at(Vec3 local, float turn = 0) const { return {toWorld(local), heading + turn}; }
};

/// A rectangle seen from above, whose front side faces `forward`.
struct Footprint {
    Vec2 centre;
    Vec2 forward{0, 1};
    float width = 0;
    float depth = 0;

    Vec2 toWorld(float right, float ahead) const { return centre + rightOf(forward) * right + forward * ahead; }
    /// 0 inside.
    float distanceTo(Vec2 point) const;
    float radius() const { return Vec2{width, depth}.length() / 2; }
    Footprint grown(float margin) const { return {centre, forward, width + 2 * margin, depth + 2 * margin}; }
};

/// A line of points measured by distance from its start.
class Polyline {
public:
    struct Nearest {
        float along = 0;
        float distance = 0;
    };

    explicit Polyline(std::vector<Vec2> points);
    /// Rounds each corner with an arc of about `radius`, less where the legs are short.
    static Polyline rounded(std::span<const Vec2> corners, float radius);

    float length() const { return m_along.back(); }
    Vec2 pointAt(float along) const;
    Vec2 directionAt(float along) const;
    Nearest nearest(Vec2 point) const;
    const std::vector<Vec2>& points() const { return m_points; }

private:
    /// A run of segments, and the box round them: most of a long line is far from any one point.
    struct Run {
        size_t first = 0, end = 0; ///< The segments' end points, by index.
        Vec2 low, high;
    };

    std::vector<Vec2> m_points;
    std::vector<float> m_along;
    std::vector<Run> m_runs;
};

} // namespace content::town
