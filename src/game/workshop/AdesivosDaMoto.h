#pragma once

#include "engine/Prelude.h"

namespace engine {
class Renderer;
}

namespace KelsaVadarez {

class TuningDoCarro;

/// Puts a vehicle's stickers on it.
class AdesivosDaMoto : public Behaviour {
public:
    static bool EhAdesivo(const Renderer& renderer);
    /// Finds or adds the sticker set on the car's object, linked to the car; null when there is none to be had.
    static Ref<AdesivosDaMoto> DoCarro(Ref<TuningDoCarro> carro);

    /// Raised when the pieces drawn change.
    Event<> PedacosMudaram;

    /// Rebuilds every sticker, a few a frame when gradual.
    void Montar(bool gradual);
};

} // namespace KelsaVadarez
