#include "content/player/Axe.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/onfoot/items/ItemType.h"

namespace content {
namespace {

constexpr float kHeadAt = 0.62f;

/// Held at the origin, with the haft along +z and the edge towards +x.
Ref<SceneObject> buildAxe() {
    MeshBuilder axe =
        tube(smoothPath({{0.012f, 0, -0.1f}, {0, 0, 0}, {-0.008f, 0, 0.25f}, {0, 0, kHeadAt + 0.05f}}, 4), 0.017f);
    const Outline cheek{{-0.05f, -0.035f}, {0.03f, -0.035f}, {0.13f, -0.08f}, {0.15f, 0},
                        {0.135f, 0.065f},  {0.03f, 0.035f},  {-0.05f, 0.035f}};
    MeshBuilder head = extrude(cheek, 0.045f, 0.004f);
    head.deform([](Vec3 point) {
        return point.withZ(point.z * math::lerp(1, 0.05f, math::inverseLerp(0.03f, 0.135f, point.x)));
    });
    axe.add(head.smoothNormals(30).rotate(90, 0, 0).move({0, 0, kHeadAt}), 1);

    const Ref<SceneObject> object = SceneObject::create("Machado");
    MeshRenderer::addTo(
        *object, toMesh(axe, "Machado"),
        {Material::lit("Cabo", Color::hex(0xb98a4e)), Material::lit("Lamina", Color::hex(0xa9adb3), 0.6f, 0.8f)});
    return object;
}

} // namespace

void installAxe() {
    Resources::defineTemplate(kAxe, buildAxe);
    Resources::define<onfoot::ItemType>(kAxe, [] {
        const Asset<onfoot::ItemType> axe = makeAsset<onfoot::ItemType>();
        axe->model = kAxe;
        axe->grip.position = {0.085f, -0.028f, 0};
        // A long haft and a step into the swing: a trunk that the lumberjack aims at from a pace away still takes it.
        axe->reach = 1.8f;
        return axe;
    });
}

} // namespace content
