#include "content/kit/Curves.h"

#include "content/kit/Detail.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace content {

namespace {

constexpr float kTurn = 2.f * std::numbers::pi_v<float>;
/// Fewer sides than this and a round thing reads as a prism.
constexpr int kLeastRoundSides = 6;
/// In metres: a few millimetres of rounding on a part's edge are under a pixel from where a coarse part is seen.
constexpr float kWidestDroppedBevel = 0.012f;

thread_local float t_share = 1.f;

template <class Point> std::vector<Point> spline(const std::vector<Point>& points, int steps, Ends ends) {
    steps = CoarserCurves::steps(steps);
    const int count = static_cast<int>(points.size());
    if (count < 2) return points;
    const bool closed = ends == Ends::Closed;
    const auto at = [&](int i) -> Point {
        if (closed) return points[(i + count) % count];
        if (i < 0) return points[0] * 2.f - points[1];
        return i < count ? points[i] : points[count - 1] * 2.f - points[count - 2];
    };
    std::vector<Point> result;
    for (int span = 0; span < (closed ? count : count - 1); ++span) {
        const Point a = at(span - 1), b = at(span), c = at(span + 1), d = at(span + 2);
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            const Point cubic = (b - c) * 3.f + d - a;
            const Point quadratic = a * 2.f - b * 5.f + c * 4.f - d;
            result.push_back(b + (c - a + (quadratic + cubic * t) * t) * (0.5f * t));
        }
    }
    if (!closed) result.push_back(points.back());
    return result;
}

template <class Point> std::vector<Point> bend(const std::vector<Point>& points, float reach, int steps, Ends ends) {
    steps = CoarserCurves::steps(steps);
    const size_t count = points.size();
    std::vector<Point> result;
    for (size_t i = 0; i < count; ++i) {
        const Point corner = points[i];
        if (ends == Ends::Open && (i == 0 || i + 1 == count)) {
            result.push_back(corner);
            continue;
        }
        // Stopping short of the edge's middle keeps neighbouring bends from meeting in a doubled point.
        const auto towards = [&](Point other) {
            return corner + (other - corner) * std::min(0.48f, reach / std::max((other - corner).length(), 1e-6f));
        };
        const Point from = towards(points[(i + count - 1) % count]);
        const Point to = towards(points[(i + 1) % count]);
        for (int step = 0; step <= steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            result.push_back(from * ((1.f - t) * (1.f - t)) + corner * (2.f * t * (1.f - t)) + to * (t * t));
        }
    }
    return result;
}

bool isEar(const Outline& outline, const std::vector<MeshBuilder::Index>& ring, size_t at, float turn) {
    const Vec2 a = outline[ring[(at + ring.size() - 1) % ring.size()]];
    const Vec2 b = outline[ring[at]];
    const Vec2 c = outline[ring[(at + 1) % ring.size()]];
    if (cross(b - a, c - b) * turn <= 0.f) return false;
    return std::ranges::none_of(ring, [&](MeshBuilder::Index index) {
        const Vec2 p = outline[index];
        if (p == a || p == b || p == c) return false;
        return cross(b - a, p - a) * turn >= 0.f && cross(c - b, p - b) * turn >= 0.f &&
               cross(a - c, p - c) * turn >= 0.f;
    });
}

/// The harmonic mean of the neighbouring slopes, which is what keeps the curve from overshooting.
float slopeAtKey(const Outline& keys, size_t i) {
    const auto slope = [&](size_t from) {
        return (keys[from + 1].y - keys[from].y) / (keys[from + 1].x - keys[from].x);
    };
    if (i == 0) return slope(0);
    if (i + 1 == keys.size()) return slope(i - 1);
    const float before = slope(i - 1), after = slope(i);
    return before * after > 0.f ? 2.f * before * after / (before + after) : 0.f;
}

} // namespace

CoarserCurves::CoarserCurves(float share) : m_before(t_share) {
    t_share = std::clamp(share, 0.05f, 1.f) * m_before;
}

CoarserCurves::~CoarserCurves() {
    t_share = m_before;
}

int CoarserCurves::roundSegments(int segments) {
    if (t_share >= 1.f) return segments;
    return std::max(std::min(segments, kLeastRoundSides), static_cast<int>(std::lround(segments * t_share)));
}

int CoarserCurves::steps(int steps) {
    if (t_share >= 1.f) return steps;
    return std::max(std::min(steps, 1), static_cast<int>(std::lround(steps * t_share)));
}

bool CoarserCurves::dropsBevel(float bevel) {
    return t_share < 1.f && bevel <= kWidestDroppedBevel;
}

Outline circleOutline(float radius, int segments) {
    segments = CoarserCurves::roundSegments(segments);
    Outline outline;
    for (int i = 0; i < segments; ++i) {
        const float angle = kTurn * i / segments;
        outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return outline;
}

Outline roundedRect(Vec2 size, float radius, int cornerSegments) {
    cornerSegments = CoarserCurves::steps(cornerSegments);
    radius = std::min(radius, 0.499f * std::min(size.x, size.y));
    const Vec2 inner{size.x * 0.5f - radius, size.y * 0.5f - radius};
    const Vec2 centres[] = {{inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    Outline outline;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= cornerSegments; ++step) {
            const float share = cornerSegments > 0 ? static_cast<float>(step) / cornerSegments : 0.5f;
            const float angle = kTurn * 0.25f * (corner + share);
            outline.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return outline;
}

Outline superellipse(Vec2 size, float exponent, int segments) {
    const auto squared = [&](float value) {
        return std::abs(value) < 1e-6f ? 0.f : std::copysign(std::pow(std::abs(value), 2.f / exponent), value);
    };
    Outline outline = circleOutline(1.f, segments);
    for (Vec2& point : outline) point = {squared(point.x) * size.x * 0.5f, squared(point.y) * size.y * 0.5f};
    return outline;
}

Path smoothPath(const Path& points, int steps, Ends ends) {
    return spline(points, steps, ends);
}

Outline smoothOutline(const Outline& points, int steps, Ends ends) {
    return spline(points, steps, ends);
}

Path bendPath(const Path& points, float reach, int steps, Ends ends) {
    return bend(points, reach, steps, ends);
}

Outline bendOutline(const Outline& points, float reach, int steps, Ends ends) {
    return bend(points, reach, steps, ends);
}

Outline offsetOutline(const Outline& outline, float distance) {
    constexpr float kLeastMitre = 0.4f; // stops very sharp corners from shooting out
    const float outwards = signedArea(outline) >= 0.f ? distance : -distance;
    const size_t count = outline.size();
    Outline result;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 before = (outline[i] - outline[(i + count - 1) % count]).normalized();
        const Vec2 after = (outline[(i + 1) % count] - outline[i]).normalized();
        const Vec2 mitre =
            Vec2{before.y + after.y, -before.x - after.x} / std::max(1.f + dot(before, after), kLeastMitre);
        result.push_back(outline[i] + mitre * outwards);
    }
    return result;
}

Path placeOutline(const Outline& outline, Vec3 origin, Vec3 xAxis, Vec3 yAxis) {
    Path path;
    path.reserve(outline.size());
    for (const Vec2 point : outline) path.push_back(origin + xAxis * point.x + yAxis * point.y);
    return path;
}

float signedArea(const Outline& outline) {
    float doubled = 0.f;
    for (size_t i = 2; i < outline.size(); ++i) doubled += cross(outline[i - 1] - outline[0], outline[i] - outline[0]);
    return doubled * 0.5f;
}

std::vector<MeshBuilder::Index> triangulate(const Outline& outline) {
    const float turn = signedArea(outline) >= 0.f ? 1.f : -1.f;
    std::vector<MeshBuilder::Index> ring(outline.size());
    std::iota(ring.begin(), ring.end(), 0);
    std::vector<MeshBuilder::Index> triangles;
    size_t at = 0;
    size_t misses = 0;
    while (ring.size() >= 3) {
        at %= ring.size();
        // After a whole lap without an ear what is left has no area, and any corner will do.
        if (!isEar(outline, ring, at, turn) && misses++ < ring.size()) {
            ++at;
            continue;
        }
        triangles.insert(triangles.end(),
                         {ring[(at + ring.size() - 1) % ring.size()], ring[at], ring[(at + 1) % ring.size()]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
        ++at;
        misses = 0;
    }
    return triangles;
}

float sampleCurve(const Outline& keys, float x) {
    if (keys.empty()) return 0.f;
    if (x <= keys.front().x) return keys.front().y;
    if (x >= keys.back().x) return keys.back().y;
    size_t i = 0;
    while (keys[i + 1].x <= x) ++i;
    const float span = keys[i + 1].x - keys[i].x;
    const float t = (x - keys[i].x) / span;
    const float eased = t * t * (3.f - 2.f * t);
    const float tangents = slopeAtKey(keys, i) * (1.f - t) - slopeAtKey(keys, i + 1) * t;
    return keys[i].y + (keys[i + 1].y - keys[i].y) * eased + tangents * span * t * (1.f - t);
}

} // namespace content
