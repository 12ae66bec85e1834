#pragma once

#include "game/bike/engine/granular/BancoGranular.h"
#include "game/bike/engine/granular/importer/Awc.h"
#include "game/bike/engine/granular/importer/Rel.h"

#include <array>

namespace KelsaBikeIntegration::ImportadorZozV {

/// Above this share of energy at half orders, a table's grains are halves of a cycle.
inline constexpr float LimiarDeMeiaOrdem = 0.04f;

/// What a pack's configuration asks of its streams.
struct PlanoDoBanco {
    struct Canal {
        uint32_t container = 0, arquivo = 0;
        int saida = 0, relogio = 0;
        bool esticaMin = false, esticaMax = false;
        float proporcao = 0;
        int volume = 0;
    };

    ConfiguracaoZoz zoz;
    std::array<Canal, k_Canais> canais;
    std::vector<SomSimples> arranque, estalo, desligamento, pipocos;
};

BancoGranular MontarBanco(const PlanoDoBanco& plano, std::span<const StreamAwc> awcs, std::string& log);
/// Everything but the channel's place in the bank and what the plan says of it.
CanalGranular MontarCanal(const StreamAwc& s, std::span<const int16_t> pcm, int taxa, int papel, std::string& log);
const char* NomeDoPapel(int papel);

} // namespace KelsaBikeIntegration::ImportadorZozV
