#pragma once

#include "engine/Prelude.h"

namespace engine {
class Renderer;
}

namespace KelsaVadarez {

class PecasDaMoto;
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
    /// The bike's own, added when missing.
    static Ref<AdesivosDaMoto> De(Ref<PecasDaMoto> pecas);
    /// Shows or hides each piece by whether the part under it is on the vehicle.
    void AtualizarVisibilidade();
};

} // namespace KelsaVadarez
