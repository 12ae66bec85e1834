#pragma once

#include "engine/math/Scalar.h"

/// Units and small sums that the car parts share.
namespace carMath {

constexpr float kMpsToKmh = 3.6f;
constexpr float kGravity = 9.81f;
/// Revolutions a minute times metres a revolution, to km/h.
constexpr float kRollingToKmh = 0.06f;

/// How fast a wheel's tread moves, in km/h.
constexpr float rollingSpeed(float rpm, float radius) {
    return rpm * radius * engine::math::kTau * kRollingToKmh;
}

/// Moves a number or a vector towards its target by a share, which is clamped to 0..1.
template <class T> constexpr void approach(T& value, const T& target, float share) {
    value += (target - value) * engine::math::clamp01(share);
}

/// A running mean, 0 while it is empty.
class Mean {
public:
    void add(float sample) {
        m_sum += sample;
        ++m_count;
    }
    int count() const { return m_count; }
    float value() const { return m_count > 0 ? m_sum / float(m_count) : 0; }

private:
    float m_sum = 0;
    int m_count = 0;
};

} // namespace carMath
