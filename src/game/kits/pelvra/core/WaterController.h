#pragma once

#include "engine/Prelude.h"

namespace Pelvra::Core {

/// Switches the water's navigation object off when the scene starts, so that walkers plan round the water.
class WaterController : public Behaviour {
public:
    Ref<SceneObject> waterNavMesh;

    void onStart() {
        if (waterNavMesh) waterNavMesh->setActive(false);
    }
};

} // namespace Pelvra::Core
