#pragma once

#include "engine/Prelude.h"

namespace engine {
class Renderer;
}

namespace KelsaVadarez {

/// Puts a vehicle's stickers on it.
class AdesivosDaMoto : public Behaviour {
public:
    static bool EhAdesivo(const Renderer& renderer);
};

} // namespace KelsaVadarez
