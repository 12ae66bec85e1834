/*
 * A press sets a deadline 0.45 s ahead; each update past it fires once, then waits 0.12, 0.102,
 * 0.0867 s and so on, down to 0.04.
 */
#include "game/phone/shell/BotaoQueRepete.h"

namespace KelsaCelular {

void BotaoQueRepete::onPress(PointerEvent&) {
    m_Segurando = true;
    m_Repetiu = false;
    m_Intervalo = k_PrimeiroIntervalo;
    m_Proximo = Time::unscaledNow() + k_Espera;
}

void BotaoQueRepete::onUpdate() {
    if (!m_Segurando || Time::unscaledNow() < m_Proximo) return;
    m_Repetiu = true;
    m_Proximo = Time::unscaledNow() + m_Intervalo;
    m_Intervalo = std::max(m_Intervalo * k_Acelera, k_MenorIntervalo);
    if (AoRepetir) AoRepetir();
}

} // namespace KelsaCelular
