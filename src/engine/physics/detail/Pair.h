#pragma once

#include "engine/physics/detail/Shape.h"
#include "engine/physics/detail/geometry/Patch.h"

namespace engine::physics {

/// A point that was solved, kept to give the next step a head start.
struct SolvedPoint {
    btVector3 position; ///< In the space of the pair's first body, or else its second.
    btVector3 normal;
    btScalar impulse;
};

/// Two shapes that touch, or overlap when one is a trigger. Normals point from the second to the first.
struct Pair {
    static constexpr int kMaxPatches = 4;

    /// Takes in a patch, joining it to one with much the same normal.
    void add(const Patch& patch);

    Shape* first = nullptr;
    Shape* second = nullptr;
    bool isTrigger = false;
    bool isNew = true;
    uint64_t foundStep = 0;
    /// For a trigger on a mesh, the leaf of the mesh's tree whose triangle it overlapped, or -1.
    int overlappedLeaf = -1;

    FixedList<Patch, kMaxPatches> patches;
    FixedList<SolvedPoint, kMaxPatches * 4> solved;
    btVector3 impulse{0, 0, 0};          ///< On the first.
    btVector3 relativeVelocity{0, 0, 0}; ///< The second's less the first's, before solving.
};

} // namespace engine::physics
