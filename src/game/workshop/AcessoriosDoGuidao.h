#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// The mirrors and other fittings of a bike's handlebar.
class PecasDaMoto;

class AcessoriosDoGuidao : public Behaviour {
public:
    /// Finds or builds the bike's accessories and registers their parts; returns at once when already done.
    static void Preparar(PecasDaMoto* pecas);
    /// Poses the antenna from the bike's record.
    static void AplicarAjustes(PecasDaMoto* pecas);
    /// Puts the front turn signals where the chosen mirrors have them.
    void ReaplicarSetas();
};

} // namespace KelsaVadarez
