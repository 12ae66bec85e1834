#pragma once

#include "engine/Prelude.h"

namespace KelsaEconomia {

/// The player's houses, and which of them he lives in: he starts, comes back to life and finds his vehicle there.
class CasasDoJogador {
public:
    enum class Casa { Padrao = 0, Mansao = 1 };

    static constexpr int PrecoDaMansao = 30'000'000; ///< Centavos.
    static constexpr Vec3 CentroDaMansao{613.0f, 38.5f, 661.0f};
    static constexpr Vec3 GaragemDaMansao{609.62f, 34.86f, 685.49f};
    static constexpr Vec3 PortaDaCasaPadrao{356.6f, 3.21f, 484.9f};
    // The scene's markers, and what stands in for them when they are missing.
    static constexpr std::string_view NomeDaPortaNaCena = "MansaoPorta";
    static constexpr std::string_view NomeDoNascerNaCena = "MansaoNascer";
    static constexpr Vec3 PortaDaMansao{620.9f, 34.8f, 650.3f};
    static constexpr Vec3 NascerNaMansao{612.4f, 34.9f, 685.5f};
    static constexpr float RumoNaMansao = 180;

    /// After every purchase or move.
    static Static<Event<>> Mudou;

    static bool Tem(Casa casa);
    static Casa Principal();
    static std::string Nome(Casa casa);
    /// Grows with every purchase or move.
    static int Versao();

    /// Nothing when it was bought; else why not, for the player.
    static std::optional<std::string> ComprarMansao();
    /// False when it is not his, or is the main house already.
    static bool TornarPrincipal(Casa casa);

    /// The scene's own start point is the standard house's.
    static void AnotarCasaPadrao(Vec3 posicao, float rumo);
    /// Where he starts in that house.
    static Pose Nascer(Casa casa);
    static Vec3 Porta(Casa casa);
    static Vec3 PontoNoMapa(Casa casa);

    static void Zerar();
};

} // namespace KelsaEconomia
