#include "content/cars/driving/CarEffects.h"

#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/effects/Vekt_Skidmarks.h"

namespace content {
namespace {

/// A car tyre's print: four ribs with grooves between them, fading at the shoulders.
Asset<Texture> treadPrint() {
    Painter tread(64, 4);
    tread.shade([](Vec2 uv, Color) {
        const float shoulder = math::smooth01(math::min(uv.x, 1 - uv.x) * 8);
        const float groove = math::smooth01(math::abs(std::sin(uv.x * 4 * math::kPi)) * 3);
        return Color::white().withAlpha(shoulder * (0.55f + 0.45f * groove));
    });
    return toTexture(tread);
}

} // namespace

Ref<SceneObject> carSkidMarks(float opacity) {
    const Ref<SceneObject> marks = SceneObject::create("Skidmarks");
    marks->add<MeshRenderer>();
    marks->add<Vekt_Skidmarks>();
    // The sections are black, with the skid's strength as their alpha.
    Asset<Material> material = Material::unlit("marca_de_pneu_carro", Color::white().withAlpha(opacity));
    material->setBaseMap(treadPrint());
    material->makeTransparent();
    material->setDepthBias(-1);
    marks->get<MeshRenderer>()->setMaterial(material);
    return marks;
}

} // namespace content
