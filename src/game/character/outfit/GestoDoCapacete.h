#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
} // namespace engine

namespace KelsaPersonagem {

class PoseGravadaDoCapacete;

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

    // Both hands on a helmet's shell, for any wearer with the gesture baked on him; `corpo` is his animator's
    // transform and `escala` his body scale.

    /// The recorded arms' wrists, elbows and hands, after this frame's arm playback.
    static void GuardarBase(const PoseGravadaDoCapacete& g, BaseDosBracos& base);
    static void MaosNoCasco(PoseGravadaDoCapacete& g, const Transform& corpo, float escala, const Mat4& capacete,
                            float meiaLargura, float contato, float soltura, BaseDosBracos& base, float paraTras);
    /// One arm to a wrist target with a hand rotation, going back to the recorded arm as `volta` rises.
    static void MaoComVolta(PoseGravadaDoCapacete& g, const Transform& corpo, float escala, BaseDosBracos& base,
                            int lado, Vec3 alvo, Quat rotacao, Vec3 polo, float contato, float volta);
    /// Straightens a wrist bent past 58 degrees, softly.
    static void SegurarOPunho(PoseGravadaDoCapacete& g, int lado, float peso);
};

} // namespace KelsaPersonagem
