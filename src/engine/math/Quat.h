#pragma once

#include "engine/math/Vec.h"

namespace engine {

/// A rotation. a * b turns by b first, then by a.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quat identity() { return {}; }
    /// Degrees, applied about z, then x, then y.
    static Quat euler(float x, float y, float z);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    /// The identity for a null axis.
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Points z along forward, with y as near to up as it can be. The identity for a null forward.
    static Quat look(Vec3 forward, Vec3 up = Vec3::up());
    /// The shortest turn from one direction to the other.
    static Quat fromTo(Vec3 from, Vec3 to);

    /// Each 0..360.
    Vec3 eulerAngles() const;
    /// degrees is 0..360.
    void toAngleAxis(float& degrees, Vec3& axis) const;
    constexpr Quat inverse() const { return {-x, -y, -z, w}; }
    /// The identity for a null or non-finite quaternion.
    Quat normalized() const;
    bool isFinite() const { return std::isfinite(x + y + z + w); }

    constexpr Vec3 right() const { return *this * Vec3::right(); }
    constexpr Vec3 up() const { return *this * Vec3::up(); }
    constexpr Vec3 forward() const { return *this * Vec3::forward(); }

    friend constexpr Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vec3 operator*(Quat q, Vec3 v) {
        const Vec3 axis(q.x, q.y, q.z);
        const Vec3 twice = cross(axis, v) * 2;
        return v + twice * q.w + cross(axis, twice);
    }
    constexpr Quat& operator*=(Quat b) { return *this = *this * b; }
    constexpr bool operator==(const Quat&) const = default;
};

constexpr float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
/// 0..180 degrees.
float angle(Quat a, Quat b);
/// All blends take the shorter way; lerp and slerp clamp t.
Quat lerp(Quat from, Quat to, float t);
Quat slerp(Quat from, Quat to, float t);
Quat slerpUnclamped(Quat from, Quat to, float t);
Quat rotateTowards(Quat current, Quat target, float maxDegrees);

/// A position and a rotation.
struct Pose {
    Vec3 position;
    Quat rotation;

    constexpr Vec3 transformPoint(Vec3 local) const { return position + rotation * local; }
    constexpr Vec3 inverseTransformPoint(Vec3 world) const { return rotation.inverse() * (world - position); }
    constexpr Pose inverse() const { return {rotation.inverse() * -position, rotation.inverse()}; }
    friend constexpr Pose operator*(const Pose& parent, const Pose& child) {
        return {parent.transformPoint(child.position), parent.rotation * child.rotation};
    }
};

} // namespace engine
