/*
 * Turns the lens flares a view may see into one mesh of quads. Each flare's source is projected
 * into clip space, and flares behind the camera, off the screen, dimmed to nothing or on a masked
 * layer add no geometry. The rest get one quad per element, strung along the line from the source
 * through the screen's centre. Each vertex also carries the source's place on screen, its depth
 * and the patch radius.
 */
#include "engine/render/detail/FlareMesh.h"

#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

/// The radius of the patch that must be uncovered for the full glare, as a share of the screen's height.
constexpr float kSourceRadius = 0.008f;
// Puts a sky source just short of the far plane: with a far plane of 1000 it lies at 980.
constexpr float kSkyShareOfFarPlane = 0.98f;

/// Where a flare's light comes from: its place in clip space, and the depth of what may not hide it.
struct Source {
    Vec2 place;
    float depth;
};

std::optional<Source> locate(const View& view, const LensFlare& flare, bool inSky) {
    const Vec3 backwards = -flare.transform()->forward();
    // A directional light shines along `forward`, so its source lies backwards; below the horizon
    // there is none to show.
    if (inSky && backwards.y < 0) return std::nullopt;
    const Vec3 local = inSky ? view.worldToView.transformVector(backwards)
                             : view.worldToView.transformPoint(flare.transform()->position());
    if (local.z <= 0) return std::nullopt;
    const Vec2 place = view.projection.projectPoint(local).xy();
    // Clip space is two units high, hence the doubled radius: a source stays until 1.016, while
    // its patch can still reach the screen.
    if (std::max(std::abs(place.x), std::abs(place.y)) > 1 + 2 * kSourceRadius) return std::nullopt;
    return Source{place, inSky ? view.settings.farPlane * kSkyShareOfFarPlane : local.z - flare.clearance};
}

void addElement(const FlareElement& element, const Source& source, Vec2 scale, MeshData& data) {
    const auto first = static_cast<uint32_t>(data.positions.size());
    const Vec2 onScreen = source.place * 0.5f + Vec2(0.5f, 0.5f);
    for (Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
        // Position 0 sits on the source, 1 in the screen's centre and 2 opposite: (0.8, 0.4)
        // becomes (-0.8, -0.4).
        data.positions.emplace_back(source.place * (1 - element.position) + corner * element.size * scale);
        data.colors.push_back(element.color);
        data.wideUvs.emplace_back(corner.x, corner.y, element.ghost ? 1 : 0, element.intensity);
        data.extraUvs[0].emplace_back(onScreen.x, onScreen.y, source.depth, kSourceRadius);
    }
    for (uint32_t corner : {0, 1, 2, 0, 2, 3}) data.triangles().push_back(first + corner);
}

} // namespace

void buildFlareMesh(const View& view, MeshData& data) {
    data.clear();
    for (const LensFlare* flare : RenderWorld::get().flares) {
        if (flare->intensity <= 0 || !(view.settings.layerMask & Layers::bit(flare->object()->layer()))) continue;
        const Light* light = flare->get<Light>();
        const std::optional<Source> source = locate(view, *flare, light && light->type == LightType::Directional);
        if (!source) continue;
        // Taken by value, so that tinting and dimming leave the flare's own elements as they are.
        for (FlareElement element : flare->elements) {
            if (light) element.color = element.color * light->color;
            element.intensity *= flare->intensity;
            // Dividing the width by the aspect keeps the quads square on screen.
            addElement(element, *source, Vec2(flare->scale / view.aspect, flare->scale), data);
        }
    }
}

} // namespace engine
