#include "engine/physics/detail/Pair.h"

namespace engine::physics {
namespace {

/// The cosine of the angle within which two patches count as one: a quarter of a degree.
constexpr btScalar kSameNormal = 0.99999;

btScalar depthOf(const Patch& patch) {
    return -std::ranges::min(patch.points, {}, &PatchPoint::separation).separation;
}

} // namespace

void Pair::add(const Patch& patch) {
    for (Patch& known : patches)
        if (known.normal.dot(patch.normal) > kSameNormal) return known.absorb(patch);
    if (patches.size() < kMaxPatches) return patches.add(patch);

    // On rough ground the room runs out. Of the two most alike the deeper stays, so a wall is never lost to a floor.
    Patch extra = patch;
    const auto likeness = [](const Patch& one, const Patch& other) { return one.normal.dot(other.normal); };
    Patch* kept = &patches[0];
    Patch* dropped = &extra;
    for (Patch* one = patches.begin(); one != patches.end(); ++one) {
        for (Patch* other = one + 1; other <= patches.end(); ++other) {
            Patch* candidate = other == patches.end() ? &extra : other;
            if (likeness(*one, *candidate) <= likeness(*kept, *dropped)) continue;
            kept = one;
            dropped = candidate;
        }
    }
    if (depthOf(*dropped) > depthOf(*kept)) std::swap(*kept, *dropped);
    kept->absorb(*dropped);
    *dropped = extra;
}

} // namespace engine::physics
