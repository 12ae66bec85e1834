// Nothing in this file is translated: the tuning lab speaks English, as the car package's own screens do.
#include "content/scenes/FeatureLabScene.h"

#include "content/cars/demo/DemoContent.h"
#include "content/cars/driving/CarAssets.h"
#include "content/kit/Slab.h"
#include "content/trailers/FarmTrailer.h"
#include "engine/Prelude.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Ui.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabSelfTest.h"
#include "game/car/lab/Vekt_FeatureLabUI.h"
#include "game/car/lab/Vekt_FeatureLabUIFactory.h"
#include "game/car/lab/Vekt_FeatureLabVehicleSelector.h"

#include <array>

namespace content {
namespace {

struct LabCar {
    std::string_view id;
    const char* label;
};
/// The bar's cars and their labels, the fully fitted test car first.
constexpr std::array<LabCar, kDemoCarIds.size()> kLabCars{{{kTestCarId, "Test Car"},
                                                           {"vizoduvo", "Vizoduvo"},
                                                           {"sabre", "Sabre"},
                                                           {"windsor", "Windsor"},
                                                           {"SW4NQ", "SW4NQ"},
                                                           {"journey", "Journey"},
                                                           {"burrito", "Burrito"},
                                                           {"monsterb", "Monster"}}};

// A straight 6 km long: the test car reaches its top speed with room left to brake.
constexpr float kTrackLength = 6000;
constexpr float kTrackStart = -500;
constexpr Vec3 kSpawn{0, 0.6f, 0};
// Over the test car's own screens (64), so that the vehicle bar stays in reach above its cluster.
constexpr int kCanvasOrder = 70;
constexpr Vec3 kTrailer{14, 0.05f, -12};
constexpr Vec3 kStations{-50, 0, -20};

/// Photo mode hides the panel and its button; the self-test's control goes with them, so that the picture is clean.
class HiddenInPhotoMode : public Behaviour {
public:
    void onUpdate() {
        const bool photo = Vekt_PhotoMode::IsActive();
        const Ref<UiGroup> group = getOrAdd<UiGroup>();
        group->setOpacity(photo ? 0.0f : 1.0f);
        group->setTouchable(!photo);
    }
};

void addTrack() {
    const Ref<SceneObject> track = SceneObject::create("Pista do laboratorio");
    const auto apron = Material::lit("Patio", Color::hex(0x6d6f73), 0.1f);
    const auto asphalt = Material::lit("Asfalto", Color::hex(0x3f4247), 0.1f);
    const auto paint = Material::lit("Faixa", Color::hex(0xf2f2ee), 0.2f);
    const float middle = kTrackStart + kTrackLength / 2;
    addSlab("Chao", {0, -1, middle}, {400, 2, kTrackLength + 200}, apron, *track, true);
    addSlab("Pista", {0, 0.005f, middle}, {24, 0.01f, kTrackLength}, asphalt, *track, false);
    // Dashes every 20 m and a bar every 100 m, none under the car at the start, so that speed reads from the camera.
    for (float z = kTrackStart; z <= kTrackStart + kTrackLength; z += 20)
        addSlab("Faixa", {0, 0.012f, z}, {0.2f, 0.01f, 6}, paint, *track, false);
    for (float z = kTrackStart + 50; z <= kTrackStart + kTrackLength; z += 100)
        addSlab("Marco", {0, 0.012f, z}, {24, 0.01f, 0.5f}, paint, *track, false);
    MeshRenderer::markStatic(*track);

    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->color = Color::hex(0xfff4e0);
    sun->intensity = 1.15f;
    sun->transform()->setRotation(Quat::euler(50, 30, 0));
    Environment::current().sun = sun;
}

void buildFeatureLabScene() {
    addTrack();
    const Ref<SceneObject> systems = SceneObject::create("Sistemas");
    addCarServices(systems.get());
    // Nobody gets in here: the package's own follow camera films the car from the start.
    if (const Ref<Transform> camera = systems->transform()->find("Vekt_Camera")) camera->object()->setActive(true);

    const Ref<SceneObject> spawn = SceneObject::create("Vekt_SpawnAnchor");
    spawn->transform()->setPosition(kSpawn);
    // A car-package trailer parked off the track, for the hitch and the trailer's entries.
    const Ref<SceneObject> trailerAnchor = SceneObject::create("Vekt_TrailerAnchor");
    // Ahead of its drawbar, facing away from it, a short reverse from hitching.
    trailerAnchor->transform()->setPose(kTrailer + Vec3(0, 0.55f, 7), Quat::identity());
    clone(Resources::loadTemplate(kFarmTrailerTemplate), kTrailer, Quat::identity());
    // Gas, repair and customisation pads and a teleporter, beside the track behind the start.
    addDemoStations(kStations);

    const Ref<Canvas> canvas = ui::overlay("Vekt_FeatureLab Canvas", kCanvasOrder);
    const Ref<UiRect> root = ui::node(canvas.get(), "Vekt_FeatureLab");
    const Ref<Vekt_FeatureLab> lab = root->add<Vekt_FeatureLab>();
    lab->spawnAnchor = spawn->transform();
    lab->trailerAnchor = trailerAnchor->transform();
    root->add<Vekt_FeatureLabUI>();
    // The self-test's control sits under the features button, outside the panel, so that a run can be started with
    // the panel closed and its rows left alone.
    const Ref<Vekt_FeatureLabSelfTest> selfTest = root->add<Vekt_FeatureLabSelfTest>();
    const Ref<Button> run =
        Vekt_FeatureLabUIFactory::TextButton("SelfTestButton", root.get(), "RUN SELF-TEST",
                                             Vekt_FeatureLabUIFactory::PanelBg, Vekt_FeatureLabUIFactory::Accent, 14);
    run->uiRect()->setAnchors({1, 1}, {1, 1});
    run->uiRect()->setSize({150, 40});
    run->uiRect()->setPosition({-92, -84});
    run->clicked.add(selfTest.get(), [selfTest] { selfTest->RunAll(); });
    run->object()->add<HiddenInPhotoMode>();
    const Ref<Vekt_FeatureLabVehicleSelector> selector = root->add<Vekt_FeatureLabVehicleSelector>();
    // Its own copy of the demo cars' list, in the bar's order.
    if (const Asset<Vekt_DemoVehicles> demo = Vekt_DemoVehicles::Instance()) {
        for (const LabCar& car : kLabCars) {
            const int index = demoCarIndex(car.id);
            selector->vehiclePrefabs.push_back(
                index >= 0 && size_t(index) < demo->vehicles.size() ? demo->vehicles[size_t(index)] : nullptr);
            selector->displayNames.emplace_back(car.label);
        }
    }
    selector->spawnPoint = spawn->transform();
}

} // namespace

void installFeatureLabScene() {
    Scenes::define(demoScene::kFeatureLab, SceneRecipe::Build(buildFeatureLabScene));
}

} // namespace content
