/*
 * Moves a position towards a target under limits of speed and acceleration; the real step and the
 * prediction share one calculation, so they agree.
 */
#include "game/world/gates/MotorDePeca.h"

namespace KelsaPortoes {
namespace {

constexpr float kNoAlvo = 0.00001f;

} // namespace

float MotorDePeca::Proximo(float alvo, float dt, float& velocidade, bool emergencia) const {
    const auto pararEm = [&](float posicao) {
        velocidade = 0;
        return posicao;
    };
    const float falta = alvo - Posicao;
    if (math::abs(falta) < kNoAlvo && math::abs(velocidade) < 0.001f) return pararEm(alvo);
    // The highest speed from which it can still stop in the distance left: with an acceleration of
    // 120 and 15 to go, sqrt(2 * 120 * 15) = 60.
    const float desejada =
        math::sign(falta) * math::min(VelocidadeMaxima, std::sqrt(2 * Aceleracao * math::abs(falta)));
    // The harder braking applies only while it still moves away from the target.
    const float taxa = emergencia && desejada * velocidade < 0 ? math::max(Aceleracao, Frenagem) : Aceleracao;
    velocidade = math::moveTowards(velocidade, desejada, taxa * dt);
    const float proxima = Posicao + velocidade * dt;
    if (proxima < Minimo) return pararEm(Minimo);
    if (proxima > Maximo) return pararEm(Maximo);
    // A step that would reach or pass the target ends on it, at rest.
    return falta * (alvo - proxima) <= 0 ? pararEm(alvo) : proxima;
}

void MotorDePeca::Passo(float alvo, float dt) {
    const float antes = Velocidade;
    Posicao = Proximo(alvo, dt, Velocidade, Emergencia);
    m_AceleracaoDoPasso = dt > 0 ? (Velocidade - antes) / dt : 0;
    if (Velocidade == 0 || math::sign(Velocidade) == math::sign(alvo - Posicao)) Emergencia = false;
}

float MotorDePeca::Prever(float alvo, float dt) const {
    float velocidade = Velocidade;
    return Proximo(alvo, dt, velocidade, Emergencia);
}

bool MotorDePeca::ParadoEm(float alvo) const {
    return Velocidade == 0 && math::abs(Posicao - alvo) < kNoAlvo;
}

} // namespace KelsaPortoes
