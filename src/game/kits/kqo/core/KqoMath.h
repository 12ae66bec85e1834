#pragma once

#include "engine/Prelude.h"

/// The package's small vector rules, shared by the character, its actions and the AI.
namespace KqoTPS::KqoMath {

/// Two points are one when closer than this squared distance (1e-10 as a 32-bit float).
inline constexpr float kEqualitySquared = 9.9999994e-11f;

inline bool Equal(Vec3 a, Vec3 b) {
    return (a - b).lengthSquared() < kEqualitySquared;
}

/// Divided by its length when longer than 1e-5, else the zero vector.
inline Vec3 Normalized(Vec3 v) {
    const float size = v.length();
    return size > 1e-5f ? v / size : Vec3{};
}

inline Vec2 Normalized(Vec2 v) {
    const float size = v.length();
    return size > 1e-5f ? v / size : Vec2{};
}

/// The unsigned angle in degrees; 0 when the product of the lengths is below 1e-15.
inline float Angle(Vec3 a, Vec3 b) {
    const float lengths = std::sqrt(a.lengthSquared() * b.lengthSquared());
    if (lengths < 1e-15f) return 0;
    return math::acosDeg(math::clamp(dot(a, b) / lengths, -1.f, 1.f));
}

/// With the vertical component removed.
inline Vec3 Horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

/// The component of v across `up`, for a character whose up is not the world's.
inline Vec3 Across(Vec3 v, Vec3 up) {
    return v - up * dot(v, up);
}

/// A finite vector, or zero: what the package writes into transforms.
inline Vec3 Finite(Vec3 v) {
    return v.isFinite() ? v : Vec3{};
}

} // namespace KqoTPS::KqoMath
