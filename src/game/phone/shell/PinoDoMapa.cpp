/*
 * Draws the pin as two nested drops, a white one and a smaller one in the graphic's colour, with a
 * white dot unless an icon replaces it. `Vestir` creates the icon on first use and later hides or
 * reuses it; `onLateUpdate` places it again when the pin's width changes.
 */
#include "game/phone/shell/PinoDoMapa.h"

#include "engine/ui/Disc.h"
#include "engine/ui/Ui.h"

namespace KelsaCelular {
namespace {

constexpr int k_Lados = 20;

/// A disc whose tangents meet at the tip below it.
void Gota(UiMesh& malha, Vec2 centro, float raio, Vec2 ponta, Color32 cor) {
    const float altura = centro.y - ponta.y;
    // The tangent points follow from sin = radius / height: a radius of 10 and a height of 20 give
    // 30 degrees, so `lado` is (8.66, -5). The fallback keeps `asin` within its domain when the
    // tip lies inside the disc.
    const float angulo = raio < altura ? std::asin(raio / altura) : math::kPi / 2;
    const Vec2 lado(raio * std::cos(angulo), -raio * std::sin(angulo));
    malha.addQuad(ponta, centro + lado, centro, centro + Vec2(-lado.x, lado.y), cor);
    addDisc(malha, centro, raio, k_Lados, cor);
}

} // namespace

void PinoDoMapa::Vestir(Asset<Sprite> desenho, Color cor, float proporcao) {
    change(m_SemMiolo, bool(desenho));
    if (desenho && !m_Icone) m_Icone = ui::picture(this, "Icone", {}, desenho);
    if (m_Icone) m_Icone->object()->setActive(bool(desenho));
    if (!desenho) return;
    m_Proporcao = proporcao;
    m_Icone->setSprite(desenho);
    m_Icone->setColor(cor);
    Reposicionar();
}

void PinoDoMapa::Reposicionar() {
    // Recorded even without an icon, or `onLateUpdate` would call this again in each frame.
    m_LarguraVista = rect().width;
    if (!m_Icone) return;
    const Vec2 tamanho = Vec2::one() * (m_LarguraVista * m_Proporcao);
    m_Icone->uiRect()->place(Placement::at(anchor::kTop, anchor::kCenter, {0, -m_LarguraVista / 2}, tamanho));
}

void PinoDoMapa::onLateUpdate() {
    if (rect().width != m_LarguraVista) Reposicionar();
}

void PinoDoMapa::buildMesh(UiMesh& malha) {
    const Rect area = rect();
    const float raio = area.width / 2;
    const float aro = math::max(1.5f, 0.16f * raio);
    const Vec2 centro(area.x + raio, area.yMax() - raio);
    Gota(malha, centro, raio, {centro.x, area.y}, Color::white());
    // The tip rises by more than the rim to keep white showing at the point: a width of 40 gives a
    // rim of 3.2 and a rise of 5.76.
    Gota(malha, centro, raio - aro, {centro.x, area.y + 1.8f * aro}, color());
    if (!m_SemMiolo) addDisc(malha, centro, 0.36f * raio, k_Lados, Color::white());
}

} // namespace KelsaCelular
