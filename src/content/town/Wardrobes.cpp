// The wardrobes where the player changes clothes, one in each house.

#include "content/kit/Export.h"
#include "content/kit/Noise.h"
#include "content/kit/Painter.h"
#include "content/kit/PicturesLater.h"
#include "content/town/Fixtures.h"
#include "content/town/TownPlan.h"
#include "content/town/sites/SiteModels.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/wardrobe/MovelDoGuardaRoupa.h"

namespace content::town {
namespace {

using KelsaPersonagem::MovelDoGuardaRoupa;

constexpr int kSide = 256;
/// From the wall to the furniture's own back, which lies at z = -0.3 in its mesh.
constexpr float kOffTheWall = 0.31f;

/// Lacquered wood whose grain runs along the tile's second axis, which the doors stand on.
Painter woodGrain(Color light, Color dark, std::uint32_t seed) {
    Painter painter(kSide, kSide, light);
    painter.shade([&](Vec2 uv, Color) {
        const float rings =
            0.5f + 0.5f * std::sin((uv.x * 26 + 1.6f * fractalNoise({uv.x * 6, uv.y * 2}, 3, seed, 6)) * math::kTau);
        const float streaks = 0.5f + 0.5f * noise(Vec2{uv.x * 90, uv.y * 4}, seed + 1, 0);
        const float mix = math::clamp01(0.4f * rings * rings + 0.25f * streaks);
        return lerp(light, dark, mix);
    });
    painter.mottle(6, 0.04f, seed + 2);
    return painter;
}

Painter brushedMetal() {
    Painter painter(kSide / 4, kSide / 4, Color::hex(0xc9ccd0));
    painter.shade([](Vec2 uv, Color color) {
        return color * (0.9f + 0.12f * noise(Vec2{uv.x * 2, uv.y * 60}, 31, 0));
    });
    return painter;
}

std::vector<Asset<Material>> wardrobeMaterials() {
    // Only draws read them: painted for the first draw, or on a worker once the game allows it, rather than on the
    // main thread as the city is built.
    constexpr TextureOptions kOptions{.keepPixels = false};
    const Texture::Later forms[] = {
        {kSide, kSide, kOptions}, {kSide / 4, kSide / 4, kOptions}, {kSide, kSide, kOptions}};
    std::vector<Asset<Texture>> pictures = Texture::createPackedTogether(forms, [] {
        std::vector<Image> painted;
        painted.push_back(toImage(woodGrain(Color::hex(0xc08a56), Color::hex(0x8a5a32), 7)));
        painted.push_back(toImage(brushedMetal()));
        painted.push_back(toImage(woodGrain(Color::hex(0x4a3020), Color::hex(0x2e1c10), 11)));
        return painted;
    });
    paintWhenAllowed(pictures);
    const Asset<Material> body = Material::lit("Guarda-roupa (madeira)", Color::white(), 0.45f);
    body->setBaseMap(pictures[0]);
    const Asset<Material> handles = Material::lit("Guarda-roupa (puxadores)", Color::white(), 0.7f, 0.9f);
    handles->setBaseMap(pictures[1]);
    // Only seen in the gaps between the doors, so it is darker, as the inside of a cupboard is.
    const Asset<Material> inside = Material::lit("Guarda-roupa (fundo)", Color::white(), 0.15f);
    inside->setBaseMap(pictures[2]);
    return {body, handles, inside};
}

} // namespace

void addWardrobes(const TownPlan& plan, SceneObject& parent) {
    const std::vector<Asset<Material>> materials = wardrobeMaterials();
    const Ref<SceneObject> group = SceneObject::create("Guarda-roupas", &parent);
    for (const Placement& spot : wardrobeSpots(plan)) {
        // The spot faces into the room with its back on the wall; the furniture's front is its +z.
        const Ref<SceneObject> movel = addPosed("Guarda-roupa", poseOf(spot.at({0, 0, -kOffTheWall}, 180)), *group);
        const Ref<MeshRenderer> desenho = MeshRenderer::addTo(*movel, MovelDoGuardaRoupa::Malha(), materials);
        desenho->setStatic(true);
        movel->add<MovelDoGuardaRoupa>();
    }
}

} // namespace content::town
