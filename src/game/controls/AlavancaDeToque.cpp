/*
 * Turns one finger's position into a stick value. Press and drag set a raw target and release
 * zeroes it, while the per-frame update eases the reported value toward that target and moves the
 * knob. Pointer events therefore leave the reported value alone until the next update.
 */
#include "game/controls/AlavancaDeToque.h"

namespace KelsaControles {
namespace {

constexpr float k_Chegou = 4e-6f; // Squared.

} // namespace

void AlavancaDeToque::Preencher(Forma forma, Ref<UiRect> puxador, float alcance) {
    m_Forma = forma;
    m_Puxador = puxador;
    m_Alcance = alcance;
}

void AlavancaDeToque::onCreate() {
    if (const float largura = rect().width; m_Alcance <= 0) m_Alcance = largura / 2;
}

void AlavancaDeToque::onPress(PointerEvent& evento) {
    // A second finger is ignored until the first one lifts.
    if (Tocando()) return;
    m_Dedo = evento.id;
    Ler(evento.position);
}

void AlavancaDeToque::onDrag(PointerEvent& evento) {
    if (evento.id == m_Dedo) Ler(evento.position);
}

void AlavancaDeToque::onRelease(PointerEvent& evento) {
    if (evento.id == m_Dedo) Soltar();
}

void AlavancaDeToque::Soltar() {
    m_Dedo = k_SemDedo;
    m_Cru = {};
}

void AlavancaDeToque::Ler(Vec2 naTela) {
    const std::optional<Vec2> ponto = uiRect()->fromScreen(naTela);
    if (!ponto) return;
    Vec2 desvio = (*ponto - rect().center()) / math::max(m_Alcance, 1);
    if (m_Forma == Forma::Horizontal) desvio.y = 0;
    desvio = clampLength(desvio, 1);

    const float quanto = desvio.length();
    // Rescales what lies past the dead zone so the value starts from 0 at its edge instead of
    // jumping: with 0.08, a push of 0.54 reads (0.54 - 0.08) / 0.92 = 0.5.
    m_Cru = quanto <= m_ZonaMorta ? Vec2() : desvio / quanto * ((quanto - m_ZonaMorta) / (1 - m_ZonaMorta));
}

Vec2 AlavancaDeToque::PontoPara(Vec2 valor) const {
    if (m_Forma == Forma::Horizontal) valor.y = 0;
    valor = clampLength(valor, 1);
    const float quanto = valor.length();
    // The inverse of the scaling in Ler: 0.5 gives 0.08 + 0.5 * 0.92 = 0.54 of the travel.
    const Vec2 desvio = quanto > 0 ? valor / quanto * (m_ZonaMorta + quanto * (1 - m_ZonaMorta)) : Vec2();
    return uiRect()->toScreen(rect().center() + desvio * math::max(m_Alcance, 1));
}

void AlavancaDeToque::onUpdate() {
    // The exponential keeps the easing equal at any frame rate; at 12 per second, a frame of 1/60
    // s closes about 18% of the gap.
    if (m_Resposta > 0) m_Valor = lerp(m_Valor, m_Cru, 1 - std::exp(-m_Resposta * Time::unscaledDelta()));
    if (m_Resposta <= 0 || (m_Cru - m_Valor).lengthSquared() < k_Chegou) m_Valor = m_Cru;
    Desenhar();
}

void AlavancaDeToque::onDisable() {
    Soltar();
    m_Valor = {};
    Desenhar();
}

void AlavancaDeToque::Desenhar() {
    const Vec2 lugar = m_Valor * m_Alcance;
    if (m_Puxador && !approximately(m_Puxador->position(), lugar)) m_Puxador->setPosition(lugar);
}

} // namespace KelsaControles
