/*
 * Avancar moves the needle and runs down the timers, and Clicar judges its angle against the mark;
 * window, speed and direction all follow from m_Acertos, so each hit changes them together.
 */
#include "game/crime/roubo/DesafioDaMicha.h"

namespace KelsaXJ6 {

namespace {

/// 0..360 whatever the sign.
float Volta(float graus) {
    const float resto = std::fmod(graus, 360.0f);
    return resto < 0 ? resto + 360 : resto;
}

} // namespace

DesafioDaMicha::DesafioDaMicha(int semente, bool comRelogio)
    : m_ComRelogio(comRelogio), m_Random(uint64_t(uint32_t(semente))) {
    NovoAlvo();
}

float DesafioDaMicha::Diferenca(float angulo, float alvo) {
    // The shift by 540 folds the gap across zero: needle 350 and mark 10 give 880, which wraps to
    // 160 and ends as -20.
    return Volta(angulo - alvo + 540) - 180;
}

void DesafioDaMicha::NovoAlvo() {
    const float u = m_Random.value();
    m_Alvo = Volta(m_Angulo + 100 + u * 150);
}

bool DesafioDaMicha::NaFaixa() const {
    return std::abs(Diferenca(m_Angulo, m_Alvo)) <= Janela() / 2 + RaioDoPonto;
}

void DesafioDaMicha::Avancar(float dt) {
    if (Terminou()) return;
    if (!(dt > 0) || !std::isfinite(dt)) return;
    if (m_ComRelogio) m_Restante = std::max(0.0f, m_Restante - dt);
    m_Trava = std::max(0.0f, m_Trava - dt);
    m_Angulo = Volta(m_Angulo + Sentido() * Velocidade() * dt + 3600);
}

DesafioDaMicha::Toque DesafioDaMicha::Clicar() {
    if (Terminou() || m_Trava > 0) return Toque::Nada;
    const float a = Diferenca(m_Angulo, m_Alvo);
    float b = std::abs(a);
    // Past the mark in the needle's direction: forgive what it travelled while the touch came in.
    if (Sentido() * a > 0) b = std::max(0.0f, b - Velocidade() * AtrasoDoToque);
    // With no hits the limit is 17 + 3 = 20 degrees and the forgiveness 145 * 0.12 = 17.4, so 35
    // past the mark counts as 17.6 and hits, while 35 short of it misses by 15.
    m_UltimaFolga = std::max(0.0f, b - (Janela() / 2 + RaioDoPonto));
    m_Trava = k_Trava;
    if (m_UltimaFolga == 0) {
        ++m_Acertos;
        if (m_Acertos < Necessarios) NovoAlvo();
        return Toque::Acerto;
    }
    ++m_Erros;
    if (m_ComRelogio) m_Restante = std::max(0.0f, m_Restante - k_PenaDoErro);
    return Toque::Erro;
}

} // namespace KelsaXJ6
