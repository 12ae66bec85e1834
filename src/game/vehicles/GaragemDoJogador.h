#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {

/// The player's garage.
class GaragemDoJogador : public Behaviour {
public:
    static bool JogadorAPe();
};

} // namespace KelsaVeiculos
