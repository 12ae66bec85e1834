/*
 * Steps a swing that dies away, for callers that add its value to a pose.
 */
#pragma once

#include "engine/Prelude.h"

namespace KelsaPortoes {

/// A damped spring that rests at zero.
struct MolaAmortecida {
    float Valor = 0;
    float Velocidade = 0;

    void Passo(float frequenciaHz, float amortecimento, float forca, float dt) {
        const float omega = math::kTau * math::max(frequenciaHz, 0.05f);
        // The new speed moves the value below; using the old one would feed energy into the swing.
        Velocidade += (-omega * omega * Valor - 2 * amortecimento * omega * Velocidade + forca) * dt;
        Valor += Velocidade * dt;
    }
    bool Quieta() const { return math::abs(Valor) < 0.001f && math::abs(Velocidade) < 0.01f; }
    void Zerar() { *this = {}; }
};

} // namespace KelsaPortoes
