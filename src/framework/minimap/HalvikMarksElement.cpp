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
/// The player as the indicator keeps clear of him: from his feet to over his head, and as wide as a rider on his bike
/// seen from behind, as shares of that height.
constexpr float kFigureHeight = 1.9f;
constexpr float kFigureWidth = 0.45f;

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

/// Where the player stands on the screen, in the area's own units; nothing when any of him is behind the camera.
std::optional<Rect> figureOf(const Camera& camera, const UiRect& area, Vec3 feet) {
    const Vec3 low = camera.worldToScreen(feet), high = camera.worldToScreen(feet + Vec3::up() * kFigureHeight);
    if (low.z <= 0 || high.z <= 0) return std::nullopt;
    const std::optional<Vec2> bottom = area.fromScreen(low.xy()), top = area.fromScreen(high.xy());
    if (!bottom || !top || top->y <= bottom->y) return std::nullopt;
    const float halfWidth = (top->y - bottom->y) * kFigureWidth / 2;
    const Vec2 centre = area.rect().center();
    return Rect::fromMinMax(Vec2(math::min(bottom->x, top->x) - halfWidth, bottom->y) - centre,
                            Vec2(math::max(bottom->x, top->x) + halfWidth, top->y) - centre);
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
    Vec2 at = inView ? offset : offset * reach;
    // A place down the road ahead, or the arrow to one straight behind, would sit on the player's back: the icon
    // stands over his head, the arrow beside him on its own side.
    if (const std::optional<Rect> figure =
            figureOf(*camera, *canvas.Indicators, system.PlayerController()->position())) {
        const Vec2 icon = (inView ? indicator.onScreenIcon : indicator.offScreenArrow)->size() / 2;
        // The distance hangs under the icon.
        const Ref<UiRect> text = indicator.distanceText ? indicator.distanceText->uiRect() : nullptr;
        const float below = math::max(icon.y, text ? text->size().y / 2 - text->position().y : 0);
        if (math::abs(at.x - figure->center().x) < figure->width / 2 + icon.x && at.y - below < figure->yMax() &&
            at.y + icon.y > figure->y) {
            if (inView)
                at.y = math::min(figure->yMax() + below, area.height / 2 - icon.y);
            else
                at.x = at.x >= figure->center().x ? figure->xMax() + icon.x : figure->x - icon.x;
        }
    }
    indicator.uiRect()->setPosition(at);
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
