#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// The rider's tricks.
class CatalogoDeManobras : public Resource {
public:
    /// Share of the balance angle at which tricks end.
    float FracaoDeSaida = 0.55f;
    static Asset<CatalogoDeManobras> Carregar();
};

} // namespace KelsaBikeIntegration
