#include "framework/minimap/HalvikMarksElement.h"

#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "framework/minimap/CompassBar.h"
#include "framework/minimap/HalvikMarksCanvas.h"
#include "framework/minimap/HalvikMarksSystem.h"

namespace minimap {
namespace {

constexpr float kFadeStart = 0.75f; // Of the minimap's radius.
constexpr float kSmallestIcon = 0.6f;

/// Makes the icon whether or not it shows, so that it can be painted beforehand. True when it shows.
template <class T> bool present(Ref<T>& icon, const Ref<T>& original, const SceneEntity* parent, bool wanted) {
    if (!icon && original && parent) icon = clone(original, parent);
    if (icon) icon->object()->setActive(wanted);
    return icon && wanted;
}

/// What to multiply an offset from a box's centre by to bring it onto the box's edge.
float toEdge(Vec2 offset, Vec2 halfSize) {
    return 1 / math::max(math::max(math::abs(offset.x) / halfSize.x, math::abs(offset.y) / halfSize.y), 1e-6f);
}

} // namespace

void HalvikMarksElement::onLateUpdate() {
    const Ref<HalvikMarksSystem> system = HalvikMarksSystem::Instance();
    const Ref<HalvikMarksCanvas> canvas = HalvikMarksCanvas::Instance();
    if (!system || !canvas || !system->PlayerController()) return;
    const float metres = distance(transform()->position(), system->PlayerController()->position());
    drawOnMinimap(*system, *canvas, metres);
    drawOnCompass(*system, *canvas, metres);
    drawIndicator(*system, *canvas, metres);
}

void HalvikMarksElement::onDisable() {
    const Widget* const icons[] = {m_icons.MinimapTemplate, m_icons.IndicatorTemplate, m_icons.RadarTemplate};
    for (const Widget* icon : icons) {
        if (!icon) continue;
        icon->object()->setActive(false);
        destroy(icon->object());
    }
    m_icons = ElementIcons();
    m_shownMetres = -1;
}

void HalvikMarksElement::drawOnMinimap(const HalvikMarksSystem& system, const HalvikMarksCanvas& canvas, float metres) {
    const Ref<UiRect> window = canvas.Minimap.ElementContainer;
    const bool wanted = !hideInMinimap && (ignoreMinimapRadius || metres <= system.minimapRadius);
    if (!present(m_icons.MinimapTemplate, Templates.MinimapTemplate, window, wanted)) return;

    UiRect& icon = *m_icons.MinimapTemplate->uiRect();
    const Vec2 offset = system.toMinimap(transform()->position());
    icon.setPosition(offset * math::min(toEdge(offset, (window->rect().size() - icon.size()) / 2), 1));
    const float far = math::inverseLerp(kFadeStart * system.minimapRadius, system.minimapRadius, metres);
    icon.transform()->setLocalScale(Vec3::one() * (ignoreMinimapScaling ? 1 : math::lerp(1, kSmallestIcon, far)));
    icon.getOrAdd<UiGroup>()->setOpacity(ignoreMinimapFading || ignoreMinimapRadius ? 1 : 1 - far);
}

void HalvikMarksElement::drawOnCompass(const HalvikMarksSystem& system, const HalvikMarksCanvas& canvas, float metres) {
    const bool wanted = ignoreRadarRadius || metres <= system.radarRadius;
    if (!present(m_icons.RadarTemplate, Templates.RadarTemplate, canvas.Compass, wanted)) return;

    const Vec3 away = transform()->position() - system.PlayerController()->position();
    UiRect& icon = *m_icons.RadarTemplate->uiRect();
    icon.setPosition({canvas.Compass->offsetOf(math::atan2Deg(away.x, away.z)), icon.position().y});
}

void HalvikMarksElement::drawIndicator(const HalvikMarksSystem& system, const HalvikMarksCanvas& canvas, float metres) {
    const Ref<Camera> camera = system.camera();
    const bool wanted = showIndicator && camera && (ignoreIndicatorRadius || metres <= system.indicatorRadius) &&
                        (ignoreIndicatorHideDistance || metres > system.indicatorHideDistance);
    if (!present(m_icons.IndicatorTemplate, Templates.IndicatorTemplate, canvas.Indicators, wanted)) return;

    const Vec3 point = transform()->position() + indicatorOffset;
    const Vec3 seen = camera->transform()->inverseTransformPoint(point);
    const Rect area = canvas.Indicators->rect();
    const bool ahead = seen.z > 0;
    // What lies behind is pointed at as on a map, with straight back at the bottom.
    Vec2 offset = seen.xz();
    if (ahead)
        offset = canvas.Indicators->fromScreen(camera->worldToScreen(point).xy()).value_or(Vec2()) - area.center();
    const float reach = toEdge(offset, area.size() / 2);
    const bool inView = ahead && reach >= 1;

    HmkIndicatorTemplate& indicator = *m_icons.IndicatorTemplate;
    indicator.uiRect()->setPosition(inView ? offset : offset * reach);
    indicator.onScreenIcon->object()->setActive(inView);
    indicator.offScreenArrow->object()->setActive(!inView && showOffscreenIndicator);
    indicator.offScreenArrow->transform()->setLocalRotation(Quat::euler(0, 0, signedAngle(Vec2::up(), offset)));

    const bool withText =
        useIndicatorDistanceText && (inView || (showOffscreenIndicator && showOffscreenIndicatorDistance));
    indicator.distanceText->object()->setActive(withText);
    const int whole = math::roundToInt(metres);
    if (std::exchange(m_shownMetres, whole) != whole) indicator.distanceText->setText(std::to_string(whole) + " m");
}

} // namespace minimap
