/*
 * Anchors the widget to the device's safe area as fractions of the window, working them out again
 * only when that area or the window size changes.
 */
#include "game/crime/desmanche/AreaSeguraXJ6.h"

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiRect.h"

namespace KelsaXJ6 {

void AreaSeguraXJ6::onUpdate() {
    const Rect area = Device::current().safeArea();
    const Vec2 tela = Window::size();
    if (area == m_Antiga && tela.x == m_W && tela.y == m_H) return;
    m_Antiga = area;
    m_W = tela.x;
    m_H = tela.y;
    // A side of zero would otherwise divide by zero.
    const Vec2 tamanho{std::max(tela.x, 1.0f), std::max(tela.y, 1.0f)};
    uiRect()->setAnchors(area.min() / tamanho, area.max() / tamanho);
}

} // namespace KelsaXJ6
