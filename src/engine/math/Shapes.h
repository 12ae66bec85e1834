#pragma once

#include "engine/math/Mat4.h"

#include <optional>

namespace engine {

/// x and y are the lowest corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vec2 corner, Vec2 size) : Rect(corner.x, corner.y, size.x, size.y) {}
    static constexpr Rect fromMinMax(Vec2 low, Vec2 high) { return {low, high - low}; }

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {xMax(), yMax()}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return min() + size() * 0.5f; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool overlaps(const Rect& other) const {
        return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction; ///< Unit length.

    Ray() = default;
    Ray(Vec3 origin, Vec3 direction) : origin(origin), direction(direction.normalized()) {}
    constexpr Vec3 at(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vec3 normal = Vec3::up();
    float offset = 0; ///< The origin's signed distance from the plane.

    Plane() = default;
    Plane(Vec3 normal, Vec3 point) : normal(normal.normalized()), offset(-dot(this->normal, point)) {}
    constexpr float signedDistance(Vec3 point) const { return dot(normal, point) + offset; }
    constexpr Vec3 closestPoint(Vec3 point) const { return point - normal * signedDistance(point); }
    /// The distance along the ray, when the plane lies ahead.
    std::optional<float> raycast(const Ray& ray) const;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 center;
    Vec3 extents; ///< Half the size.

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center, Vec3 size) : center(center), extents(size * 0.5f) {}
    static constexpr Bounds fromMinMax(Vec3 low, Vec3 high) { return {(low + high) * 0.5f, high - low}; }

    constexpr Vec3 size() const { return extents * 2; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    /// Bits 0, 1 and 2 of index choose the high side in x, y and z.
    constexpr Vec3 corner(int index) const {
        return center + extents * Vec3(index & 1 ? 1 : -1, index & 2 ? 1 : -1, index & 4 ? 1 : -1);
    }

    constexpr void encapsulate(Vec3 point) { *this = fromMinMax(minEach(min(), point), maxEach(max(), point)); }
    constexpr void encapsulate(const Bounds& other) {
        *this = fromMinMax(minEach(min(), other.min()), maxEach(max(), other.max()));
    }
    /// Grows the size (not the extents) by amount on each axis.
    constexpr void expand(float amount) { extents += Vec3::one() * (amount * 0.5f); }

    constexpr bool contains(Vec3 point) const { return intersects({point, {}}); }
    constexpr bool intersects(const Bounds& other) const {
        const Vec3 gap = absEach(other.center - center) - extents - other.extents;
        return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
    }
    constexpr Vec3 closestPoint(Vec3 point) const { return minEach(maxEach(point, min()), max()); }
    constexpr float distanceSquared(Vec3 point) const { return (closestPoint(point) - point).lengthSquared(); }
    /// Where the ray enters; negative when it starts inside.
    std::optional<float> raycast(const Ray& ray) const;
    /// The box around this one after the transform.
    Bounds transformed(const Mat4& matrix) const;
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace engine
