#pragma once

#include "engine/Prelude.h"

#include "game/economy/CasasDoJogador.h"

namespace KelsaPersonagem {

/// The wardrobes in the player's houses.
class GuardaRoupaDasCasas : public Behaviour {
public:
    static Vec3 PontoNoMapa(KelsaEconomia::CasasDoJogador::Casa casa);
};

} // namespace KelsaPersonagem
