#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {

/// Holds a set of colliders that are being edited. It does nothing in the game.
class ColliderAdjustmentTool : public Behaviour {
public:
    bool editMode = false;
    bool mirrorEnabled = false;
    std::vector<Ref<Collider>> childColliders;
};

} // namespace Brivo_Pro
