#include "content/bikes/riding/TyreEffects.h"

#include "content/kit/Export.h"
#include "content/kit/Settling.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/bike/physics/SkidmarkController.h"

namespace content {
namespace {

/// Dense in the middle, streaked by the tread, and fading at both edges.
Asset<Material> rubberMaterial() {
    Painter rubber(32, 2);
    rubber.shade([](Vec2 uv, Color) {
        const float edge = math::smooth01(math::min(uv.x, 1 - uv.x) * 6);
        return Color::white().withAlpha(edge * (0.9f + 0.1f * std::cos(uv.x * 5 * math::kTau)));
    });
    // A locked wheel counts as half a slip, and its mark should still be black.
    Asset<Material> material = Material::unlit("marca_de_pneu", Color::white().withAlpha(1.7f));
    material->setBaseMap(toTexture(rubber));
    material->makeTransparent();
    return material;
}

Ref<SceneObject> buildSkidMarks() {
    const Ref<SceneObject> marks = SceneObject::create("Skidmarks");
    marks->add<Brivo_Pro::SkidmarkController>()->SkidmarkMaterial = rubberMaterial();
    return marks;
}

Ref<SceneObject> buildTyreSmoke() {
    const Ref<SceneObject> object = SceneObject::create("Tire Smoke");
    ParticleSystem& smoke = *object->add<ParticleSystem>();
    smoke.setMaterial(Material::particle("fumaca_de_pneu"));
    // Lit by the sky and the sun: unlit, it would glow white at night.
    smoke.material()->setFloat("_Lighting", 1);
    settleOnTheGround(smoke);
    smoke.playsOnEnable = false;
    smoke.worldSpace = true;
    smoke.maxParticles = 160;
    smoke.rate = 45;
    smoke.ratePerMetre = 0;
    smoke.shape = {.kind = EmitterKind::Sphere, .radius = 0.08f};
    smoke.lifetime = {0.8f, 1.5f};
    smoke.speed = {0.2f, 0.9f};
    smoke.size = {0.9f, 1.5f};
    smoke.drift = {Vec3(-0.2f, 0.25f, -0.2f), Vec3(0.2f, 0.8f, 0.2f)};
    smoke.drag = 1.2f;
    smoke.color = {Color::grey(0.8f), Color::grey(0.95f)};
    smoke.sizeOverLife = Curve::smooth({{0, 0.3f}, {0.3f, 0.8f}, {1, 1.4f}});
    smoke.colorOverLife = Gradient{.alphas = {{0, 0}, {0.4f, 0.08f}, {0.2f, 0.45f}, {0, 1}}};
    return object;
}

} // namespace

void installTyreEffects() {
    Resources::defineTemplate(kSkidMarksPath, buildSkidMarks);
    Resources::defineTemplate(kTyreSmokePath, buildTyreSmoke);
}

} // namespace content
