#include "game/boot/ui/SimboloDeAnuncio.h"

namespace KelsaUI {
namespace {

// Shares of the height, but for the sign's distance from the left edge, which is a share of the width.
constexpr float k_Borda = 0.055f;
constexpr float k_RecuoDoSinal = 0.12f;
constexpr float k_MeiaAlturaDoSinal = 0.2f;
constexpr float k_LarguraDoSinal = 0.3f;

} // namespace

void SimboloDeAnuncio::buildMesh(UiMesh& malha) {
    const Rect area = rect();
    const float borda = math::max(area.height * k_Borda, 1);
    const float lateral = area.height - 2 * borda;
    malha.addRect({area.x, area.y, area.width, borda}, color());
    malha.addRect({area.x, area.yMax() - borda, area.width, borda}, color());
    malha.addRect({area.x, area.y + borda, borda, lateral}, color());
    malha.addRect({area.xMax() - borda, area.y + borda, borda, lateral}, color());

    const Vec2 base = pointIn(area, {k_RecuoDoSinal, 0.5f});
    const Vec2 meiaAltura{0, k_MeiaAlturaDoSinal * area.height};
    const int baixo = malha.addVertex(base - meiaAltura, color());
    const int alto = malha.addVertex(base + meiaAltura, color());
    const int ponta = malha.addVertex(base + Vec2(k_LarguraDoSinal * area.height, 0), color());
    malha.addTriangle(baixo, alto, ponta);
}

} // namespace KelsaUI
