#pragma once

#include "engine/Prelude.h"

#include <array>
#include <string_view>

namespace KelsaMissaoMotoca {

/// The story mission's constants: world places in metres, headings in degrees about the vertical, colours RGBA 0..1.
struct ConfigDaMissao {
    static constexpr std::string_view IdDaMoto = "MT07";
    static constexpr std::string_view IdDoCarro = "SW4NQ";
    /// Centavos.
    static constexpr int64_t Recompensa = 300000;
    static constexpr Vec3 LugarDaMoto{407, 6.1f, 792};
    static constexpr float RumoDaMoto = 205;
    static constexpr float LadoDaQueda = 1.0f;
    /// m/s, the unrepaired bike while ridden in `Buscar`.
    static constexpr float VelocidadeNaBusca = 4.2f;
    static constexpr Vec3 LugarDoCarro{516, 20, 1104};
    static constexpr float RumoDoCarro = 180;
    static constexpr std::array<std::string_view, 6> OrdemDasPecas{"frente",    "paralama",   "bico",
                                                                   "parabarro", "retrovisor", "placa"};
    static constexpr int PecasQueFaltam = 4;
    static constexpr int ConsertosAMao = 2;
    /// Seconds a hand repair is held.
    static constexpr float TempoDoConserto = 3.2f;
    static constexpr float LavagemParaACena = 0.55f;
    static constexpr Color CorDaFerrugem{0.24f, 0.11f, 0.045f, 1};
    static constexpr Color CorDoBarro{0.10f, 0.07f, 0.045f, 1};
    static constexpr float SujeiraDaAbandonada = 0.82f;
    static constexpr Color CorDoMotoca{0.29f, 0.90f, 0.79f, 1};
    static constexpr Color CorDoJogador{1.0f, 0.82f, 0.36f, 1};
    static constexpr Color CorDoGps{0.29f, 0.90f, 0.79f, 1};
    static constexpr std::string_view DonoNoGps = "MissaoMotoca";
};

} // namespace KelsaMissaoMotoca
