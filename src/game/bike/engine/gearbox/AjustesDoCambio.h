#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"

namespace KelsaBikeIntegration {

/// How a bike's gearbox and clutch feel. Speeds are in m/s and times in seconds; a pair runs from weak to strong.
struct AjustesDoCambio {
    Key teclaPassar = Key::T;
    Key teclaReduzir = Key::G;
    Key teclaEmbreagem = Key::B;

    // The manual box
    float torqueForaDaFaixa = 0.25f; ///< The least drive in too high a gear: the bike pulls weakly and never stalls.
    float corteDaTrocaSemEmbreagem = 0.12f;
    float folgaDaReduzida = 4.2f; ///< How far above the lower gear's top speed a downshift still goes in.
    float velocidadeDoNeutro = 2;
    float esperaDaReduzida = 1.2f; ///< How long a refused downshift waits for the speed to fall.
    float freioMotor = 1.5f;       ///< m/s² with the throttle shut at the gear's top speed.
    float freioAcimaDoTeto = 2;

    // Dumping the clutch
    float tempoMinimoSegurando = 0.2f;
    float gasMinimoNaSoltada = 0.5f;
    std::vector<float> fatorDaMarcha{1, 0.8f, 0.55f, 0.35f, 0.2f, 0.15f}; ///< The last serves all higher gears.
    float forcaMinimaParaGrau = 0.3f;
    Vec2 puxada{0.45f, 1}; ///< The wheelie request; less than the first lifts nothing.
    Vec2 duracaoDaPuxada{0.2f, 0.55f};
    float extraParada = 0.15f; ///< Added to that from a standstill.
    float esperaPeloChao = 0.4f;
    float impulsoDaSoltada = 0.5f; ///< Extra drive, as a share of the usual.
    float duracaoDoImpulso = 0.35f;
    float pisoDoGiro = 0.85f; ///< The share of the revs that the engine keeps at first.
    float duracaoDoPiso = 0.5f;
    float quedaDoPicoDoGiro = 4000; ///< Rpm a second.

    // A tap of the clutch: a jolt and a hop, but no wheelie
    bool queimada = true;
    float impulsoDaQueimada = 1;
    float duracaoDaQueimada = 0.2f;
    float excessoDoTrancoCheio = 0.35f;
    Vec2 pulinho{1.5f, 4.5f}; ///< Degrees.
    Vec2 trancoNoCorpo{0.35f, 1};
    float profundidadeDaMordida = 0.65f; ///< How far the revs drop towards the wheel's.
    float duracaoDaMordida = 0.12f;
    float janelaDoRitmo = 0.35f; ///< A pull this soon after a release is pumping, which needs a longer hold to lift.
    float segurarParaGrauNoRitmo = 0.35f;
    float inclinacaoSemPulinho = 12; ///< Degrees of lean at which the hop is all but gone; 0 never.
    float trancoNaPrimeiraPessoa = 0.4f;
};

} // namespace KelsaBikeIntegration
