/*
 * Builds rotations from angles, axes and directions, reads them back as angles, and blends them.
 * Most constructors form a quaternion of the right direction but arbitrary length and let
 * normalized() fix it, which also turns a degenerate result into the identity. A quaternion and
 * its negative are the same turn, so the blends flip one side where needed to go the shorter way.
 */
#include "engine/math/Quat.h"

namespace engine {
namespace {

// The weights need not add up to 1, as the length is divided out.
Quat weightedSum(Quat a, float weightA, Quat b, float weightB) {
    return Quat(a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                a.w * weightA + b.w * weightB)
        .normalized();
}

/// From three orthonormal axes, dividing by whichever component is largest.
Quat fromAxes(Vec3 right, Vec3 up, Vec3 forward) {
    // The trace is 4w² - 1. Each branch yields the quaternion times four times its chosen
    // component, and picking a large one avoids dividing by something near zero.
    const float trace = right.x + up.y + forward.z;
    if (trace > 0) return Quat(up.z - forward.y, forward.x - right.z, right.y - up.x, 1 + trace).normalized();
    if (right.x >= up.y && right.x >= forward.z)
        return Quat(1 + right.x - up.y - forward.z, up.x + right.y, forward.x + right.z, up.z - forward.y).normalized();
    if (up.y >= forward.z)
        return Quat(up.x + right.y, 1 + up.y - right.x - forward.z, forward.y + up.z, forward.x - right.z).normalized();
    return Quat(forward.x + right.z, forward.y + up.z, 1 + forward.z - right.x - up.y, right.y - up.x).normalized();
}

/// Into 0..360, without turning a rounding error below zero into 360.
float wrapDegrees(double radians) {
    const float degrees = float(radians * (180 / 3.14159265358979323846));
    if (degrees >= 0) return degrees;
    // A tiny negative such as -1e-10 plus 360 would round to exactly 360 in a float. Inputs lie
    // within half a turn either way, so one addition is enough: -90 becomes 270.
    return degrees > -1e-4f ? 0 : degrees + 360;
}

} // namespace

Quat Quat::euler(float x, float y, float z) {
    const Quat pitch(math::sinDeg(x / 2), 0, 0, math::cosDeg(x / 2));
    const Quat yaw(0, math::sinDeg(y / 2), 0, math::cosDeg(y / 2));
    const Quat roll(0, 0, math::sinDeg(z / 2), math::cosDeg(z / 2));
    // The rightmost factor turns first, so the order is roll, pitch, yaw.
    return yaw * pitch * roll;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const float length = axis.length();
    // Written as a negation so that a NaN length is caught too.
    if (!(length > 1e-12f)) return {};
    const Vec3 part = axis * (math::sinDeg(degrees / 2) / length);
    return {part.x, part.y, part.z, math::cosDeg(degrees / 2)};
}

Quat Quat::look(Vec3 forward, Vec3 up) {
    const float length = forward.length();
    if (!(length > 1e-12f)) return {};
    forward /= length;
    const Vec3 right = cross(up, forward);
    // With forward already of unit length, this compares the sine between up and forward to 1e-6,
    // whatever the length of up. A zero up passes as well, hence <= and not <.
    if (right.lengthSquared() <= 1e-12f * up.lengthSquared()) return fromTo(Vec3::forward(), forward);
    const Vec3 unitRight = right / right.length();
    return fromAxes(unitRight, cross(forward, unitRight), forward);
}

Quat Quat::fromTo(Vec3 from, Vec3 to) {
    const float lengths = from.length() * to.length();
    if (!(lengths > 1e-18f)) return {};
    const float cosine = dot(from, to) / lengths;
    // For opposite directions the cross product and 1 + cosine both vanish, so a half turn about
    // some perpendicular stands in.
    if (cosine < -0.999999f) return angleAxis(180, anyPerpendicular(from / from.length()));
    const Vec3 axis = cross(from, to) / lengths;
    // The sine along the axis and 1 + cosine are the half-angle form times a common factor. At 90
    // degrees that is 1 and 1, normalized to 0.707 each.
    return Quat(axis.x, axis.y, axis.z, 1 + cosine).normalized();
}

Vec3 Quat::eulerAngles() const {
    // In double: near straight up or down, single precision loses whole degrees.
    const double qx = x, qy = y, qz = z, qw = w;
    const double size = qx * qx + qy * qy + qz * qz + qw * qw;
    if (!(size > 0)) return {};
    // Dividing by size lets a quaternion that is not quite of unit length through.
    const double sinPitch = 2 * (qw * qx - qy * qz) / size;
    // Straight up or down, yaw and roll turn about the same line, so yaw takes the whole turn and
    // roll is 0. This also keeps asin within its domain when rounding goes past 1.
    if (std::abs(sinPitch) > 1 - 1e-9) {
        const double yaw = std::atan2(2 * (qw * qy - qx * qz), size - 2 * (qy * qy + qz * qz));
        return {sinPitch > 0 ? 90 : 270, wrapDegrees(yaw), 0};
    }
    return {wrapDegrees(std::asin(sinPitch)),
            wrapDegrees(std::atan2(2 * (qx * qz + qw * qy), size - 2 * (qx * qx + qy * qy))),
            wrapDegrees(std::atan2(2 * (qx * qy + qw * qz), size - 2 * (qx * qx + qz * qz)))};
}

void Quat::toAngleAxis(float& degrees, Vec3& axis) const {
    const Vec3 part(x, y, z);
    const float sine = part.length();
    // atan2 uses just the ratio of its arguments, so the length does not matter. A negative w
    // gives more than 180 degrees.
    degrees = 2 * math::atan2Deg(sine, w);
    axis = sine > 1e-12f ? part / sine : Vec3::right();
}

Quat Quat::normalized() const {
    const float length = std::sqrt(dot(*this, *this));
    if (!(length > 1e-18f) || !std::isfinite(length)) return {};
    return {x / length, y / length, z / length, w / length};
}

float angle(Quat a, Quat b) {
    const Quat turn = a.inverse() * b;
    // Dropping the sign of w measures the shorter way round, and atan2 stays accurate for small
    // angles where acos would not.
    return 2 * math::atan2Deg(Vec3(turn.x, turn.y, turn.z).length(), math::abs(turn.w));
}

Quat lerp(Quat from, Quat to, float t) {
    t = math::clamp01(t);
    return weightedSum(from, 1 - t, to, t * math::sign(dot(from, to)));
}

Quat slerp(Quat from, Quat to, float t) {
    return slerpUnclamped(from, to, math::clamp01(t));
}

Quat slerpUnclamped(Quat from, Quat to, float t) {
    const float cosine = dot(from, to);
    const float side = math::sign(cosine);
    // For nearly equal rotations both sines below approach zero, and rounding could push the
    // cosine past 1, where acos gives NaN.
    if (cosine * side > 0.9995f) return weightedSum(from, 1 - t, to, t * side);
    const float arc = std::acos(cosine * side);
    // The usual division by sin(arc) is left to the normalizing in weightedSum.
    return weightedSum(from, std::sin((1 - t) * arc), to, std::sin(t * arc) * side);
}

Quat rotateTowards(Quat current, Quat target, float maxDegrees) {
    const float gap = angle(current, target);
    // Testing for 0 first avoids a division by zero when maxDegrees is negative. A gap of 90 with
    // a limit of 30 gives t = 1/3; a negative limit turns away from the target.
    return gap == 0 || gap <= maxDegrees ? target : slerpUnclamped(current, target, maxDegrees / gap);
}

} // namespace engine
