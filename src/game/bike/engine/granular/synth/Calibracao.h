#pragma once

#include "game/bike/engine/granular/synth/Canal.h"

namespace KelsaBikeIntegration {

/// What a synthesiser measures once in its bank: where the recordings lie in sound rpm, and the levels that make the
/// idle and the one-shot sounds match the rest.
struct Calibracao {
    Calibracao() = default;
    /// Also decides each channel's grains per cycle, and which run on their own clock.
    Calibracao(const BancoGranular& banco, const AjustesDoRonco& ajustes, std::span<Canal> canais);

    float SLenta = 0;
    float STopo = 0;
    float SAcelMin = 0;                 ///< Where the load recordings begin.
    float TopoDoMapa = 0;               ///< What the vehicle's ceiling maps to.
    std::array<float, 2> CompLentaDb{}; ///< By bus.
    float NivelArranqueDb = 0, NivelEstaloDb = 0, NivelDesligamentoDb = 0;
    float CompPipocoDb = 0;

private:
    void AcharMarcos(const ConfiguracaoZoz& zoz, const AjustesDoRonco& ajustes, std::span<const Canal> canais);
    void CalibrarNiveis(const BancoGranular& banco, const AjustesDoRonco& ajustes, std::span<const Canal> canais);
    void CalibrarPipocos(const BancoGranular& banco, const AjustesDoRonco& ajustes, const Canal& desaceleracao);
};

/// The six channels of an engine-only synthesiser: each pair swaps buses, and the engine takes the exhaust's level.
std::vector<CanalGranular> CruzarCanais(const BancoGranular& banco);

} // namespace KelsaBikeIntegration
