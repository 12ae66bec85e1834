#pragma once

#include "engine/Prelude.h"

namespace KelsaPortoes {

/// Drives a part along one axis, and brakes so as to stop exactly on its target.
class MotorDePeca {
public:
    float Posicao = 0;
    float Velocidade = 0;
    float VelocidadeMaxima = 1;
    float Aceleracao = 1;
    float Frenagem = 4;      ///< The deceleration of an emergency reversal.
    bool Emergencia = false; ///< Clears itself once the part is heading for its target again.
    float Minimo = -math::kInfinity;
    float Maximo = math::kInfinity;

    /// Where one step would take it from `Posicao`, starting at `velocidade`, which it updates.
    float Proximo(float alvo, float dt, float& velocidade, bool emergencia) const;
    void Passo(float alvo, float dt);
    float Prever(float alvo, float dt) const;

    float AceleracaoDoPasso() const { return m_AceleracaoDoPasso; }
    float DistanciaDeParada() const { return Velocidade * Velocidade / (2 * math::max(Aceleracao, Frenagem)); }
    bool ParadoEm(float alvo) const;
    /// The speed as a share of the top speed.
    float Rapidez() const { return VelocidadeMaxima > 0 ? math::abs(Velocidade) / VelocidadeMaxima : 0; }

private:
    float m_AceleracaoDoPasso = 0;
};

} // namespace KelsaPortoes
