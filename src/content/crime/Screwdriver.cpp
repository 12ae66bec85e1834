// Nothing in this file is translated: it names objects.

#include "content/crime/Screwdriver.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/vehicles/Assembly.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/Prelude.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

constexpr Finish kHandle{0xd8a21c, 0.f, 0.55f};
constexpr Finish kRubber{0x1c1c1e, 0.f, 0.25f};
constexpr Finish kSteel{0xb9bec4, 0.9f, 0.7f};

/// A flat-bladed screwdriver held at its origin, the fist round the handle, the blade along +y: its tip lies about
/// where a hand's reach to a screw ends.
Ref<SceneObject> buildScrewdriver() {
    MeshBuilder mesh;
    // A fluted amber handle with a black rubber grip band, rounded at the butt.
    mesh.add(finished(lathe({{0, -0.07f},
                             {0.012f, -0.068f},
                             {0.016f, -0.058f},
                             {0.0165f, 0.03f},
                             {0.013f, 0.045f},
                             {0.006f, 0.052f},
                             {0, 0.052f}},
                            14),
                      kHandle));
    mesh.add(finished(cylinder({0, -0.035f, 0}, {0, 0.012f, 0}, 0.0172f, 14), kRubber));
    mesh.add(finished(cylinder({0, 0.05f, 0}, {0, 0.176f, 0}, 0.0035f, 10), kSteel));
    // The blade flattens to its edge.
    MeshBuilder blade = box({0.0075f, 0.012f, 0.0016f}, 0.0004f);
    blade.move({0, 0.182f, 0});
    mesh.add(finished(std::move(blade), kSteel));
    dropEmptySlots(mesh);

    const Ref<SceneObject> root = SceneObject::create("Chave de fenda");
    const Ref<SceneObject> body = SceneObject::create("Chave de fenda (malha)", root.get());
    MeshRenderer::addTo(*body, toMesh(mesh, "Chave de fenda"), {trimMaterial("Chave de fenda")});
    return root;
}

} // namespace

void installScrewdriver() {
    Resources::defineTemplate("XJ6/ChaveDeFenda", buildScrewdriver);
}

} // namespace content
