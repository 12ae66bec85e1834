#pragma once

#include "engine/math/Quat.h"

namespace engine {

/// A small seeded generator (PCG32) that gives the same numbers on every machine.
/// Draw into named values: the order in which function arguments are evaluated is not fixed.
class Rng {
public:
    explicit Rng(uint64_t seed = 1);

    uint32_t next();
    /// 0 up to but not including 1.
    float value() { return float(next() >> 8) * 0x1p-24f; }
    float range(float low, float high) { return low + (high - low) * value(); }
    /// low up to but not including high; low when they are equal.
    int rangeInt(int low, int high);
    bool chance(float probability) { return value() < probability; }
    Vec2 insideCircle();
    Vec3 insideSphere();
    Vec3 onSphere();
    Quat rotation();

private:
    uint64_t m_state = 0;
};

} // namespace engine
