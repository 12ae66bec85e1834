#pragma once

#include "engine/math/Color.h"

/// Masks, each 0..1, for sculpting and painting by position. Lengths are metres on the reference body.
namespace content::people {

using namespace engine;

/// About a texel of cloth.
inline constexpr float kSoftEdge = 0.002f;

/// A smooth step from 0 at `from` to 1 at `to`, which may lie either way round.
inline float ramp(float value, float from, float to) {
    return math::smooth01(math::clamp01((value - from) / (to - from)));
}

inline float above(float value, float edge, float soft = kSoftEdge) {
    return ramp(value, edge - soft, edge + soft);
}

inline float below(float value, float edge, float soft = kSoftEdge) {
    return 1 - above(value, edge, soft);
}

inline float between(float value, float low, float high, float soft = kSoftEdge) {
    return above(value, low, soft) * below(value, high, soft);
}

inline float stripe(float value, float centre, float width, float soft = kSoftEdge) {
    return below(std::abs(value - centre), width / 2, soft);
}

/// A stripe every `period`.
inline float stripes(float value, float period, float width, float soft = kSoftEdge) {
    return stripe(math::repeat(value, period), period / 2, width, soft);
}

/// Below zero inside a rounded rectangle.
inline float boxDistance(Vec2 point, Vec2 centre, Vec2 halfSize, float rounding) {
    const Vec2 beyond =
        Vec2(std::abs(point.x - centre.x), std::abs(point.y - centre.y)) - halfSize + Vec2(rounding, rounding);
    return maxEach(beyond, {}).length() + std::min(std::max(beyond.x, beyond.y), 0.f) - rounding;
}

/// A soft mound: 1 at the centre, a third at `radii`.
inline float blob(Vec2 point, Vec2 centre, Vec2 radii) {
    constexpr float kFadedOut = 9;
    const float squared = ((point - centre) / radii).lengthSquared();
    return squared < kFadedOut ? std::exp(-squared) : 0;
}

inline Color darkened(Color color, float amount) {
    return color.scaledRgb(1 - amount);
}

} // namespace content::people
