/*
 * Evaluates damping, gradient noise and the sRGB curve for single floats. The damping functions
 * feed the Vec3 version with one axis in use, so scalars, angles and vectors share one formula.
 * The noise hashes the four lattice corners around a point and blends their slopes.
 */
#include "engine/math/Scalar.h"

#include "engine/math/Vec.h"

namespace engine::math {
namespace {

/// The dot product of (dx, dy) with the gradient that belongs to one lattice corner.
float cornerSlope(int cellX, int cellY, float dx, float dy) {
    // The casts to unsigned let negative cells and overflowing products wrap in a defined way, so
    // a cell hashes alike everywhere.
    uint32_t hash = uint32_t(cellX) * 0x8da6b343u + uint32_t(cellY) * 0xd8163841u + 0x9e3779b9u;
    hash = (hash ^ (hash >> 15)) * 0x2c1b3c6du;
    hash = (hash ^ (hash >> 12)) * 0x297a2d39u;
    constexpr Vec2 kGradients[8] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // The top three bits give 0..7, one index for each gradient.
    return dot(kGradients[hash >> 29], Vec2(dx, dy));
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without a crease; 0.5 maps
// to 0.5.
float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

} // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    Vec3 velocity3(velocity, 0, 0);
    const Vec3 result =
        engine::smoothDamp(Vec3(current, 0, 0), Vec3(target, 0, 0), velocity3, smoothTime, maxSpeed, deltaTime);
    velocity = velocity3.x;
    return result.x;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Going from 350 to 10 aims at 370, so the result can leave 0..360.
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

float perlin(float x, float y) {
    const int cellX = floorToInt(x) % 0x100000, cellY = floorToInt(y) % 0x100000;
    const float dx = x - std::floor(x), dy = y - std::floor(y);
    const float low =
        lerpUnclamped(cornerSlope(cellX, cellY, dx, dy), cornerSlope(cellX + 1, cellY, dx - 1, dy), fade(dx));
    const float high = lerpUnclamped(cornerSlope(cellX, cellY + 1, dx, dy - 1),
                                     cornerSlope(cellX + 1, cellY + 1, dx - 1, dy - 1), fade(dx));
    // Whole-number coordinates give exactly 0.5, because each contributing offset there is zero.
    return clamp01(0.5f + 0.65f * lerpUnclamped(low, high, fade(dy)));
}

float srgbToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float linearToSrgb(float value) {
    return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1 / 2.4f) - 0.055f;
}

} // namespace engine::math
