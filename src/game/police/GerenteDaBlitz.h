#pragma once

#include "engine/Prelude.h"

namespace KelsaBlitz {

/// Runs the town's road blocks.
class GerenteDaBlitz : public Behaviour {
public:
    static Ref<GerenteDaBlitz> Instancia();
    /// Sets the GPS to the map's driving school, with its own sound.
    void MarcarAutoescolaNoGps();
};

} // namespace KelsaBlitz
