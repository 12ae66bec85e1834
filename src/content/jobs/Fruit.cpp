// Nothing in this file is translated: it names objects.

#include "content/jobs/Fruit.h"

#include "content/cars/CarTemplates.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/TemplateUse.h"
#include "game/jobs/fruit/FrutasManager.h"
#include "game/jobs/services/VagaDeVeiculoDeTrabalho.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace content {
namespace {

// Ends the template's path in installFruit and is also the slot's Emprego and Modelo in addFruit,
// so the definition and the slot agree as long as they share it.
constexpr const char* kJob = "Frutas";
constexpr const char* kCarId = "journey";
constexpr const char* kCarBase = "Veiculos/journey";
/// As many as the journey's trunk takes, two layers of three.
constexpr int kCrates = 6;
constexpr Vec3 kCrateSize{0.5f, 0.28f, 0.36f};

/// Slatted sides and a slatted floor, open on top.
Asset<Mesh> crateWood() {
    MeshData wood;
    const MeshData& cube = primitives::cube()->data();
    const Vec3 s = kCrateSize;
    const auto slat = [&](Vec3 centre, Vec3 size) { wood.append(cube, Mat4::trs(centre, {}, size)); };
    // Two courses of slats, each 0.08 high: they span 0.01 to 0.09 and 0.15 to 0.23, so a gap of
    // 0.06 shows the fruit and the rim at 0.28 stays clear.
    for (const float y : {0.05f, 0.19f}) {
        for (const float side : {-1.f, 1.f}) {
            slat({side * (s.x / 2 - 0.01f), y, 0}, {0.02f, 0.08f, s.z});
            slat({0, y, side * (s.z / 2 - 0.01f)}, {s.x, 0.08f, 0.02f});
        }
    }
    // The floor's underside is at y = 0, so a crate's origin is where it stands.
    for (const float x : {-0.17f, 0.f, 0.17f}) slat({x, 0.01f, 0}, {0.12f, 0.02f, s.z});
    // Corner posts as tall as the crate. They are pulled in by half their 0.04 thickness, which
    // keeps their outer faces flush with kCrateSize.
    for (const float x : {-1.f, 1.f})
        for (const float z : {-1.f, 1.f})
            slat({x * (s.x / 2 - 0.02f), s.y / 2, z * (s.z / 2 - 0.02f)}, {0.04f, s.y, 0.04f});
    return Mesh::create("Caixote de madeira", std::move(wood));
}

/// Oranges heaped a little above the rim.
Asset<Mesh> crateFruit() {
    MeshData fruit;
    const MeshData& ball = primitives::sphere()->data();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            // A grid of 4 by 3 centred on the crate; the two balls in its middle sit at 0.25
            // instead of 0.22, which makes the heap.
            const float lift = (i == 1 || i == 2) && j == 1 ? 0.03f : 0;
            fruit.append(ball, Mat4::trs({-0.165f + 0.11f * float(i), 0.22f + lift, -0.11f + 0.11f * float(j)}, {},
                                         Vec3::one() * 0.1f));
        }
    return Mesh::create("Laranjas", std::move(fruit));
}

// Building one makes new meshes and materials, so make one for each set of crates and pass it by
// reference: the six crates then share two meshes and two materials.
struct CrateLook {
    Asset<Mesh> wood = crateWood();
    Asset<Mesh> fruit = crateFruit();
    Asset<Material> pine = Material::lit("Madeira do caixote", Color::hex(0xC89B5E), 0.1f);
    Asset<Material> orange = Material::lit("Laranja", Color::hex(0xF08A1C), 0.45f);
};

// The root has no renderer of its own; wood and fruit are its children, so switching the root off
// hides the whole crate.
Ref<SceneObject> crate(const CrateLook& look, const std::string& name, const SceneEntity* parent) {
    const Ref<SceneObject> root = SceneObject::create(name, parent);
    MeshRenderer::addTo(*SceneObject::create("Madeira", root.get()), look.wood, {look.pine});
    MeshRenderer::addTo(*SceneObject::create("Frutas", root.get()), look.fruit, {look.orange});
    return root;
}

Ref<SceneObject> buildCar() {
    const Ref<SceneObject> car = clone(Resources::loadTemplate(kCarBase).get());
    forgetCarModelledAhead(kCarId);
    car->setName(kCarId);
    // The crates sit on the trunk floor, just inside the lid.
    const Ref<Transform> lid = car->transform()->findDeep("boot_dummy");
    // The lid's world position is brought into the car's own space, so the cargo follows the model
    // wherever it stands. Without a "boot_dummy" the fixed point is used, which puts the cargo at
    // y = 0.48, z = -1.2.
    const Vec3 lidAt = lid ? car->transform()->inverseTransformPoint(lid->position()) : Vec3{0, 1.1f, -1.7f};
    const Ref<SceneObject> cargo = SceneObject::create("Carga", car.get());
    cargo->transform()->setLocalPosition({0, lidAt.y - 0.62f, lidAt.z + 0.5f});
    const CrateLook look;
    for (int i = 0; i < kCrates; ++i) {
        const Ref<SceneObject> one = crate(look, "Caixa " + std::to_string(i + 1), cargo.get());
        // The integer division picks the layer and the remainder the column: i = 4 gives column 0
        // of the upper layer, at x = 0, y = 0.29.
        one->transform()->setLocalPosition({(float(i % 3) - 1) * 0.52f, float(i / 3) * 0.29f, 0});
        // The crates are all built with the car but start hidden; this recipe shows none of them.
        one->setActive(false);
    }
    return car;
}

} // namespace

void installFruit() {
    const std::string car = std::string(KelsaTrabalhos::VeiculosDeTrabalho::PastaNoResources) + kJob;
    Resources::defineTemplate(car, buildCar);
    // The car is a clone of the catalogue's "journey", which can be let go once the job's copy is.
    // That waits a frame because the released copy's objects may still be using the model until
    // then.
    Resources::onTemplateReleased(
        car, [] { Resources::onNextFrame([] { KelsaVeiculos::CatalogoDeVeiculos::SoltarModelosVistos({kCarId}); }); });
}

void addFruit(SceneObject& systems) {
    Ref<Transform> found;
    // Goes through the roots of the scene being built, and the first match wins.
    for (const Ref<SceneObject>& root : systems.scene().roots())
        if (!found) found = root->transform()->findDeep("Ponto de Fruta");
    // A town without this place gets neither crates nor slot, and nothing is logged.
    if (!found) return;
    const CrateLook look;
    // Stacked by the stall, within reach of one another, where the car is loaded from.
    for (int i = 0; i < kCrates; ++i) {
        const Ref<SceneObject> one = crate(look, "Caixa de Fruta " + std::to_string(i + 1), found.get());
        // Here i / 3 picks a row on the ground, not a layer: i = 4 lies at x = 0, z = 1.8.
        one->transform()->setLocalPose({(float(i % 3) - 1) * 0.7f, 0, 1.2f + float(i / 3) * 0.6f}, Quat::identity());
    }
    const Ref<SceneObject> slot = SceneObject::create("Vaga do journey", found.get());
    // On the opposite side of the point from the crates, turned a quarter about the vertical.
    slot->transform()->setLocalPose({0, 0, -7}, Quat::angleAxis(90, Vec3::up()));
    const auto vaga = slot->add<KelsaTrabalhos::VagaDeVeiculoDeTrabalho>();
    vaga->Emprego = kJob;
    vaga->Modelo = kJob;
}

} // namespace content
