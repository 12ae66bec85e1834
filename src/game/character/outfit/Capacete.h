#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// The player's helmet.
class Capacete : public Behaviour {
public:
    static bool Posto();
    static bool Ocupado();
    static void TirarTudoNaHora(std::string_view motivo);
};

} // namespace KelsaPersonagem
