#pragma once

#include "engine/Prelude.h"

namespace Pelvra {

/// The kit's smoothing step: a + (b - a) * clamp(rate * dt, 0, 1), dt being the frame or the physics step.
inline float approach(float from, float to, float rate) {
    return from + (to - from) * math::clamp(rate * Time::delta(), 0.f, 1.f);
}

inline Vec2 approach(Vec2 from, Vec2 to, float rate) {
    return {approach(from.x, to.x, rate), approach(from.y, to.y, rate)};
}

inline Vec3 approach(Vec3 from, Vec3 to, float rate) {
    return from + (to - from) * math::clamp(rate * Time::delta(), 0.f, 1.f);
}

/// No movement wanted: the drivers' test.
inline bool isZero(Vec3 v) {
    return v.lengthSquared() < 1e-10f;
}

/// Normalised linear blend of rotations, t clamped; a null result is the identity.
inline Quat nlerp(Quat from, Quat to, float t) {
    t = math::clamp(t, 0.f, 1.f);
    if (dot(from, to) < 0) to = {-to.x, -to.y, -to.z, -to.w};
    return Quat{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
                from.w + (to.w - from.w) * t}
        .normalized();
}

} // namespace Pelvra
