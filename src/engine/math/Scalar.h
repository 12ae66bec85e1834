#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

/// Scalar helpers. Angles are in degrees unless a name says otherwise.
namespace engine::math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTau = 2 * kPi;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kMaxFloat = std::numeric_limits<float>::max();
inline constexpr float kTiniest = std::numeric_limits<float>::denorm_min();

template <class T>
concept Number = std::is_arithmetic_v<T>;

// Unlike the standard ones these take mixed types, and clamp tolerates crossed bounds.
template <Number A, Number B> constexpr std::common_type_t<A, B> min(A a, B b) {
    using T = std::common_type_t<A, B>;
    return T(a) < T(b) ? T(a) : T(b);
}
template <Number A, Number B> constexpr std::common_type_t<A, B> max(A a, B b) {
    using T = std::common_type_t<A, B>;
    return T(a) > T(b) ? T(a) : T(b);
}
template <Number V, Number L, Number H> constexpr std::common_type_t<V, L, H> clamp(V value, L low, H high) {
    using T = std::common_type_t<V, L, H>;
    return T(value) < T(low) ? T(low) : T(value) > T(high) ? T(high) : T(value);
}
template <Number T> constexpr T abs(T value) {
    return value < 0 ? -value : value;
}
template <Number T> constexpr T square(T value) {
    return value * value;
}

constexpr float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}
/// 1 for zero and above, else -1.
constexpr float sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

constexpr float lerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
/// t is clamped to 0..1.
constexpr float lerp(float from, float to, float t) {
    return lerpUnclamped(from, to, clamp01(t));
}
/// Where value lies between from and to, clamped to 0..1; 0 when they are equal.
constexpr float inverseLerp(float from, float to, float value) {
    return from == to ? 0 : clamp01((value - from) / (to - from));
}
/// 3t² - 2t³ of t clamped to 0..1.
constexpr float smooth01(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}
/// Eases from one value to the other (not a threshold between two edges).
constexpr float smoothLerp(float from, float to, float t) {
    return lerpUnclamped(from, to, smooth01(t));
}
constexpr float moveTowards(float current, float target, float maxStep) {
    return abs(target - current) <= maxStep ? target : current + sign(target - current) * maxStep;
}

/// Wraps into 0..length, negative values too.
inline float repeat(float value, float length) {
    return clamp(value - std::floor(value / length) * length, 0, length);
}
inline float pingPong(float value, float length) {
    return length - abs(repeat(value, 2 * length) - length);
}
/// The shortest turn from one angle to another, -180..180.
inline float deltaAngle(float from, float to) {
    const float delta = repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}
inline float lerpAngle(float from, float to, float t) {
    return from + deltaAngle(from, to) * clamp01(t);
}
inline float moveTowardsAngle(float current, float target, float maxStep) {
    const float delta = deltaAngle(current, target);
    return abs(delta) < maxStep ? target : moveTowards(current, current + delta, maxStep);
}

inline float sinDeg(float degrees) {
    return std::sin(degrees * kDegToRad);
}
inline float cosDeg(float degrees) {
    return std::cos(degrees * kDegToRad);
}
inline float tanDeg(float degrees) {
    return std::tan(degrees * kDegToRad);
}
inline float asinDeg(float sine) {
    return std::asin(clamp(sine, -1, 1)) * kRadToDeg;
}
inline float acosDeg(float cosine) {
    return std::acos(clamp(cosine, -1, 1)) * kRadToDeg;
}
inline float atan2Deg(float y, float x) {
    return std::atan2(y, x) * kRadToDeg;
}

/// Equal to within a millionth of the larger value.
constexpr bool approximately(float a, float b) {
    return abs(b - a) < max(1e-6f * max(abs(a), abs(b)), 8 * kTiniest);
}

/// Truncates; saturates instead of overflowing, and NaN gives 0.
constexpr int toInt(double value) {
    return value != value ? 0 : int(clamp(value, -2147483648.0, 2147483647.0));
}
constexpr int64_t toInt64(double value) {
    return value != value ? 0 : int64_t(clamp(value, -9223372036854775808.0, 9223372036854774784.0));
}
/// Half to even.
inline float round(float value) {
    return std::nearbyint(value);
}
/// Half to even.
inline int roundToInt(double value) {
    return toInt(std::nearbyint(value));
}
inline int floorToInt(double value) {
    return toInt(std::floor(value));
}
inline int ceilToInt(double value) {
    return toInt(std::ceil(value));
}

/// A critically damped approach that never overshoots. velocity carries over between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// Smooth gradient noise in about 0..1, the same on every machine.
float perlin(float x, float y);

float srgbToLinear(float value);
float linearToSrgb(float value);

} // namespace engine::math
