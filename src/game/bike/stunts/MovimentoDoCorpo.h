#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

class CatalogoDeManobras;

/// This frame's offsets of the rider's body and head that a trick adds to its own pose.
struct BalancoDoCorpo {
    float Lateral = 0;  ///< m
    float Vertical = 0; ///< m
    float Rolagem = 0;  ///< degrees
    float Arfagem = 0;
    float GiroDaCabeca = 0;
    float InclinacaoDaCabeca = 0;
    float Curva = 0; ///< The smoothed steering, -1..1.
    float LateralDaCurva = 0;
    float RolagemDaCurva = 0;

    BalancoDoCorpo Vezes(float peso) const;
    bool Algum() const;
};

/// One bike's body movement in tricks: it follows the steering into turns and sways slowly, never in step with
/// another bike.
class MovimentoDoCorpo {
public:
    /// Set by the bike tuning; scales every bike's sway.
    static Static<float> EscalaDoBalanco;
    static void ZerarEscala();

    explicit MovimentoDoCorpo(int semente);

    BalancoDoCorpo Atualizar(float direcao, float dt, const CatalogoDeManobras* catalogo);
    /// Forgets the steering, so the body comes back from straight ahead; the sway goes on from where it was.
    void Zerar();
    float Curva() const { return m_Curva; }

private:
    float m_Curva = 0;
    float m_VelocidadeDaCurva = 0;
    float m_Tempo = 0;
    float m_Semente = 0;
};

} // namespace KelsaBikeIntegration
