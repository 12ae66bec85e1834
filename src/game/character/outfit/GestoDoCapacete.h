#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
} // namespace engine

namespace KelsaPersonagem {

/// The arms' pose at the start of a gesture, and the elbows' bend through it.
struct BaseDosBracos {
    std::array<Vec3, 2> Pulso{}, Cotovelo{}, Dobra{};
    std::array<Quat, 2> Mao{}, MaoNoAntebraco{};
};

/// The timing of a helmet gesture, shared by everyone who wears one.
struct GestoDoCapacete {
    struct Pesos {
        float Braco = 0, Contato = 0, Soltura = 0, TempoDoClipe = 0;
    };
    struct Caminho {
        float AoLongo = 0, Acima = 0, Inclinacao = 0;
    };
    static Pesos PesosPorTirar(float tempo, bool tirando);
    /// sin(pi u) of u clamped to 0..1.
    static float Sino(float u);
    static Caminho CaminhoDaMao(float tempo, bool tirando);
    static float DedosParaTras(float tempo, bool tirando);
    static void GuardarBase(const Ref<Animator>& anim, BaseDosBracos& base);
    static void MaosNoCasco(const Ref<Animator>& anim, const Mat4& capacete, float meiaLargura, float contato,
                            float soltura, BaseDosBracos& base, float dedos);
};

} // namespace KelsaPersonagem
