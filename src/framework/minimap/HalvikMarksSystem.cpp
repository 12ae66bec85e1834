/*
 * Redraws the minimap in late update, provided there is a canvas, a profile and a player. The
 * picture is rebuilt when its sprite changes, the scale follows the player's smoothed speed, and
 * the picture is then shifted, turned and scaled about him. `toMinimap` uses the same heading and
 * scale, so icons placed with it agree with the picture once this update has run.
 */
#include "framework/minimap/HalvikMarksSystem.h"

#include "engine/ui/Ui.h"
#include "framework/minimap/HalvikMarksCanvas.h"

namespace minimap {
namespace {

constexpr float kZoomRate = 0.8f;     // Per second.
constexpr float kTeleportSpeed = 150; // m/s; anything faster was not travel.

Static<Ref<HalvikMarksSystem>> s_instance;

} // namespace

// Not clamped, so a point outside the bounds gives less than 0 or more than 1. With x from -500 to
// 500, x = 250 gives 0.75.
Vec2 HmkMapProfile::fractionOf(Vec3 point) const {
    return (point.xz() - MapBounds.min().xz()) / MapBounds.size().xz();
}

Ref<HalvikMarksSystem> HalvikMarksSystem::Instance() {
    return s_instance;
}

void HalvikMarksSystem::ChangePlayerController(Ref<Transform> player) {
    m_player = player;
    // Otherwise the distance between the two players would count as speed.
    m_lastPosition.reset();
}

Vec2 HalvikMarksSystem::toMinimap(Vec3 point) const {
    if (!m_player) return {};
    return (Quat::euler(0, -mapHeading(), 0) * (point - m_player->position())).xz() * m_scale;
}

void HalvikMarksSystem::onCreate() {
    s_instance = this;
}

void HalvikMarksSystem::onLateUpdate() {
    const Ref<HalvikMarksCanvas> canvas = HalvikMarksCanvas::Instance();
    if (!canvas || !canvas->Minimap.Panel) return;
    // Set before the early return, so that switching the minimap off also hides it.
    canvas->Minimap.MaskImage->object()->setActive(useMinimap && profile());
    if (!useMinimap || !profile() || !m_player) return;

    showProfile(*canvas);
    zoom();
    // The picture is one unit a metre, and slides under a container that turns and zooms about the player.
    m_map->uiRect()->setPosition((profile()->MapBounds.center - m_player->position()).xz());
    Transform& container = *canvas->Minimap.MapContainer->transform();
    container.setLocalRotation(Quat::euler(0, 0, mapHeading()));
    container.setLocalScale({m_scale, m_scale, 1});
    // With a turning map the two cancel out and the arrow stays upright; with a fixed map, yaw 90
    // gives -90.
    const float arrow = mapHeading() - m_player->eulerAngles().y;
    canvas->Minimap.PlayerIndicator->transform()->setLocalRotation(Quat::euler(0, 0, arrow));
}

float HalvikMarksSystem::mapHeading() const {
    return minimapMode == MinimapMode::RotateMap ? m_player->eulerAngles().y : 0;
}

void HalvikMarksSystem::zoom() {
    const Vec3 position = m_player->position();
    if (m_lastPosition && Time::delta() > 0) {
        const float speed = distance(position.xz(), m_lastPosition->xz()) / Time::delta();
        // At 60 frames a second, each frame closes about 1.3% of the gap. After a teleport the old
        // speed is kept.
        if (speed < kTeleportSpeed) m_speed = math::lerp(m_speed, speed, kZoomRate * Time::delta());
    }
    m_lastPosition = position;
    m_scale = math::smoothLerp(restingScale, fastScale, m_speed / fastSpeed);
}

void HalvikMarksSystem::showProfile(HalvikMarksCanvas& canvas) {
    if (m_map && m_map->sprite() == profile()->MapTexture) return;
    if (m_map) destroyNow(m_map->object());
    m_map = ui::panel(canvas.Minimap.MapContainer, "Map", Placement::centered({}, profile()->MapBounds.size().xz()),
                      Color::white());
    m_map->setSprite(profile()->MapTexture);
}

} // namespace minimap
