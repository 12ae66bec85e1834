/*
 * Draws repeatable random numbers, each shape being built from draws on the same state, so adding
 * or reordering calls changes everything after them.
 */
#include "engine/math/Rng.h"

#include <bit>

namespace engine {

Rng::Rng(uint64_t seed) {
    next();
    m_state += seed;
    next();
}

uint32_t Rng::next() {
    const uint64_t old = m_state;
    m_state = old * 6364136223846793005ull + 1442695040888963407ull;
    // The top five bits of the old state choose how far to rotate the result.
    return std::rotr(uint32_t(((old >> 18) ^ old) >> 27), int(old >> 59));
}

int Rng::rangeInt(int low, int high) {
    if (high <= low) return low;
    // Scales 32 random bits to the span, high excluded: for 10..16 a draw of 0x80000000 gives 13.
    // The 64-bit maths keeps high - low from overflowing.
    return int(low + int64_t((uint64_t(next()) * uint64_t(int64_t(high) - low)) >> 32));
}

Vec2 Rng::insideCircle() {
    const float degrees = range(0, 360);
    // Area grows with the radius squared; without the root, points would crowd the centre.
    return Vec2(math::cosDeg(degrees), math::sinDeg(degrees)) * std::sqrt(value());
}

Vec3 Rng::insideSphere() {
    const Vec3 direction = onSphere();
    return direction * std::cbrt(value());
}

Vec3 Rng::onSphere() {
    const float height = range(-1, 1);
    const float degrees = range(0, 360);
    // Equal bands of height cover equal areas of a sphere, so height can be drawn evenly.
    const float radius = std::sqrt(1 - height * height);
    return {radius * math::cosDeg(degrees), height, radius * math::sinDeg(degrees)};
}

Quat Rng::rotation() {
    const Quat aim = Quat::look(onSphere());
    // Spins about z first, then aims z at a random point.
    return aim * Quat::angleAxis(range(0, 360), Vec3::forward());
}

} // namespace engine
