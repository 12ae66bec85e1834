#pragma once

#include "game/car/util/Vekt_GetBounds.h"

/// Traffic cars are measured as the player's are.
struct Qzt_GetBounds : Vekt_GetBounds {
    /// The world box around a box given in the transform's space.
    static Bounds TransformBounds(const Transform& space, const Bounds& local) {
        return local.transformed(space.localToWorld());
    }
};
