/*
 * Packs a float into 1 sign, 5 exponent and 10 mantissa bits and unpacks it again, treating zeros,
 * subnormals, infinities and NaN apart from normal numbers.
 */
#include "engine/math/Half.h"

#include <bit>
#include <cmath>
#include <limits>

namespace engine::math {

float fromHalf(uint16_t bits) {
    const int exponent = (bits >> 10) & 0x1F;
    const int mantissa = bits & 0x3FF;
    float magnitude = 0;
    // Subnormals lack the implied leading bit that 0x400 adds below; 0x3C00 has exponent 15 and
    // gives 1024 * 2^-10 = 1.
    if (exponent == 0)
        magnitude = std::ldexp(float(mantissa), -24);
    else if (exponent == 31)
        magnitude = mantissa ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    else
        magnitude = std::ldexp(float(mantissa | 0x400), exponent - 25);
    return (bits & 0x8000) ? -magnitude : magnitude;
}

uint16_t toHalf(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const auto sign = static_cast<uint16_t>((bits >> 16) & 0x8000);
    const float magnitude = std::fabs(value);
    if (std::isnan(value)) return static_cast<uint16_t>(sign | 0x7E00);
    // 65520 lies halfway between the largest half, 65504, and 65536, and the tie goes to infinity.
    if (magnitude >= 65520.0f) return static_cast<uint16_t>(sign | 0x7C00);
    // Below the smallest normal the steps are even, 2^-24 each.
    if (magnitude < 6.103515625e-05f)
        return static_cast<uint16_t>(sign | static_cast<uint16_t>(std::nearbyint(magnitude * 16777216.0f)));
    const uint32_t rest = bits & 0x7FFFFFFF;
    // Moves the exponent bias from 127 to 15; the check above keeps the result at 1 or more.
    const uint32_t exponent = (rest >> 23) - 112;
    const uint32_t mantissa = rest & 0x7FFFFF;
    uint32_t half = (exponent << 10) | (mantissa >> 13);
    const uint32_t dropped = mantissa & 0x1FFF;
    // A carry out of the mantissa runs into the exponent, which is right: 0x3FFF becomes 0x4000,
    // or 2.
    if (dropped > 0x1000 || (dropped == 0x1000 && (half & 1))) ++half;
    return static_cast<uint16_t>(sign | half);
}

} // namespace engine::math
