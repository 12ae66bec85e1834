/*
 * Turns the device's safe area into anchors, as shares of the window, when the area or the
 * window's size changes.
 */
#include "game/boot/ui/AreaSegura.h"

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/Ui.h"

namespace KelsaUI {

Ref<UiRect> AreaSegura::Criar(const SceneEntity* pai) {
    const Ref<UiRect> area = ui::node(pai, "Area segura");
    area->add<AreaSegura>();
    return area;
}

void AreaSegura::onEnable() {
    m_UltimaArea = {};
    Aplicar();
}

void AreaSegura::Aplicar() {
    const Rect area = Device::current().safeArea();
    const Vec2 tela = Window::size();
    // A window under one pixel is left before anything is stored, so the next frame tries again.
    if ((area == m_UltimaArea && tela == m_UltimaTela) || tela.x < 1 || tela.y < 1) return;
    m_UltimaArea = area;
    m_UltimaTela = tela;

    // With a window 2000 wide and a safe area from x 100 to 1900, the anchors run from 0.05 to
    // 0.95.
    const Vec2 baixo = area.min() / tela;
    const Vec2 alto = area.max() / tela;
    if (std::isnan(baixo.x) || std::isnan(alto.x)) return;
    uiRect()->setAnchors(baixo, alto);
    uiRect()->setOffsets({}, {});
}

} // namespace KelsaUI
