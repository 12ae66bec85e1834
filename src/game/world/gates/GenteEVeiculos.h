#pragma once

#include "engine/Prelude.h"

namespace KelsaPortoes {

/// The layers of whatever a gate must not close on.
class GenteEVeiculos {
public:
    /// For overlap queries; read it before the next one.
    static Static<std::array<Ref<Collider>, 64>> Buffer;

    /// People and the player's vehicles.
    static LayerMask Gente();
    static LayerMask ComTrafego();
    static void Zerar();
};

} // namespace KelsaPortoes
