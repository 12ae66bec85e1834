#pragma once

#include <atomic>

namespace KelsaBikeIntegration {

/// What the main thread tells a synthesiser; the audio thread only reads it. There is no lock, so a render may see a
/// mix of two frames' values. Events are counters: several of one kind between two renders count as one.
struct ComandosDoMotor {
    static constexpr float k_MudoDb = -120;

    std::atomic<bool> Ligado = false;
    std::atomic<float> Rpm = 0;
    std::atomic<float> RpmLenta = 0;
    std::atomic<float> RpmTeto = 0;
    std::atomic<float> Carga = 0;      ///< 0..1.
    std::atomic<bool> Cortado = false; ///< The ignition is cut now.
    std::atomic<float> GanhoMotorDb = 0;
    std::atomic<float> GanhoEscapeDb = 0;
    std::atomic<float> Volume = 1;
    std::atomic<float> EscapeSobOMotorDb = k_MudoDb; ///< In an engine-only synthesiser, the level of the exhaust.
    std::atomic<bool> SoOEscapamento = false;
    std::atomic<bool> CanoDireto = false;
    std::atomic<bool> EmbreagemAberta = false;
    std::atomic<bool> PipocosNoCorte = true;
    std::atomic<bool> NoLimitador = false;
    std::atomic<bool> PipocosNaTroca = true;
    std::atomic<int> CortesNoLimitador = 0; ///< Cuts allowed in one stay at the limiter; 0 is no limit.

    std::atomic<int> Partidas = 0;
    std::atomic<int> Pegadas = 0;
    std::atomic<int> Desligamentos = 0;
    std::atomic<int> TrocasDeMarcha = 0;
    std::atomic<int> PipocosManuais = 0;
    std::atomic<int> LimitadorRearmado = 0;

    // Stamps order ignition events posted close together. Each is written just before its counter grows.
    std::atomic<int> Sequencia = 0;
    std::atomic<int> SeqPartida = 0;
    std::atomic<int> SeqPegada = 0;
    std::atomic<int> SeqDesligamento = 0;

    std::atomic<bool> DesligouComSom = false;
    std::atomic<bool> UltimaTrocaSubiu = false;
    std::atomic<bool> UltimaTrocaSeca = false; ///< A quick shift, without the usual cut.

    int Carimbo() { return ++Sequencia; }

    void PostarPartida() {
        SeqPartida = Carimbo();
        ++Partidas;
    }
    void PostarPegada() {
        Ligado = true;
        SeqPegada = Carimbo();
        ++Pegadas;
    }
    void PostarDesligamento(bool comSom) {
        DesligouComSom = comSom;
        Ligado = false;
        SeqDesligamento = Carimbo();
        ++Desligamentos;
    }
    void PostarTroca(bool subiu, bool seca) {
        UltimaTrocaSubiu = subiu;
        UltimaTrocaSeca = seca;
        ++TrocasDeMarcha;
    }
};

} // namespace KelsaBikeIntegration
