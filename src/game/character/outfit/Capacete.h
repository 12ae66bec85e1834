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

    /// On the head. Until the helmet's own gestures exist this is a worn flag, on at start.
    static bool Posto();
    static bool Ocupado();
    /// Puts the helmet on when it is off and takes it off when it is on.
    static void Alternar();
    static void TirarTudoNaHora(std::string_view motivo);
    static bool ParteAberta(Parte parte);
    /// The cap is off the head: in the hand, put away, or under the helmet while no cap gesture runs.
    static bool BoneFora();
    /// 0..1: how busy that hand (0 left, 1 right) of that rider is with the helmet.
    static float PesoDaMao(Ref<Animator> piloto, int mao);
    /// The shell of the helmet on his head, in the world: false, with a zero centre and radius, while none is worn.
    static bool CascoNaCabeca(Vec3& centro, float& raio);
};

} // namespace KelsaPersonagem
