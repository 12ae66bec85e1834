/*
 * Plane geometry for the town's plan: headings, bends, smooth noise, oriented rectangles and
 * polylines. Headings are in degrees, with 0 along +y and 90 along +x. A polyline stores the
 * distance from its start to each point, which turns a distance into a position and back, and
 * boxes round short runs of segments, which spare the nearest-point search most of its work on
 * long lines.
 */
#include "content/town/plan/Planar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace content::town {
namespace {

/// Arcs get a point about this often, in metres.
constexpr float kArcStep = 2;

// Negative coordinates wrap to large unsigned numbers, which is well defined. The low 16 bits, 0
// to 65535, are scaled to -1 to 1, both included.
float latticeValue(int x, int y) {
    uint32_t hash = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    hash = (hash ^ (hash >> 13)) * 1274126177u;
    return static_cast<float>((hash ^ (hash >> 16)) & 0xffff) / 32767.5f - 1;
}

Vec2 quadratic(Vec2 a, Vec2 control, Vec2 b, float share) {
    return lerp(lerp(a, control, share), lerp(control, b, share), share);
}

} // namespace

Vec2 directionOf(float heading) {
    return {std::sin(heading * math::kDegToRad), std::cos(heading * math::kDegToRad)};
}

// The arguments of atan2 are swapped because headings start at +y. Direction (-1, 0) gives -90,
// returned as 270.
float headingOf(Vec2 direction) {
    const float heading = std::atan2(direction.x, direction.y) * math::kRadToDeg;
    return heading < 0 ? heading + 360 : heading;
}

// Clamped to the segment: from (0, 0) to (10, 0), point (4, 3) gives 0.4 and (-5, 0) gives 0. The
// tiny divisor makes a segment without length give 0 instead of dividing by zero.
float shareAlong(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 span = b - a;
    return std::clamp(dot(point - a, span) / std::max(dot(span, span), 1e-9f), 0.f, 1.f);
}

// How far to go from a along its direction to meet the line through b; negative means behind a.
// Parallel lines divide by zero, so the caller rules them out first.
float lineCrossing(Vec2 a, Vec2 aDirection, Vec2 b, Vec2 bDirection) {
    return turnToRight(bDirection, b - a) / turnToRight(bDirection, aDirection);
}

Vec2 bendBetween(Vec2 a, Vec2 aDirection, Vec2 b, Vec2 bDirection, float share) {
    constexpr float kNearlyStraight = 0.5f;
    if (std::abs(turnToRight(aDirection, bDirection)) > kNearlyStraight) {
        const float reach = lineCrossing(a, aDirection, b, bDirection);
        // The crossing must lie ahead of a and behind b, or the curve would leave or arrive
        // backwards. From (0, 0) heading +y to (10, 10) heading +x, the values are 10 and -10, and
        // the control point is (0, 10).
        if (reach > 0 && lineCrossing(b, bDirection, a, aDirection) < 0) {
            return quadratic(a, a + aDirection * reach, b, share);
        }
    }
    // The tangents meet far away or not at all, so the bend is an S.
    const float handle = distance(a, b) / 3;
    const Vec2 first = a + aDirection * handle;
    const Vec2 second = b - bDirection * handle;
    // Blending two quadratics that share their middle points gives a cubic curve, which leaves a
    // and reaches b along the given directions.
    return lerp(quadratic(a, first, second, share), quadratic(first, second, b, share), share);
}

// Blends the values at the four corners of the unit square round the point. Neighbouring squares
// share corners, so the noise has no jumps; dividing the point by 30 first spreads it over 30 m
// squares.
float landNoise(Vec2 point) {
    const int x = static_cast<int>(std::floor(point.x));
    const int y = static_cast<int>(std::floor(point.y));
    const float across = easeBetween(0, 1, point.x - static_cast<float>(x));
    const float up = easeBetween(0, 1, point.y - static_cast<float>(y));
    return std::lerp(std::lerp(latticeValue(x, y), latticeValue(x + 1, y), across),
                     std::lerp(latticeValue(x, y + 1), latticeValue(x + 1, y + 1), across), up);
}

Vec3 Placement::toWorld(Vec3 local) const {
    const Vec2 forward = directionOf(heading);
    return position + raised(rightOf(forward) * local.x + forward * local.z, local.y);
}

// Zero inside. For an area 10 wide and 20 deep, a point 8 to the right and 14 ahead of the centre
// is 3 and 4 outside, so 5 away.
float Footprint::distanceTo(Vec2 point) const {
    const Vec2 offset = point - centre;
    return Vec2{std::max(std::abs(turnToRight(forward, offset)) - width / 2, 0.f),
                std::max(std::abs(dot(forward, offset)) - depth / 2, 0.f)}
        .length();
}

Polyline::Polyline(std::vector<Vec2> points) : m_points(std::move(points)), m_along{0} {
    for (size_t i = 1; i < m_points.size(); ++i) {
        m_along.push_back(m_along.back() + distance(m_points[i - 1], m_points[i]));
    }
    constexpr size_t kRunLength = 8;
    // Wider than the segments by more than a point found on one can stray from it by rounding, some micrometres.
    const Vec2 margin{0.05f, 0.05f};
    // Segment i joins points i - 1 and i, so a box starts with the point before its run. Twenty
    // points give runs of 8, 8 and 3 segments.
    for (size_t first = 1; first < m_points.size(); first += kRunLength) {
        Run& run = m_runs.emplace_back(
            Run{first, std::min(first + kRunLength, m_points.size()), m_points[first - 1], m_points[first - 1]});
        for (size_t i = first; i < run.end; ++i) {
            run.low = minEach(run.low, m_points[i]);
            run.high = maxEach(run.high, m_points[i]);
        }
        run.low -= margin;
        run.high += margin;
    }
}

Polyline Polyline::rounded(std::span<const Vec2> corners, float radius) {
    std::vector<Vec2> points{corners.front()};
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        const Vec2 in = corners[i] - corners[i - 1];
        const Vec2 out = corners[i + 1] - corners[i];
        const Vec2 inward = in.normalized();
        const Vec2 outward = out.normalized();
        // The tangent of half the turn; times the radius, it is how far before the corner an arc
        // would start. A right angle with radius 10 gives a leg of 11 m and 11 steps. The cap of
        // 0.49 keeps the bends at both ends of a side from overlapping.
        const float halfTangent = std::abs(turnToRight(inward, outward)) / (1 + dot(inward, outward));
        const float leg = std::min({radius * halfTangent + 1, in.length() * 0.49f, out.length() * 0.49f});
        const int steps = std::max(2, static_cast<int>(2 * leg / kArcStep));
        for (int step = 0; step <= steps; ++step) {
            points.push_back(quadratic(corners[i] - inward * leg, corners[i], corners[i] + outward * leg,
                                       static_cast<float>(step) / static_cast<float>(steps)));
        }
    }
    points.push_back(corners.back());
    return Polyline(std::move(points));
}

Vec2 Polyline::pointAt(float along) const {
    const auto after = std::upper_bound(m_along.begin() + 1, m_along.end() - 1, along);
    const auto i = static_cast<size_t>(after - m_along.begin());
    const float share = (along - m_along[i - 1]) / (m_along[i] - m_along[i - 1]);
    return m_points[i - 1] + (m_points[i] - m_points[i - 1]) * share;
}

Vec2 Polyline::directionAt(float along) const {
    return (pointAt(along + kArcStep) - pointAt(along - kArcStep)).normalized();
}

Polyline::Nearest Polyline::nearest(Vec2 point) const {
    // The first of the nearest segments, as a walk along the whole line finds it: the run nearest the point first,
    // so that the others are mostly passed over by their boxes, and an equal gap goes to the earlier segment.
    Nearest best{0, std::numeric_limits<float>::max()};
    size_t bestSegment = 0;
    const auto boxGap = [&](const Run& run) {
        return maxEach(maxEach(run.low - point, point - run.high), Vec2{}).lengthSquared();
    };
    const auto walk = [&](const Run& run) {
        for (size_t i = run.first; i < run.end; ++i) {
            const float share = shareAlong(point, m_points[i - 1], m_points[i]);
            const float gap = distance(point, lerp(m_points[i - 1], m_points[i], share));
            if (gap < best.distance || (gap == best.distance && i < bestSegment)) {
                best = {std::lerp(m_along[i - 1], m_along[i], share), gap};
                bestSegment = i;
            }
        }
    };
    if (m_runs.empty()) return best;
    const auto nearestRun = std::ranges::min_element(m_runs, {}, boxGap);
    walk(*nearestRun);
    for (const Run& run : m_runs) {
        // Equal gaps must be walked too, since an earlier segment at the same distance wins. The
        // box gap is squared, so the best distance is as well.
        if (&run != &*nearestRun && boxGap(run) <= best.distance * best.distance) walk(run);
    }
    return best;
}

} // namespace content::town
