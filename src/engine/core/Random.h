#pragma once

#include "engine/math/Rng.h"

/// The game's shared generator; main thread only. Seeded content uses an Rng of its own.
namespace engine::Random {

Rng& generator();
inline void seed(uint64_t seed) {
    generator() = Rng(seed);
}

inline float value() {
    return generator().value();
}
inline float range(float low, float high) {
    return generator().range(low, high);
}
/// high is excluded.
inline int rangeInt(int low, int high) {
    return generator().rangeInt(low, high);
}
inline Vec2 insideCircle() {
    return generator().insideCircle();
}
inline Vec3 insideSphere() {
    return generator().insideSphere();
}
inline Vec3 onSphere() {
    return generator().onSphere();
}
inline Quat rotation() {
    return generator().rotation();
}

/// A stream of its own, forked from a copy of the shared one: a system drawing from it shifts no other's draws, and
/// what else draws as the world is built (more houses, more parked cars) leaves its draws as the seed gave them.
inline Rng forked(uint64_t salt) {
    Rng copy = generator();
    return Rng(copy.next() ^ salt);
}

} // namespace engine::Random
