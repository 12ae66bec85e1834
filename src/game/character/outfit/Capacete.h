#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// The player's helmet.
class Capacete : public Behaviour {
public:
    enum class Parte { Viseira, Queixeira, Oculos };

    static bool Posto();
    static bool Ocupado();
    static void TirarTudoNaHora(std::string_view motivo);
    static bool ParteAberta(Parte parte);
};

} // namespace KelsaPersonagem
