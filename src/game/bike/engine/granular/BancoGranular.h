#pragma once

#include "game/bike/engine/granular/ConfiguracaoZoz.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace KelsaBikeIntegration {

struct MedidasDosGraos;

/// A channel's index in its bank. Even roles play on the engine bus, odd ones on the exhaust bus.
enum PapelDoCanal : int { MotorAcel, EscapeAcel, MotorDesacel, EscapeDesacel, MotorLenta, EscapeLenta };

inline constexpr int k_Canais = 6;
/// A four-stroke cycle takes two turns, so a cycle frequency of 1 Hz is 120 rpm.
inline constexpr float k_RpmPorHz = 120;

/// One run of the engine, cut into grains of one cycle each (or half of one).
struct CanalGranular {
    /// Holds the channel's measures for as long as it lives. A copy starts without them.
    struct Cache {
        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) {
            medidas.reset();
            ganhos.reset();
            return *this;
        }
        std::shared_ptr<const MedidasDosGraos> medidas;
        /// Each grain's gain towards unit level, for the simpler engine.
        std::shared_ptr<const std::vector<float>> ganhos;
    };

    int Inicio = 0; ///< In the bank's Pcm.
    int Comprimento = 0;
    std::vector<int> GraoInicio; ///< From the channel's start, in recording order.
    std::vector<int> GraoTamanho;
    std::vector<float> GraoHz;
    std::vector<int> OrdemPorHz;
    std::vector<int> LacoInicio; ///< Per loop, its first position in LacoGraos.
    std::vector<int> LacoQuantos;
    std::vector<int> LacoGraos;
    std::vector<float> LacoHzMedio; ///< Rising.
    int VolumeMb = 0;
    float ProporcaoMaxDeLaco = 0;
    int GraosPorCiclo = 1;
    /// It may play below, or above, its own range without fading out.
    bool EsticarAbaixo = false, EsticarAcima = false;
    float HzMin = 0, HzMax = 0, HzMedio = 0;

    // What the importer found; playback ignores these.
    int Barramento = 0;
    int Relogio = 0;
    uint32_t IdDoStream = 0;
    int GraosNaTabela = 0;
    int GraosInseridos = 0;
    float RazaoMeiaOrdem = 0;

    mutable Cache Analise;

    CanalGranular Copia() const { return *this; }
    int Graos() const { return int(GraoInicio.size()); }
    std::span<const int> GraosDoLaco(int laco) const;
    /// Works out OrdemPorHz, HzMin, HzMax and HzMedio from GraoHz.
    void Ordenar();
};

/// A starter, click, shut-off or pop. One that the bank lacks has no length.
struct SomAvulso {
    int Inicio = 0;
    int Comprimento = 0;
    int VolumeMb = 0;
    int TomCents = 0;
    bool Laco = false;
    uint32_t IdDoStream = 0;
};

/// All the sound of one engine. It never changes once it is made.
struct BancoGranular {
    std::string Nome;
    int TaxaDaFonte = 0;
    std::vector<int16_t> Pcm; ///< Mono.
    std::vector<CanalGranular> Canais;
    SomAvulso Arranque, ParadaDoArranque, Desligamento;
    std::vector<SomAvulso> Pipocos;
    std::optional<ConfiguracaoZoz> Zoz;
    std::string Relatorio;

    static int BarramentoDe(int papel) { return papel % 2; }

    /// It is complete, and every span, table and index stays within what it refers to.
    bool Valido() const;
    /// The samples of a channel or a one-shot sound.
    template <class Som> std::span<const int16_t> Trecho(const Som& som) const {
        return std::span(Pcm).subspan(som.Inicio, som.Comprimento);
    }
};

} // namespace KelsaBikeIntegration
