/*
 * Turns one finger's press and release into a held state, a ramped value and a tint. The pointer
 * id in m_Dedo decides whether the button is held, and onUpdate() derives the value and tint from
 * it.
 */
#include "game/controls/BotaoDeToque.h"

#include "engine/ui/Graphic.h"

namespace KelsaControles {

void BotaoDeToque::Preencher(float subida, float descida, Ref<Graphic> tinta) {
    m_Subida = subida;
    m_Descida = descida;
    m_Tinta = tinta;
    if (tinta) m_CorNormal = tinta->color();
}

void BotaoDeToque::onPress(PointerEvent& evento) {
    // A second finger does not restart the hold, and its release does not end it.
    if (Apertado()) return;
    m_Dedo = evento.id;
    m_QuadroDoAperto.Marcar();
    m_DesdeQuandoSegura = Time::unscaledNow();
}

void BotaoDeToque::onRelease(PointerEvent& evento) {
    if (evento.id != m_Dedo) return;
    m_DuracaoDoUltimoAperto = Time::unscaledNow() - m_DesdeQuandoSegura;
    m_QuadroDoSolto.Marcar();
    m_Dedo = k_SemDedo;
}

void BotaoDeToque::onUpdate() {
    const float alvo = Apertado() ? 1 : 0;
    const float taxa = Apertado() ? m_Subida : m_Descida;
    // At the default rates a press reaches 1 in 1/6 s and a release reaches 0 in 1/12 s.
    m_Valor = taxa <= 0 ? alvo : math::moveTowards(m_Valor, alvo, taxa * Time::unscaledDelta());
    Pintar(Apertado());
}

void BotaoDeToque::onDisable() {
    // Without this a finger held at that moment would still count as holding afterwards.
    m_Dedo = k_SemDedo;
    m_Valor = 0;
    m_QuadroDoAperto.Esquecer();
    m_QuadroDoSolto.Esquecer();
    Pintar(false);
}

void BotaoDeToque::Pintar(bool apertado) {
    if (!m_Tinta || apertado == m_Pintado) return;
    m_Pintado = apertado;
    m_Tinta->setColor(apertado ? m_CorApertado : m_CorNormal);
}

} // namespace KelsaControles
