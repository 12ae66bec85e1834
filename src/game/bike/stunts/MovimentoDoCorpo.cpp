/*
 * Turns steering and elapsed time into small offsets of the rider's body and head. Atualizar
 * smooths the steering into m_Curva, then adds a slow sway scaled by the catalogue and by the
 * shared EscalaDoBalanco. The turn's share is also returned on its own, and Vezes scales the whole
 * result.
 */
#include "game/bike/stunts/MovimentoDoCorpo.h"

#include "game/bike/stunts/CatalogoDeManobras.h"

namespace KelsaBikeIntegration {
namespace {

/// Perlin noise spread to -1..1.
float Ruido(float x, float y) {
    return 2 * (math::perlin(x, y) - 0.5f);
}

} // namespace

Static<float> MovimentoDoCorpo::EscalaDoBalanco{1.0f};

void MovimentoDoCorpo::ZerarEscala() {
    *EscalaDoBalanco = 1;
}

BalancoDoCorpo BalancoDoCorpo::Vezes(float peso) const {
    return {Lateral * peso, Vertical * peso,       Rolagem * peso,
            Arfagem * peso, GiroDaCabeca * peso,   InclinacaoDaCabeca * peso,
            Curva * peso,   LateralDaCurva * peso, RolagemDaCurva * peso};
}

bool BalancoDoCorpo::Algum() const {
    return math::abs(Lateral) > 0.0001f || math::abs(Vertical) > 0.0001f || math::abs(Rolagem) > 0.01f ||
           math::abs(Arfagem) > 0.01f || math::abs(GiroDaCabeca) > 0.01f || math::abs(InclinacaoDaCabeca) > 0.01f;
}

// The mask keeps the seed in 0..1023 even for negative input, so seeds 1024 apart sway alike.
MovimentoDoCorpo::MovimentoDoCorpo(int semente) : m_Semente(float(semente & 1023) * 1.618f) {}

BalancoDoCorpo MovimentoDoCorpo::Atualizar(float direcao, float dt, const CatalogoDeManobras* catalogo) {
    if (!catalogo) return {};
    dt = math::max(0, dt);
    m_Tempo += dt;
    const float t = m_Tempo, s = m_Semente;
    // A frame of zero time leaves the curve and its velocity untouched.
    if (dt > 0)
        m_Curva = math::smoothDamp(m_Curva, math::clamp(direcao, -1, 1), m_VelocidadeDaCurva,
                                   math::max(0.02f, catalogo->TempoDaCurva), math::kInfinity, dt);
    const float b = math::max(0, catalogo->Balanco) * math::max(0, *EscalaDoBalanco);
    const float c = m_Curva;

    BalancoDoCorpo r;
    r.Lateral = c * catalogo->PesoNaCurva + b * 0.03f * Ruido(0.33f * t, s);
    // Each noise channel has its own rate and offset from the seed, so the offsets do not rise and
    // fall together.
    r.Vertical = b * 0.025f * Ruido(0.61f * t, s + 11);
    r.Rolagem = c * catalogo->InclinacaoNaCurva + b * 3 * Ruido(0.27f * t, s + 23);
    r.Arfagem = b * (1.2f * std::sin(s + 2 * math::kPi * 0.23f * t) + 3 * Ruido(0.31f * t, s + 37));
    r.GiroDaCabeca = 12 * c + b * 10 * Ruido(0.13f * t, s + 51);
    // The head leans back against half the roll: 10 degrees of roll give -5.
    r.InclinacaoDaCabeca = -0.5f * r.Rolagem;
    r.Curva = c;
    r.LateralDaCurva = c * catalogo->PesoNaCurva;
    r.RolagemDaCurva = c * catalogo->InclinacaoNaCurva;
    return r;
}

void MovimentoDoCorpo::Zerar() {
    m_Curva = 0;
    m_VelocidadeDaCurva = 0;
}

} // namespace KelsaBikeIntegration
