#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

namespace KelsaPersonagem {

/// The player's helmet.
class Capacete : public Behaviour {
public:
    enum class Parte { Viseira, Queixeira, Oculos };

    static bool Posto();
    static bool Ocupado();
    static void TirarTudoNaHora(std::string_view motivo);
    static bool ParteAberta(Parte parte);
    /// 0..1: how busy that hand (0 left, 1 right) of that rider is with the helmet.
    static float PesoDaMao(Ref<Animator> piloto, int mao);
};

} // namespace KelsaPersonagem
