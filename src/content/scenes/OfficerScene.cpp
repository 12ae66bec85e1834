/*
 * Sets up the rehearsal yard once the recipe registered by installOfficerScene is run. The ground
 * and the light come first, then the camera, the player, a bike and a car at fixed places. The
 * rehearsal component is added last and receives the player and the two vehicles' drive sources,
 * so all of them have to be made before it is wired.
 */
#include "content/scenes/OfficerScene.h"

#include "content/bikes/BikeTemplates.h"
#include "content/kit/Slab.h"
#include "content/player/Player.h"
#include "engine/Prelude.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/Cenas.h"
#include "game/police/guincho/piloto/EnsaioDosPoliciais.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

// A car park of its own where a road-block officer walks, rides a bike and drives a car out.
namespace content {
namespace {

void addYard() {
    const Ref<SceneObject> yard = SceneObject::create("Patio do ensaio");
    const auto asphalt = Material::lit("Asfalto", Color::hex(0x4a4d52), 0.1f);
    const auto concrete = Material::lit("Calcada", Color::hex(0xb9b3a7), 0.1f);
    const auto paint = Material::lit("Faixa", Color::hex(0xf2f0e6), 0.2f);
    const auto wall = Material::lit("Muro", Color::hex(0xd9c9a8), 0.1f);
    // Slabs are placed by their centre: 2 thick at y -1 puts the asphalt's top at 0. The
    // pavement's top comes to 0.07 + 0.14 / 2 = 0.14, the height at which the player is put down.
    addSlab("Asfalto", {0, -1, 0}, {60, 2, 60}, asphalt, *yard, true);
    addSlab("Calcada", {-9, 0.07f, 0}, {4, 0.14f, 40}, concrete, *yard, true);
    addSlab("Muro", {-11.2f, 1.2f, 0}, {0.4f, 2.4f, 40}, wall, *yard, true);
    // The bays the bike and the car stand in.
    for (const float x : {-2.0f, 2.5f, 8.0f})
        addSlab("Faixa da vaga", {x, 0.005f, 2}, {0.12f, 0.01f, 6}, paint, *yard, false);
    MeshRenderer::markStatic(*yard);

    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->color = Color::hex(0xfff4e0);
    sun->intensity = 1.15f;
    sun->transform()->setRotation(Quat::euler(48, 52, 0));
    Environment::current().sun = sun;
}

void buildOfficerScene() {
    addYard();
    const Ref<SceneObject> camera = SceneObject::create("Camera do ensaio");
    camera->setTag(Camera::kMainTag);
    // The line of sight runs from (6, 4, -10) through (0, 1, 0), just above the middle of the
    // yard.
    camera->transform()->setPose({6, 4, -10}, Quat::look(Vec3(-6, -3, 10)));
    camera->add<Camera>()->farPlane = 600;

    const Ref<SceneObject> player = addPlayer(nullptr, {{-7, 0.14f, 6}, Quat::euler(0, 120, 0)});
    const Ref<SceneObject> bike = clone(Resources::loadTemplate(bikeTemplatePath("Vevir")), Vec3(0, 0, 2), Quat());
    // x 5.25 is midway between the bay lines at 2.5 and 8, so moving a line means moving the car
    // too.
    const Ref<SceneObject> car = clone(Resources::loadTemplate("Veiculos/vizoduvo"), Vec3(5.25f, 0, 2), Quat());

    const Ref<KelsaGuincho::EnsaioDosPoliciais> rehearsal =
        SceneObject::create("Ensaio dos policiais")->add<KelsaGuincho::EnsaioDosPoliciais>();
    // The bike's source is looked for on its root, the car's among its children, inactive ones
    // included. A vehicle that failed to clone leaves its field null.
    rehearsal->Moto = bike ? bike->get<KelsaBikeIntegration::LqmBikeDriveSource>() : nullptr;
    rehearsal->Carro = car ? car->getInChildren<KelsaCarIntegration::VektDriveSource>(Inactive::Include) : nullptr;
    rehearsal->Jogador = player;
}

} // namespace

void installOfficerScene() {
    Scenes::define(KelsaBoot::k_CenaDoEnsaioDosPoliciais, SceneRecipe::Build(buildOfficerScene));
}

} // namespace content
