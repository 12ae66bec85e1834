#pragma once

#include "engine/Prelude.h"
#include "engine/core/Json.h"
#include "engine/math/Scalar.h"

#include <array>

namespace KelsaZevova {

/// What the rev cut interrupts: the fuel, the spark, or both.
enum class TipoDeCorte : int32_t { Injecao = 0, Ignicao = 1, Ambos = 2 };
enum class ModoDoTwoStep : int32_t { Desabilitado = 0, Injecao = 1, Ignicao = 2, Ambos = 3 };
enum class MapaDoZevova : int32_t { Economico = 0, Original = 1, Esportivo = 2, Pista = 3 };
enum class PresetDoZevova : int32_t { Personalizado = -1, Original = 0, Rua = 1, Show = 2, Pista = 3 };

/// What bounds the module on one bike. The defaults stand for what a bike can't tell.
struct NumerosDaMoto {
    int32_t Idle = 1400;
    int32_t Fabrica = 9000; ///< The factory cut, in whole hundreds.
    int32_t Maximo = 10000;
    int32_t MinimoDoCorte = 6000;
    int32_t KmhMaximo = 120; ///< Factory top speed, a multiple of 5, at least 25.
};

/// One bike's settings of the engine-control module. A hysteresis is the rpm lost in a cut. The stored text keeps
/// these names and this order: share files carry it to other copies of the game.
struct ConfigDoZevova {
    int32_t Versao = 1;
    /// Fitted on the bike; off while it is bought but taken out, kept for a free reinstall.
    bool Instalado = false;
    int32_t Preset = int32_t(PresetDoZevova::Rua);
    TipoDeCorte TipoDoCorte = TipoDeCorte::Ignicao;
    int32_t RpmDoCorte = 0; ///< 0 until fitted to a bike.
    int32_t Histerese = 570;
    int32_t TiroNaTroca = 0; ///< Pops on each upshift.
    bool TiroNoCorte = false;
    ModoDoTwoStep TwoStep = ModoDoTwoStep::Ignicao;
    int32_t RpmDoTwoStep = 0; ///< 0 until fitted to a bike.
    int32_t HistereseDoTwoStep = 300;
    int32_t InjecaoNoCorte = 5; ///< 0..10.
    int32_t AnguloNoCorte = 2;  ///< 0..15 degrees.
    bool Lenta = false;
    int32_t RpmDaLenta = 2200;
    int32_t HistereseDaLenta = 600;
    int32_t ModoDosPops = 1;        ///< The rev limiter's pop mode.
    int32_t PipocoDeAntes = 0;      ///< The bike's pop mode before the module; it comes back on removal.
    int32_t IntensidadeDosPops = 3; ///< 1..5.
    int32_t DuracaoDoRajadao = 3;   ///< Seconds.
    int32_t RpmMinimoDosPops = 3000;
    int32_t Fogo = 70; ///< Per cent.
    int32_t Mapa = int32_t(MapaDoZevova::Esportivo);
    int32_t Avanco = 0;       ///< Degrees of ignition advance.
    int32_t LimitadorKmh = 0; ///< 0 is off.

    static constexpr std::array<float, 4> k_FatorDoMapa{0.95f, 1.0f, 1.05f, 1.10f};

    bool TwoStepLigado() const { return TwoStep != ModoDoTwoStep::Desabilitado; }
    float FatorDePotencia() const {
        using namespace engine::math;
        return k_FatorDoMapa[std::size_t(clamp(Mapa, 0, 3))] * (1 + 0.01f * float(clamp(Avanco, -3, 3)));
    }

    static ConfigDoZevova Padrao(const NumerosDaMoto& n);
    /// -1 changes nothing; any other unknown number writes the street values and ends custom.
    void AplicarPreset(int p, const NumerosDaMoto& n);
    /// Fits a record that never met a bike, limits it, and tells whether its text changed.
    bool Validar(const NumerosDaMoto& n);
    void Limitar(const NumerosDaMoto& n);
    std::string Texto() const { return json::write(*this); }

    /// Rounded half to even, as the stored values always were.
    static int Centena(float rpm);
    static int Passo(int valor, int passo);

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

    void fields(JsonFields& field) {
        field("Versao", Versao);
        field("Instalado", Instalado);
        field("Preset", Preset);
        field("TipoDoCorte", TipoDoCorte);
        field("RpmDoCorte", RpmDoCorte);
        field("Histerese", Histerese);
        field("TiroNaTroca", TiroNaTroca);
        field("TiroNoCorte", TiroNoCorte);
        field("TwoStep", TwoStep);
        field("RpmDoTwoStep", RpmDoTwoStep);
        field("HistereseDoTwoStep", HistereseDoTwoStep);
        field("InjecaoNoCorte", InjecaoNoCorte);
        field("AnguloNoCorte", AnguloNoCorte);
        field("Lenta", Lenta);
        field("RpmDaLenta", RpmDaLenta);
        field("HistereseDaLenta", HistereseDaLenta);
        field("ModoDosPops", ModoDosPops);
        field("PipocoDeAntes", PipocoDeAntes);
        field("IntensidadeDosPops", IntensidadeDosPops);
        field("DuracaoDoRajadao", DuracaoDoRajadao);
        field("RpmMinimoDosPops", RpmMinimoDosPops);
        field("Fogo", Fogo);
        field("Mapa", Mapa);
        field("Avanco", Avanco);
        field("LimitadorKmh", LimitadorKmh);
    }
};

} // namespace KelsaZevova
