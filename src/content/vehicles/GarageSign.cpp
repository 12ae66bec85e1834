/*
 * Builds a purple map pin that carries a garage emblem, as one mesh on one object. The installer
 * registers the builder function under the sign's name; the builder extrudes the outline, tints
 * it, adds the emblem and attaches a renderer. The pin's point lies on the object's origin, so the
 * object's position is the spot it marks.
 */
#include "content/vehicles/GarageSign.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "engine/Prelude.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/garage/IconesDaGaragem.h"

namespace content {
namespace {

constexpr const char* kName = KelsaVeiculos::IconesDaGaragem::k_Modelo;
constexpr Color kPurple{0.647f, 0.173f, 1, 1};
constexpr float kRadius = 0.85f;
constexpr float kCentreHeight = 1.5f;
constexpr float kDepth = 0.2f;
constexpr float kDrawDistance = 220;

/// A map pin with its point on the origin.
Outline pinOutline() {
    constexpr int kSegments = 28;
    // The straight sides must touch the round head without a corner. That happens where the cosine
    // of the angle at the centre, measured from straight down, is radius over height: acos(0.85 /
    // 1.5), about 55.5 degrees. The radius must stay below the centre height.
    const float tangent = math::acosDeg(kRadius / kCentreHeight);
    Outline outline{{0, 0}};
    for (int i = 0; i <= kSegments; ++i) {
        const float angle = math::lerp(tangent, 360 - tangent, float(i) / kSegments);
        outline.push_back({kRadius * math::sinDeg(angle), kCentreHeight - kRadius * math::cosDeg(angle)});
    }
    return outline;
}

/// A garage with a slatted door, standing proud of both faces.
MeshBuilder emblem() {
    constexpr float kProud = kDepth + 0.06f;
    MeshBuilder garage = extrude({{-0.52f, -0.42f},
                                  {-0.36f, -0.42f},
                                  {-0.36f, 0.14f},
                                  {0.36f, 0.14f},
                                  {0.36f, -0.42f},
                                  {0.52f, -0.42f},
                                  {0.52f, 0.24f},
                                  {0, 0.56f},
                                  {-0.52f, 0.24f}},
                                 kProud);
    for (const float height : {0.01f, -0.18f, -0.36f}) garage.add(box({0.58f, 0.12f, kProud}).move({0, height, 0}));
    return garage.move({0, kCentreHeight, 0});
}

Ref<SceneObject> buildSign() {
    MeshBuilder sign = extrude(pinOutline(), kDepth, 0.04f);
    // The tint comes before the emblem is added, so it colours the pin alone.
    sign.tint(kPurple).add(emblem());
    const Ref<SceneObject> root = SceneObject::create(kName);
    // Unlit, so that it can be found at night.
    const Ref<MeshRenderer> renderer =
        MeshRenderer::addTo(*root, toMesh(sign, kName), {Material::unlit(kName, Color::white())});
    renderer->setShadowMode(ShadowMode::Off);
    renderer->setDrawDistance(kDrawDistance);
    return root;
}

} // namespace

void installGarageSign() {
    Resources::defineTemplate(kName, buildSign);
}

} // namespace content
