#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// One bike's own values for the tricks done standing on the seat. A zero leaves the trick's value.
class SolaDoPeNaMoto : public Behaviour {
public:
    /// Where the soles rest, in the bike's space.
    Vec3 Esquerda;
    Vec3 Direita;
    bool TrocarInclinacao = false;
    float InclinacaoDosPes = 8; ///< Degrees; used only with `TrocarInclinacao`.
    float PernaEsticada = 0;
    float BracoEsticado = 0;
    float DobraNoQuadril = 0;

    Vec3 Sola(bool direita) const { return direita ? Direita : Esquerda; }
};

} // namespace KelsaBikeIntegration
