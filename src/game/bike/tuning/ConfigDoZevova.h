#pragma once

#include "engine/math/Scalar.h"

namespace KelsaZevova {

/// What the rev cut interrupts: the fuel, the spark, or both.
enum class TipoDeCorte { Injecao, Ignicao, Ambos };
enum class ModoDoTwoStep { Desabilitado, Injecao, Ignicao, Ambos };

/// One bike's settings of the engine-control module. A hysteresis is the rpm lost in a cut.
struct ConfigDoZevova {
    TipoDeCorte TipoDoCorte = TipoDeCorte::Ignicao;
    int RpmDoCorte = 0;
    int Histerese = 570;
    int TiroNaTroca = 0; ///< Pops on each upshift.
    bool TiroNoCorte = false;
    ModoDoTwoStep TwoStep = ModoDoTwoStep::Ignicao;
    int RpmDoTwoStep = 0;
    int HistereseDoTwoStep = 300;
    int InjecaoNoCorte = 5; ///< 0..10.
    int AnguloNoCorte = 2;  ///< 0..15 degrees.
    bool Lenta = false;
    int RpmDaLenta = 2200;
    int HistereseDaLenta = 600;
    int IntensidadeDosPops = 3; ///< 1..5.
    int DuracaoDoRajadao = 3;   ///< Seconds.
    int RpmMinimoDosPops = 3000;
    int Fogo = 70;        ///< Per cent.
    int LimitadorKmh = 0; ///< 0 is off.
    /// Fitted on the bike; off while it is bought but taken out, kept for a free reinstall.
    bool Instalado = false;

    bool TwoStepLigado() const { return TwoStep != ModoDoTwoStep::Desabilitado; }

    /// Beats a second: each falls by the hysteresis, rises by it, and stays on the plateau.
    static float Batidas(float histerese, float queda, float subida, float plato, float minimo, float maximo) {
        using namespace engine::math;
        const float duracao = histerese / max(queda, 1) + histerese / max(subida, 1) + plato;
        return clamp(1 / max(duracao, 0.001f), minimo, maximo);
    }
    /// The share of a beat that is spent falling.
    static float Parte(float histerese, float queda, float batidas) {
        return engine::math::clamp(histerese / engine::math::max(queda, 1) * batidas, 0.2f, 0.75f);
    }
};

} // namespace KelsaZevova
