#pragma once

#include "engine/Prelude.h"

namespace KelsaJet {
class CarretinhaDoJet;
}

namespace KelsaJet {

/// Keeps the player's trailer beside his garage.
class GerenteDoJet : public Behaviour {
public:
    static Ref<CarretinhaDoJet> Atual();
    static Ref<CarretinhaDoJet> Garantir();
    static bool TemLugar();
};

} // namespace KelsaJet
