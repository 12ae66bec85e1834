#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {

/// Which layers are solid to cameras and to placement tests.
class CamadasDeObstaculo {
public:
    /// The world, without vehicles or people.
    static LayerMask Mascara();
    static LayerMask SoVeiculos();
    static LayerMask ComVeiculos() { return Mascara() | SoVeiculos(); }
};

} // namespace KelsaVeiculos
