#include "content/scenes/ChopShopScene.h"

#include "content/bikes/BikeTemplates.h"
#include "content/jobs/Jobs.h"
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
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/vehicles/traffic/Qzt.h"

// A street with the chop shop's walled yard beside it, the player's own bike parked down the street and a bike to be
// stolen by the player: the partner's errand with the player's bike, away from the city.
namespace content {
namespace {

constexpr Vec3 kDesmanche{0, 0, 0};

void addYard() {
    const Ref<SceneObject> yard = SceneObject::create("Patio do desmanche");
    const auto asphalt = Material::lit("Asfalto", Color::hex(0x4a4d52), 0.1f);
    const auto concrete = Material::lit("Piso", Color::hex(0x8d8a84), 0.1f);
    const auto wall = Material::lit("Muro", Color::hex(0xc8b898), 0.1f);
    const auto paint = Material::lit("Faixa", Color::hex(0xf2c230), 0.2f);
    addSlab("Chao", {0, -1, 20}, {200, 2, 120}, concrete, *yard, true);
    addSlab("Rua", {0, 0.005f, 14}, {200, 0.01f, 9}, asphalt, *yard, false);
    for (float x = -90; x <= 90; x += 6) addSlab("Faixa", {x, 0.012f, 14}, {3, 0.01f, 0.15f}, paint, *yard, false);
    // The yard: 16 m square, walled 2.4 m high, with its 5 m gate onto the street.
    const float h = 1.2f, l = 8;
    addSlab("Muro", kDesmanche + Vec3(-l, h, 0), {0.4f, 2 * h, 2 * l}, wall, *yard, true);
    addSlab("Muro", kDesmanche + Vec3(l, h, 0), {0.4f, 2 * h, 2 * l}, wall, *yard, true);
    addSlab("Muro", kDesmanche + Vec3(0, h, -l), {2 * l, 2 * h, 0.4f}, wall, *yard, true);
    addSlab("Muro", kDesmanche + Vec3(-5.25f, h, l), {5.5f, 2 * h, 0.4f}, wall, *yard, true);
    addSlab("Muro", kDesmanche + Vec3(5.25f, h, l), {5.5f, 2 * h, 0.4f}, wall, *yard, true);
    SceneObject::create("Portao Desmanche", yard.get())->transform()->setPosition(kDesmanche + Vec3(0, 0, l));
    MeshRenderer::markStatic(*yard);

    std::vector<Vec3> lane;
    for (int i = 0; i <= 18; ++i) lane.push_back({-90 + 10 * float(i), 0, 14});
    Qzt::CreateNewLaneWithWaypoints(lane, SceneObject::create("Ruas").get());
    Qzt::UpdateEverything();

    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->color = Color::hex(0xfff4e0);
    sun->intensity = 1.15f;
    sun->transform()->setRotation(Quat::euler(50, 30, 0));
    Environment::current().sun = sun;
}

void buildChopShopScene() {
    addYard();
    const Ref<SceneObject> camera = SceneObject::create("Camera do desmanche");
    camera->setTag(Camera::kMainTag);
    camera->transform()->setPose({-14, 9, 30}, Quat::look(Vec3(14, -8, -22)));
    camera->add<Camera>()->farPlane = 600;

    const Ref<KelsaXJ6::MissaoDaXJ6> missao = SceneObject::create("Missao da XJ6")->add<KelsaXJ6::MissaoDaXJ6>();
    missao->Locais = std::make_shared<KelsaXJ6::LugaresDaXJ6>();
    missao->Locais->Desmanche = kDesmanche;
    // Only its places serve the errand: without the rest of its set-up it would switch itself off with an error.
    missao->setEnabled(false);

    // The player's own bike, parked down the street, and the one he steals beside it.
    clone(Resources::loadTemplate(bikeTemplatePath("XRE")), Vec3(-40, 0, 17), Quat::euler(0, 90, 0));
    const Ref<SceneObject> roubada =
        clone(Resources::loadTemplate(bikeTemplatePath("Vevir")), Vec3(-34, 0, 17), Quat::euler(0, 90, 0));
    // Already opened with the T, as a bike he rides off on is.
    if (roubada) roubada->add<KelsaXJ6::MotoDaMissaoXJ6>()->Liberada = true;
    addPlayer(nullptr, {{-36, 0, 19}, Quat::euler(0, 90, 0)});
    // The action banner and the buttons that mount a bike.
    addJobs(*SceneObject::create("Sistemas"));
    SceneObject::create("Sistema do Parceiro")->add<KelsaParceiro::ParceiroDoJogador>();
}

} // namespace

void installChopShopScene() {
    Scenes::define(KelsaBoot::k_CenaDoEnsaioDoDesmanche, SceneRecipe::Build(buildChopShopScene));
}

} // namespace content
