/*
 * Builds value noise by hashing whole-number lattice points and easing between them. The flat
 * `noise` blends four hashed corners, the solid one blends two flat layers with seeds of their
 * own, and `fractalNoise` sums flat ones. `cellNoise` uses the same hash to scatter one centre in
 * each unit square and measures to the nearest. Nothing is stored between calls.
 */
#include "content/kit/Noise.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec2;
using engine::Vec3;

namespace {

int wrapped(int value, int period) {
    // `%` keeps the sign of `value`, hence the second step: -1 with period 8 gives (-1 + 8) % 8 =
    // 7.
    return period > 0 ? (value % period + period) % period : value;
}

float blend(float from, float to, float t) {
    return from + (to - from) * t * t * (3.f - 2.f * t);
}

} // namespace

float hashNoise(int x, int y, std::uint32_t seed) {
    // Unsigned sums wrap on overflow, so negative coordinates hash as well as positive ones.
    std::uint32_t bits = static_cast<std::uint32_t>(x) * 0x9e3779b1u + static_cast<std::uint32_t>(y) * 0x85ebca77u +
                         (seed + 1u) * 0xc2b2ae3du;
    bits = (bits ^ bits >> 16) * 0x7feb352du;
    bits = (bits ^ bits >> 15) * 0x846ca68bu;
    // A float holds 24 bits exactly, so the largest result stays just below 1 instead of rounding
    // up to it.
    return static_cast<float>((bits ^ bits >> 16) >> 8) / static_cast<float>(1 << 24);
}

float noise(Vec2 point, std::uint32_t seed, int period) {
    const int x = static_cast<int>(std::floor(point.x));
    const int y = static_cast<int>(std::floor(point.y));
    const int left = wrapped(x, period), right = wrapped(x + 1, period);
    const auto row = [&](int at) { return blend(hashNoise(left, at, seed), hashNoise(right, at, seed), point.x - x); };
    return blend(row(wrapped(y, period)), row(wrapped(y + 1, period)), point.y - y);
}

float noise(Vec3 point, std::uint32_t seed) {
    const int z = static_cast<int>(std::floor(point.z));
    const auto layer = [&](int at) {
        return noise(Vec2{point.x, point.y}, seed * 7919u + static_cast<std::uint32_t>(at));
    };
    return blend(layer(z), layer(z + 1), point.z - z);
}

float fractalNoise(Vec2 point, int octaves, std::uint32_t seed, int period) {
    float sum = 0.f;
    float total = 0.f;
    for (int octave = 0; octave < std::max(octaves, 1); ++octave) {
        const int frequency = 1 << octave;
        // The period grows with the frequency, so each octave repeats over the same stretch of
        // `point`.
        sum += noise(point * static_cast<float>(frequency), seed + 101u * octave, period * frequency) / frequency;
        total += 1.f / frequency;
    }
    return sum / total;
}

NoiseCell cellNoise(Vec2 point, std::uint32_t seed, int period) {
    const int homeX = static_cast<int>(std::floor(point.x));
    const int homeY = static_cast<int>(std::floor(point.y));
    NoiseCell cell{INFINITY, 0.f, 0.f};
    float second = INFINITY;
    for (int y = homeY - 1; y <= homeY + 1; ++y) {
        for (int x = homeX - 1; x <= homeX + 1; ++x) {
            const auto random = [&](std::uint32_t salt) {
                return hashNoise(wrapped(x, period), wrapped(y, period), seed * 3u + salt);
            };
            const float distance = (Vec2{x + random(0), y + random(1)} - point).length();
            // The runner-up is updated first, while `cell.distance` is still the old nearest. With
            // nearest 0.4 and second 0.7, a centre at 0.3 makes second 0.4 and then nearest 0.3.
            second = std::min(second, std::max(distance, cell.distance));
            if (distance < cell.distance) cell = {distance, 0.f, random(2)};
        }
    }
    cell.edge = std::min(second - cell.distance, 1.f);
    cell.distance = std::min(cell.distance, 1.f);
    return cell;
}

} // namespace content
