/*
 * Builds two arrows with notched tails, the border at full size first and then one at 70% in the
 * graphic's colour, lowered by 2% of the height.
 */
#include "game/phone/shell/SetaDoJogador.h"

namespace KelsaCelular {
namespace {

void Seta(UiMesh& malha, Vec2 centro, Vec2 tamanho, Color32 cor) {
    const auto ponto = [&](float x, float y) { return centro + tamanho * Vec2(x, y); };
    malha.addQuad(ponto(0, 0.5f), ponto(0.5f, -0.5f), ponto(0, -0.2f), ponto(-0.5f, -0.5f), cor);
}

} // namespace

void SetaDoJogador::buildMesh(UiMesh& malha) {
    const Rect area = rect();
    Seta(malha, area.center(), area.size(), m_Borda);
    Seta(malha, area.center() - Vec2(0, 0.02f * area.height), area.size() * 0.7f, color());
}

} // namespace KelsaCelular
