#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// A bike's rear fender, which falls scrape away and tear off.
class ParaBarroDanificavel : public Behaviour {
public:
    bool deixarRastro = true;    ///< Scraping marks the road.
    float segundosDoRastro = 90; ///< How long a mark lasts.
    /// Metres from the rear wheel, along the bike, to the back of the seat.
    float bancoAtras = 0;

    bool ForaDaMoto() const;
    /// Whether a point in the world lies in the part that was scraped away.
    bool PontoRaspado(Vec3 ponto) const;
};

} // namespace KelsaBikeIntegration
