#pragma once

#include "engine/Prelude.h"

class Qzt_TrafficSpawner;

namespace ZavivuvAzuv {

/// The player's options for the police, the clock, the weather and the traffic, stored and applied at once.
/// Switching the police off in a chase waits until he has shaken them off.
class OpcoesDoJogo {
public:
    static constexpr std::string_view k_ChaveViaturas = "Jogo.Viaturas";
    static constexpr std::string_view k_ChaveHorario = "Jogo.Horario";
    static constexpr std::string_view k_ChaveClima = "Jogo.Clima";
    static constexpr std::string_view k_ChaveTrafego = "Jogo.Trafego";

    static constexpr std::array<std::string_view, 4> NomesDoHorario{"AUTO", "DIA", "TARDE", "NOITE"};
    /// The hour pinned on the clock; -1 releases it.
    static constexpr std::array<float, 4> HorasDoHorario{-1, 11, 17, 22};
    static constexpr std::array<std::string_view, 5> NomesDoClima{"AUTO", "LIMPO", "NUBLADO", "CHUVA -", "CHUVA +"};
    static constexpr std::array<std::string_view, 3> NomesDoTrafego{"SEM", "POUCO", "NORMAL"};
    /// Active cars for each traffic density.
    static constexpr std::array<int, 3> CarrosDoTrafego{0, 5, 10};
    /// By graphics level.
    static constexpr std::array<int, 3> TetoDeCarrosPorNivel{10, 16, 24};
    static constexpr std::array<float, 3> RaioDoTrafegoPorNivel{200, 240, 260};
    static constexpr std::array<int, 3> EstoquePorModeloPorNivel{2, 3, 4};
    static constexpr int TetoDoModoLeve = 6;

    /// After any option changes, and when a police switch-off becomes pending.
    static inline Static<Event<>> AoMudar;

    static bool ViaturasLigadas();
    /// Off during a chase only marks the switch-off as pending, with a banner.
    static void SetViaturasLigadas(bool ligadas);
    /// What the player chose: on and not waiting to switch off.
    static bool ViaturasEscolhidas();
    static bool DesligamentoPendente();
    /// A pursuit runs, stars are lit or an arrest runs.
    static bool EmFuga();

    static int Horario();
    static void SetHorario(int valor);
    static int Clima();
    static void SetClima(int valor);
    static int Trafego();
    static void SetTrafego(int valor);

    static int NivelGrafico();
    /// The most traffic cars that the graphics level allows.
    static int TetoDeCarros();
    /// How many copies of each traffic model the pool holds.
    static int EstoquePorModelo(int modelos);
    /// Active traffic cars allowed now.
    static int MaximoDoTrafego();

    /// Applies every option to the world.
    static void Aplicar();
    static void CancelarPendente();
    static void ConcluirPendente(std::string_view porque);

    static void NoBoot();
    static void Zerar();
};

} // namespace ZavivuvAzuv
