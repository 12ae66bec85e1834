#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {

inline constexpr float kKmhPerMps = 3.6f;
/// Up to this many degrees the front wheel counts as down.
inline constexpr float kFrontUpAngle = 1;
/// From this steering input on, a wheelie counts as begun in a turn.
inline constexpr float kSteeringIntoTurn = 0.3f;
/// Seconds that the front must have been down for a wheelie to count as a new one.
inline constexpr float kFrontDownForNewWheelie = 0.25f;

/// The share of a gap that an exponential approach at `rate` (1/s) closes in `dt`.
inline float LagShare(float rate, float dt) {
    return math::clamp01(1 - std::exp(-rate * dt));
}

/// Closes `share` (clamped to 0..1) of the gap between `value` and `target`.
inline void Approach(float& value, float target, float share) {
    value = math::lerp(value, target, share);
}

/// How far `value` lies into `span` past `start`, 0..1. `span` counts as at least `shortest`.
inline float Ramp(float value, float start, float span, float shortest) {
    return math::clamp01((value - start) / math::max(span, shortest));
}

/// `value` as a share of `whole`, 0..1. `whole` counts as at least `shortest`.
inline float Share(float value, float whole, float shortest) {
    return Ramp(value, 0, whole, shortest);
}

inline float ClampAbs(float value, float limit) {
    return math::clamp(value, -limit, limit);
}

/// -180..180.
inline float SignedDegrees(float degrees) {
    return math::deltaAngle(0, degrees);
}

inline float AtanDeg(float tangent) {
    return std::atan(tangent) * math::kRadToDeg;
}

/// Over u = 0..1: eases up to 1 by `risen`, holds until `held`, and eases back to 0.
inline float Envelope(float u, float risen, float held) {
    return u < risen ? math::smooth01(u / risen) : 1 - math::smooth01((u - held) / (1 - held));
}

} // namespace Brivo_Pro
