/*
 * Implements the vector operations that need square roots, rotations or several steps. Several
 * Vec2 overloads lift their input to Vec3 with z at 0 and drop z afterwards, so both sizes follow
 * the same rules. Turning functions get their rotation from Quat and handle length separately.
 */
#include "engine/math/Vec.h"

#include "engine/math/Quat.h"

namespace engine {

Vec2 moveTowards(Vec2 current, Vec2 target, float maxStep) {
    return moveTowards(Vec3(current), Vec3(target), maxStep).xy();
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep) {
    const float gap = distance(current, target);
    // The test for a zero gap comes first because a negative step would otherwise reach a division
    // by zero.
    return gap == 0 || gap <= maxStep ? target : current + (target - current) / gap * maxStep;
}

Vec2 clampLength(Vec2 v, float maxLength) {
    return clampLength(Vec3(v), maxLength).xy();
}

Vec3 clampLength(Vec3 v, float maxLength) {
    return v.lengthSquared() > maxLength * maxLength ? v / v.length() * maxLength : v;
}

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    Vec3 velocity3(velocity);
    const Vec3 result = smoothDamp(Vec3(current), Vec3(target), velocity3, smoothTime, maxSpeed, deltaTime);
    velocity = velocity3.xy();
    return result.xy();
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0) return current;
    // The floor keeps omega finite when smoothTime is zero.
    smoothTime = math::max(smoothTime, 1e-4f);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x); // about exp(-x)
    // Capping the offset limits the speed: the formula then chases current - offset, a point
    // nearer than the real target.
    const Vec3 offset = clampLength(current - target, maxSpeed * smoothTime);
    const Vec3 push = (velocity + offset * omega) * deltaTime;
    velocity = (velocity - push * omega) * decay;
    const Vec3 result = current - offset + (offset + push) * decay;
    // A positive product means the step went past the target. Moving from 0 to 10 and landing on
    // 11 gives 10 * 1, so the target is returned and the velocity cleared.
    if (dot(target - current, result - target) <= 0) return result;
    velocity = {};
    return target;
}

float angle(Vec2 a, Vec2 b) {
    return angle(Vec3(a), Vec3(b));
}

float angle(Vec3 a, Vec3 b) {
    if (a.lengthSquared() * b.lengthSquared() < 1e-30f) return 0;
    // Both arguments carry the same factor, the product of the two lengths, so neither vector
    // needs normalizing. Unlike an arc cosine this stays precise near 0 and 180.
    return math::atan2Deg(cross(a, b).length(), dot(a, b));
}

float signedAngle(Vec2 from, Vec2 to) {
    // sign() gives 1 for zero, so an exact half turn comes out as +180.
    return angle(from, to) * math::sign(cross(from, to));
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return angle(from, to) * math::sign(dot(axis, cross(from, to)));
}

Vec3 project(Vec3 v, Vec3 direction) {
    const float size = direction.lengthSquared();
    // A direction this short yields zero, which makes projectOnPlane() return v unchanged.
    return size < 1e-30f ? Vec3() : direction * (dot(v, direction) / size);
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    return v - project(v, normal);
}

Vec3 anyPerpendicular(Vec3 v) {
    const Vec3 unit = v.normalized();
    if (unit == Vec3()) return Vec3::right();
    // Forward replaces up when v is nearly vertical, since the cross product of near-parallel
    // vectors is almost zero.
    return cross(math::abs(unit.y) < 0.9f ? Vec3::up() : Vec3::forward(), unit).normalized();
}

Vec3 slerp(Vec3 from, Vec3 to, float t) {
    const float fromLength = from.length(), toLength = to.length();
    if (fromLength < kShortestVector || toLength < kShortestVector) return lerp(from, to, t);
    // The turned vector still has the length of from, so the last factor rescales it: lengths 2
    // and 4 at t = 0.5 give 3 / 2.
    return slerp(Quat(), Quat::fromTo(from, to), t) * from * (math::lerp(fromLength, toLength, t) / fromLength);
}

Vec3 rotateTowards(Vec3 current, Vec3 target, float maxDegrees, float maxLengthChange) {
    const float length = current.length(), targetLength = target.length();
    if (length < kShortestVector || targetLength < kShortestVector)
        return moveTowards(current, target, maxLengthChange);
    const Quat turn = rotateTowards(Quat(), Quat::fromTo(current, target), maxDegrees);
    return turn * current * (math::moveTowards(length, targetLength, maxLengthChange) / length);
}

Vec3 closestOnSegment(Vec3 point, Vec3 start, Vec3 end) {
    const Vec3 along = end - start;
    const float size = along.lengthSquared();
    // The clamp in lerp() keeps the point between the ends: a ratio of 1.5 gives the end itself.
    return size == 0 ? start : lerp(start, end, dot(point - start, along) / size);
}

} // namespace engine
