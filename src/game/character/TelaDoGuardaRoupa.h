#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// The screen on which the player changes clothes.
class TelaDoGuardaRoupa : public Behaviour {
public:
    static bool Aberta();
};

} // namespace KelsaPersonagem
