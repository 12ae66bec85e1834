#pragma once

#include "engine/math/Scalar.h"

namespace Brivo_Pro {

/// An under-damped spring, solved exactly so that any frame length gives the same motion.
class Oscilador {
public:
    Oscilador(float hertz, float amortecimento) {
        const float razao = engine::math::clamp(amortecimento, 0.05f, 0.95f);
        m_Natural = engine::math::kTau * hertz;
        m_Decaimento = razao * m_Natural;
        m_Amortecida = m_Natural * std::sqrt(1 - razao * razao);
    }

    /// The first peak of a kick of unit velocity from rest.
    float PicoUnitario() const {
        const float tempo = std::atan2(m_Amortecida, m_Decaimento) / m_Amortecida;
        const float pico = std::exp(-m_Decaimento * tempo) * std::sin(m_Amortecida * tempo) / m_Amortecida;
        return engine::math::max(pico, 0.0001f);
    }

    void Avancar(float& posicao, float& velocidade, float repouso, float dt) const {
        const float desvio = posicao - repouso;
        const float resta = std::exp(-m_Decaimento * dt);
        const float cosseno = std::cos(m_Amortecida * dt);
        const float seno = std::sin(m_Amortecida * dt) / m_Amortecida;
        posicao = repouso + resta * (desvio * cosseno + (velocidade + m_Decaimento * desvio) * seno);
        velocidade =
            resta * (velocidade * cosseno - (m_Natural * m_Natural * desvio + m_Decaimento * velocidade) * seno);
    }

private:
    // In rad/s.
    float m_Natural;
    float m_Decaimento;
    float m_Amortecida;
};

} // namespace Brivo_Pro
