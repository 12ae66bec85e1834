/*
 * Defines the small vector value types and the arithmetic that the rest of the math builds on.
 * Simple operations are constexpr and inline here, while the longer ones are only declared.
 * Components start at zero, and operators return new values, with the compound forms assigning
 * that result back. Functions that need a direction treat very short vectors as having none,
 * mostly through kShortestVector.
 */
#pragma once

#include "engine/math/Scalar.h"

namespace engine {

/// Below this length a vector has no direction.
inline constexpr float kShortestVector = 1e-5f;

// A pair of floats passed by value. Multiplying or dividing two of them works component by
// component; dot() and cross() are the vector products.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    /// Takes any numbers, so that integers need no cast.
    template <class X, class Y>
    requires std::is_convertible_v<X, float> && std::is_convertible_v<Y, float>
    constexpr Vec2(const X& x, const Y& y) : x(float(x)), y(float(y)) {}

    static constexpr Vec2 zero() { return {}; }
    static constexpr Vec2 one() { return {1, 1}; }
    static constexpr Vec2 right() { return {1, 0}; }
    static constexpr Vec2 left() { return {-1, 0}; }
    static constexpr Vec2 up() { return {0, 1}; }
    static constexpr Vec2 down() { return {0, -1}; }

    // Index 0 gives x and every other index gives y, so the caller must keep to 0 and 1.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    /// Zero for a vector too short to have a direction.
    Vec2 normalized() const {
        const float size = length();
        // A NaN length fails this comparison too, so such a vector also becomes zero.
        return size > kShortestVector ? *this / size : Vec2();
    }
    /// Turned a quarter anticlockwise.
    constexpr Vec2 perpendicular() const { return {-y, x}; }

    constexpr Vec2 operator-() const { return {-x, -y}; }
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return a * s; }
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    // The compound forms go through the binary operators, so a change to the arithmetic is needed
    // in one place only.
    constexpr Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    constexpr Vec2& operator-=(Vec2 b) { return *this = *this - b; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr Vec2& operator/=(float s) { return *this = *this / s; }
    /// Exact; see approximately().
    constexpr bool operator==(const Vec2&) const = default;
};

/// Left-handed: x right, y up, z forward.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    template <class X, class Y, class Z>
    requires std::is_convertible_v<X, float> && std::is_convertible_v<Y, float> && std::is_convertible_v<Z, float>
    constexpr Vec3(const X& x, const Y& y, const Z& z) : x(float(x)), y(float(y)), z(float(z)) {}
    // Explicit, so a Vec2 does not turn into a Vec3 unasked and calls to functions overloaded for
    // both stay unambiguous.
    constexpr explicit Vec3(Vec2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    static constexpr Vec3 zero() { return {}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    // Lets loops walk the axes by number, as Bounds::raycast() does. Every index other than 0 and
    // 1 gives z.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(lengthSquared()); }
    /// Zero for a vector too short to have a direction.
    Vec3 normalized() const {
        const float size = length();
        // Dividing by a length near zero would blow up rounding noise into a random direction, so
        // such vectors become zero; callers can test for that, as anyPerpendicular() does.
        return size > kShortestVector ? *this / size : Vec3();
    }
    // False as soon as one component is NaN or infinite; NavMesh::bake() uses it to reject bad
    // corners.
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    constexpr Vec2 xy() const { return {x, y}; }
    // The ground-plane coordinates: z ends up in the y of the result, so (1, 2, 3) gives (1, 3).
    constexpr Vec2 xz() const { return {x, z}; }
    /// With the height dropped.
    constexpr Vec3 flat() const { return {x, 0, z}; }
    constexpr Vec3 withX(float value) const { return {value, y, z}; }
    constexpr Vec3 withY(float value) const { return {x, value, z}; }
    constexpr Vec3 withZ(float value) const { return {x, y, value}; }

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    // Scales each axis by its own factor. Bounds::corner() uses this with factors of 1 and -1 to
    // pick sides of a box.
    friend constexpr Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vec3 operator/(Vec3 a, Vec3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    constexpr Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    constexpr Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }
    /// Exact; see approximately().
    constexpr bool operator==(const Vec3&) const = default;
};

// Four floats with just the sum, difference and scaling that lerp() needs. There is no
// component-wise product here.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vec4(Vec3 xyz, float w) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}

    // Every index other than 0, 1 and 2 gives w.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 xyz() const { return {x, y, z}; }

    friend constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    constexpr bool operator==(const Vec4&) const = default;
};

// A whole-number pair without arithmetic, for exact values that floats might round.
struct Vec2i {
    int x = 0, y = 0;

    constexpr bool operator==(const Vec2i&) const = default;
};

// Positive when the vectors point to the same side, zero at a right angle, negative when they
// oppose. With a unit b it is the length of a along b.
constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr float dot(Vec4 a, Vec4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// The z that the 3D cross product would have. It is positive when b lies anticlockwise of a, as
// (1, 0) and (0, 1) give 1, and signedAngle() relies on that sign.
constexpr float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Right crossed with up gives forward, and swapping the arguments flips the result. Parallel
// vectors give zero, so check before normalizing.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
// The tolerance is a fixed distance, unlike the scalar version, which scales with the values. Near
// 1000 neighbouring floats are about 6e-5 apart, so there only equal vectors pass.
constexpr bool approximately(Vec2 a, Vec2 b) {
    return (a - b).lengthSquared() < math::square(kShortestVector);
}
constexpr bool approximately(Vec3 a, Vec3 b) {
    return (a - b).lengthSquared() < math::square(kShortestVector);
}

// A t outside 0..1 carries on past the ends: from 0 to 10 with t = 1.5 gives 15.
constexpr Vec2 lerpUnclamped(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}
constexpr Vec3 lerpUnclamped(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * t;
}
/// t is clamped to 0..1.
constexpr Vec2 lerp(Vec2 from, Vec2 to, float t) {
    return lerpUnclamped(from, to, math::clamp01(t));
}
// closestOnSegment() depends on this clamp to stay between its ends.
constexpr Vec3 lerp(Vec3 from, Vec3 to, float t) {
    return lerpUnclamped(from, to, math::clamp01(t));
}
constexpr Vec4 lerp(Vec4 from, Vec4 to, float t) {
    return from + (to - from) * math::clamp01(t);
}

// When a comparison involves NaN the component of b is taken, so a NaN in a is dropped while one
// in b is kept.
constexpr Vec2 minEach(Vec2 a, Vec2 b) {
    return {math::min(a.x, b.x), math::min(a.y, b.y)};
}
constexpr Vec2 maxEach(Vec2 a, Vec2 b) {
    return {math::max(a.x, b.x), math::max(a.y, b.y)};
}
constexpr Vec3 minEach(Vec3 a, Vec3 b) {
    return {math::min(a.x, b.x), math::min(a.y, b.y), math::min(a.z, b.z)};
}
constexpr Vec3 maxEach(Vec3 a, Vec3 b) {
    return {math::max(a.x, b.x), math::max(a.y, b.y), math::max(a.z, b.z)};
}
// Turns an offset into a distance on each axis, which lets the box tests treat both sides alike.
constexpr Vec3 absEach(Vec3 v) {
    return {math::abs(v.x), math::abs(v.y), math::abs(v.z)};
}

Vec2 moveTowards(Vec2 current, Vec2 target, float maxStep);
// Lands exactly on the target once it is within maxStep, so comparing with == works on arrival.
// From (0, 0, 0) to (3, 4, 0) with a step of 2 gives (1.2, 1.6, 0).
Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep);
Vec2 clampLength(Vec2 v, float maxLength);
// Shortens v to maxLength without turning it; shorter vectors come back untouched.
Vec3 clampLength(Vec3 v, float maxLength);
Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime);
// Keep one velocity variable for each value being damped and pass it on every call, since it is
// both read and written. A deltaTime of zero or less changes nothing.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// 0..180 degrees; 0 when either vector is null.
float angle(Vec2 a, Vec2 b);
// Unsigned, so swapping the arguments gives the same angle.
float angle(Vec3 a, Vec3 b);
/// Positive anticlockwise.
float signedAngle(Vec2 from, Vec2 to);
/// angle() with the sign of the turn about axis.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

/// The direction and the normal need not be unit vectors.
Vec3 project(Vec3 v, Vec3 direction);
// Removes the part of v along the normal: (1, 2, 3) against up leaves (1, 0, 3).
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
// The normal must have unit length because nothing here divides by it; a length of 2 would make
// the correction four times too large. (1, -1, 0) against up gives (1, 1, 0).
constexpr Vec3 reflect(Vec3 v, Vec3 unitNormal) {
    return v - unitNormal * (2 * dot(v, unitNormal));
}
/// Some unit vector at a right angle to v.
Vec3 anyPerpendicular(Vec3 v);
/// Turns the direction evenly and blends the length; t is clamped.
Vec3 slerp(Vec3 from, Vec3 to, float t);
// With the default of 0 the length of current is kept. If either vector is too short to have a
// direction, it moves in a straight line by at most maxLengthChange instead.
Vec3 rotateTowards(Vec3 current, Vec3 target, float maxDegrees, float maxLengthChange = 0);
// Gives start when both ends coincide.
Vec3 closestOnSegment(Vec3 point, Vec3 start, Vec3 end);

} // namespace engine
