// Nothing in this file is translated: the demo scenes are the car package's own, in its own words.
#include "content/cars/demo/DemoContent.h"
#include "content/cars/driving/CarAssets.h"
#include "engine/Prelude.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fill.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CameraCarSelection.h"
#include "game/car/demo/Vekt_CarSelectionExample.h"
#include "game/car/demo/Vekt_Demo.h"
#include "game/car/demo/Vekt_DemoAIO.h"
#include "game/car/demo/Vekt_DemoProps.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/demo/Vekt_UI_SceneSelector.h"
#include "game/car/demo/Vekt_UI_VehicleSelectionLoading.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/selftest/aids/Vekt_StabilityTest.h"
#include "game/car/selftest/behavior/Vekt_BehaviorTest.h"
#include "game/car/selftest/cameras/Vekt_CameraModeProbe.h"
#include "game/car/selftest/crashcam/Vekt_CrashCamProbe.h"
#include "game/car/selftest/esp/Vekt_ESPDetailedTest.h"
#include "game/car/selftest/timescale/Vekt_TimeScaleProbe.h"

namespace content {
namespace {

const Color kPanel = Color::hex(0x15171c).withAlpha(0.92f);
const Color kAccent = Color(1, 0.478f, 0, 1);
const Color kText = Color(0.92f, 0.92f, 0.95f, 1);
const Color kDim = Color(0.62f, 0.64f, 0.7f, 1);

void addSlab(std::string name, Vec3 centre, Vec3 size, const Asset<Material>& material, const SceneEntity* parent,
             bool solid) {
    const Ref<SceneObject> slab = SceneObject::create(std::move(name), parent);
    slab->transform()->setPosition(centre);
    slab->transform()->setLocalScale(size);
    MeshRenderer::addTo(*slab, primitives::cube(), {material});
    if (solid) slab->add<BoxCollider>();
}

/// A level test track, 3 km long so that every car reaches its top speed, with the car package's services and its
/// camera switched on, since nobody gets in here.
Ref<Vekt_Camera> addTrack(float length = 3000) {
    const Ref<SceneObject> ground = SceneObject::create("Pista de testes");
    const auto concrete = Material::lit("Concreto da pista", Color::hex(0x8a8b8d), 0.1f);
    const auto asphalt = Material::lit("Asfalto da pista", Color::hex(0x3d4046), 0.15f);
    const auto paint = Material::lit("Faixa da pista", Color::hex(0xf2f2f2), 0.2f);
    addSlab("Chao", {0, -1, length / 2 - 200}, {400, 2, length + 400}, concrete, ground.get(), true);
    addSlab("Pista", {0, 0.005f, length / 2 - 200}, {14, 0.01f, length + 400}, asphalt, ground.get(), false);
    for (float z = -190; z < length + 200; z += 12)
        addSlab("Faixa", {0, 0.012f, z}, {0.2f, 0.01f, 4}, paint, ground.get(), false);
    MeshRenderer::markStatic(*ground);

    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->color = Color::hex(0xfff4e0);
    sun->intensity = 1.15f;
    sun->transform()->setRotation(Quat::euler(50, 30, 0));
    Environment::current().sun = sun;

    const Ref<SceneObject> services = SceneObject::create("Vekt_Services");
    addCarServices(services.get());
    const Ref<Vekt_Camera> camera = services->getInChildren<Vekt_Camera>(Inactive::Include);
    camera->object()->setActive(true);
    return camera;
}

/// A demo car parked as the player's car: the scene manager makes the last car enabled its player's.
Ref<Vekt_CarController> addPlayerCar(std::string_view id, Vec3 position, float heading) {
    const Asset<Vekt_DemoVehicles> registry = Vekt_DemoVehicles::Instance();
    const int index = demoCarIndex(id);
    if (!registry || index < 0 || size_t(index) >= registry->vehicles.size() || !registry->vehicles[size_t(index)])
        return nullptr;
    return clone(registry->vehicles[size_t(index)], position, Quat::euler(0, heading, 0));
}

/// A pad on the ground with its trigger 2.5 m high over it.
Ref<SceneObject> addPad(std::string name, Vec3 at, Vec3 size, Color color, const SceneEntity* parent) {
    const Ref<SceneObject> pad = SceneObject::create(std::move(name), parent);
    pad->transform()->setPosition(at);
    const Ref<SceneObject> look = SceneObject::create("Piso", pad.get());
    look->transform()->setLocalPose({0, 0.02f, 0}, Quat::identity());
    look->transform()->setLocalScale({size.x, 0.04f, size.z});
    const auto paint = Material::lit(pad->name(), color, 0.3f);
    paint->setEmission(color * 0.35f);
    MeshRenderer::addTo(*look, primitives::cube(), {paint});
    const Ref<BoxCollider> trigger = pad->add<BoxCollider>();
    trigger->setCenter({0, size.y / 2, 0});
    trigger->setSize(size);
    trigger->setTrigger(true);
    return pad;
}

/// The demo menu's way back stays over the benches' immediate-mode panels, which take the pointer where they lie.
constexpr int kOverPanels = 950;

Ref<Canvas> demoCanvas(std::string name, int order = 50) {
    return ui::overlay(std::move(name), order, CanvasScaling::blend({1920, 1080}, 0.5f));
}

Ref<Button> demoButton(const SceneEntity* parent, std::string name, const Placement& placement, std::string_view text,
                       Callback<> onClick = nullptr) {
    return ui::button(parent, std::move(name), placement, text, kAccent, std::move(onClick));
}

// The all-in-one menu: one button for each demo scene there is, a loading card, and a way back from the others.
void buildAllInOne() {
    addTrack(600);
    addPlayerCar("sabre", {0, 0.6f, 12}, 200);
    const Ref<Camera> camera = SceneObject::create("Camera do menu")->add<Camera>();
    camera->object()->setTag(Camera::kMainTag);
    camera->transform()->setPose({-5, 2.2f, 5}, Quat::look(Vec3(5, -1.6f, 7)));

    const Ref<Canvas> canvas = demoCanvas("Vekt_DemoAIO", kOverPanels);
    const Ref<Vekt_DemoAIO> menu = canvas->object()->add<Vekt_DemoAIO>();

    const Ref<Picture> content =
        ui::panel(canvas, "Content", Placement::at(anchor::kLeft, {0, 0.5f}, {60, 0}, {620, 900}), kPanel, 24);
    menu->content = content->object();
    ui::label(content, "Title", Placement::topLeft(40, 36, 540, 60), "VEKT DEMOS", 46, kText, TextAlign::Left)
        ->setBold(true);
    ui::label(content, "Subtitle", Placement::topLeft(40, 100, 540, 34), "Choose a scene to load", 22, kDim,
              TextAlign::Left);
    struct Entry {
        DemoScene scene;
        const char* label;
    };
    constexpr Entry kEntries[] = {{DemoScene::CitySelectVehicle, "Car Selection"},
                                  {DemoScene::Blank, "Blank Scene"},
                                  {DemoScene::Damage, "Damage Test"},
                                  {DemoScene::StabilityTest, "Stability Test"},
                                  {DemoScene::FeatureLab, "Feature Lab"}};
    float top = 170;
    for (const Entry& entry : kEntries) {
        const Ref<Button> button =
            demoButton(content, std::string("Scene ") + entry.label, Placement::topLeft(40, top, 540, 96), entry.label);
        button->object()->add<Vekt_UI_SceneSelector>()->demoScene = entry.scene;
        menu->cityTrafficButtons.push_back(button);
        top += 120;
    }

    const Ref<Label> credits =
        ui::label(canvas, "Credits", Placement::at(anchor::kBottomRight, {1, 0}, {-40, 30}, {700, 30}),
                  "Vekt vehicle physics demos", 18, kDim, TextAlign::Right);
    menu->credits = credits->object();

    const Ref<Button> back =
        demoButton(canvas, "Back", Placement::at(anchor::kBottomRight, {1, 0}, {-30, 30}, {240, 64}), "< Demos");
    back->object()->add<Vekt_UI_SceneSelector>()->demoScene = DemoScene::AIO;
    back->object()->setActive(false);
    menu->back = back->object();

    const Ref<Picture> loading = ui::panel(canvas, "Loading", Placement::fill(), Color(0.1f, 0.1f, 0.1f, 0.85f));
    loading->setTouchable(true);
    ui::label(loading, "Label", Placement::centered({0, 0}, {800, 60}), "Loading...", 36, kText)->setBold(true);
    loading->object()->setActive(false);
    menu->loading = loading->object();
}

// The car chooser: every demo car on one turntable spot, the camera circling it.
void buildCarSelection() {
    const Ref<Vekt_Camera> camera = addTrack(600);
    // The car on the turntable is only on show: its dashboard comes up once it is chosen, not over it before.
    if (const Ref<Vekt_SceneManager> manager =
            camera->transform()->root()->object()->getInChildren<Vekt_SceneManager>(Inactive::Include))
        manager->disableUIWhenNoPlayerVehicle = true;
    const Ref<SceneObject> spot = SceneObject::create("Vekt_SpawnPosition");
    spot->transform()->setPose({0, 0.6f, 10}, Quat::euler(0, 150, 0));
    const auto disc = Material::lit("Plataforma", Color::hex(0xa7adb5), 0.7f);
    const Ref<SceneObject> stage = SceneObject::create("Plataforma", spot.get());
    // A low disc just over the asphalt: the cylinder is 2 m tall before it is flattened.
    stage->transform()->setLocalPose({0, -0.585f, 0}, Quat::identity());
    stage->transform()->setLocalScale({7, 0.02f, 7});
    MeshRenderer::addTo(*stage, primitives::cylinder(), {disc});

    const Ref<Vekt_CameraCarSelection> showroom = camera->object()->add<Vekt_CameraCarSelection>();
    showroom->target = spot->transform();
    showroom->setEnabled(false);

    // Over the test car's own dashboard.
    const Ref<Canvas> canvas = demoCanvas("Vekt_CarSelection", 450);
    const Ref<Vekt_CarSelectionExample> chooser = canvas->object()->add<Vekt_CarSelectionExample>();
    chooser->spawnPosition = spot->transform();
    chooser->VktCamera = camera;

    const Ref<UiRect> menu = ui::node(canvas, "Menu", Placement::at(anchor::kTop, {0.5f, 1}, {0, -40}, {1120, 110}));
    chooser->menuCanvasGroup = menu->object()->add<UiGroup>();
    demoButton(menu, "Previous", Placement::at(anchor::kLeft, {0, 0.5f}, {0, 0}, {180, 100}), "<",
               {chooser.get(), &Vekt_CarSelectionExample::PreviousVehicle});
    demoButton(menu, "Select", Placement::centered({-140, 0}, {300, 100}), "Select",
               {chooser.get(), &Vekt_CarSelectionExample::SelectVehicle});
    demoButton(menu, "Deselect", Placement::centered({180, 0}, {300, 100}), "Back",
               {chooser.get(), &Vekt_CarSelectionExample::DeSelectVehicle});
    demoButton(menu, "Next", Placement::at(anchor::kRight, {1, 0.5f}, {0, 0}, {180, 100}), ">",
               {chooser.get(), &Vekt_CarSelectionExample::NextVehicle});

    // The warm-up's cover, with its bar and percentage.
    const Ref<Picture> panel = ui::panel(canvas, "Loading Panel", Placement::fill(), Color(0.1f, 0.1f, 0.1f, 0.88f));
    panel->setTouchable(true);
    const Ref<Label> line = ui::label(panel, "Progress Label", Placement::centered({0, 40}, {900, 50}), "", 32, kText);
    line->setBold(true);
    ui::panel(panel, "Progress Track", Placement::centered({0, -20}, {700, 14}), Color(1, 1, 1, 0.12f), 7);
    const Ref<Picture> fill = ui::panel(panel, "Progress Fill", Placement::centered({0, -20}, {700, 14}), kAccent, 7);
    fill->setFill(Fill::from(Fill::Origin::Left));
    fill->setFillAmount(0);
    // On the canvas, not the panel, which it switches off and on.
    const Ref<Vekt_UI_VehicleSelectionLoading> watcher = canvas->object()->add<Vekt_UI_VehicleSelectionLoading>();
    watcher->carSelection = chooser;
    watcher->loadingPanel = panel->object();
    watcher->progressFill = fill;
    watcher->progressLabel = line;
}

// An empty track and the spawner, with a button for each demo car.
void buildBlank() {
    // Low over the start line, where the first car is put down.
    addTrack()->transform()->setPose({0, 0.4f, 0}, Quat::identity());
    const Ref<Vekt_Demo> spawner = SceneObject::create("Vekt_Demo")->add<Vekt_Demo>();

    const Ref<Canvas> canvas = demoCanvas("Vekt_DemoSpawnBar");
    // Under the speed, across the screen whatever its shape.
    const Ref<Picture> bar =
        ui::panel(canvas, "Spawn Bar", Placement::between({0, 1}, {1, 1}, {60, -196}, {-60, -100}), kPanel, 18);
    const Asset<Vekt_DemoVehicles> registry = Vekt_DemoVehicles::Instance();
    const size_t count = registry ? registry->vehicles.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const Ref<Vekt_CarController>& car = registry->vehicles[i];
        const std::string name = car ? car->object()->name() : "---";
        const int index = int(i);
        const float from = float(i) / float(count), to = float(i + 1) / float(count);
        demoButton(bar, "Spawn " + name, Placement::between({from, 0}, {to, 1}, {8, 12}, {-8, -12}), name,
                   Callback<>(spawner.get(), [spawner, index] {
                       spawner->SelectVehicle(index);
                       spawner->Spawn();
                   }));
    }
}

/// The gas, repair and customisation stations and a teleporter to the far end of the pads.
void addStations(Vec3 at) {
    const Ref<SceneObject> stations = SceneObject::create("Vekt_Stations");
    addPad("Vekt_GasStation", at, {6, 2.5f, 8}, Color::hex(0x2e9e4f), stations.get())->add<Vekt_GasStation>();
    addPad("Vekt_RepairStation", at + Vec3(10, 0, 0), {6, 2.5f, 8}, Color::hex(0x2f6fd6), stations.get())
        ->add<Vekt_RepairStation>();
    addPad("Vekt_CustomizationStation", at + Vec3(20, 0, 0), {6, 2.5f, 8}, Color::hex(0xb04fd0), stations.get())
        ->add<Vekt_CustomizationStation>();
    const Ref<SceneObject> teleporter =
        addPad("Vekt_Teleporter", at + Vec3(30, 0, 0), {6, 2.5f, 8}, Color::hex(0xf0b020), stations.get());
    const Ref<SceneObject> target = SceneObject::create("Vekt_TeleporterTarget", stations.get());
    target->transform()->setPose(at + Vec3(0, 0.6f, -40), Quat::identity());
    addPad("Vekt_TeleporterArrival", at + Vec3(0, 0, -40), {6, 0.1f, 8}, Color::hex(0xf0b020), stations.get());
    teleporter->add<Vekt_Teleporter>()->spawnPoint = target->transform();
}

// The test car before a wall, with the stations beside it.
void buildDamage() {
    addTrack(600);
    // Idling, as the car package's own scenes have it: a fire must find an engine to stop and start again. In the
    // player's hands, so that he can drive it into the wall and the damage probe has control to give back.
    if (const Ref<Vekt_CarController> car = addPlayerCar(kTestCarId, {0, 0.6f, 0}, 0)) {
        car->canControl = true;
        if (const Ref<Vekt_Engine> engine = car->getInChildren<Vekt_Engine>(Inactive::Include))
            engine->engineRunning = true;
    }
    const auto concrete = Material::lit("Muro de impacto", Color::hex(0xb9b4aa), 0.1f);
    addSlab("Muro de impacto", {0, 1.5f, 60}, {12, 3, 1.2f}, concrete, nullptr, true);
    addStations({-40, 0, 20});
}

// The long straight with the stability-aid bench, which spawns the test car at "Vekt_SpawnPoint" before the first
// frame and drives it from its panel; the audio probe takes that car too.
void buildStabilityTest() {
    addTrack();
    const Ref<SceneObject> spawn = SceneObject::create("Vekt_SpawnPoint");
    spawn->transform()->setPose({0, 0.6f, 0}, Quat::identity());
    SceneObject::create("Vekt_StabilityTest")->add<Vekt_StabilityTest>();
}

// The behaviour bench on 800 m of flat ground, which spawns its own car at "Vekt_SpawnPoint" and drives it from its
// panel.
void buildBehaviorTest() {
    addTrack(800);
    const Ref<SceneObject> spawn = SceneObject::create("Vekt_SpawnPoint");
    spawn->transform()->setPose({0, 0.6f, 0}, Quat::identity());
    SceneObject::create("Vekt_BehaviorTest")->add<Vekt_BehaviorTest>();
}

// The stability program's bench on 800 m of flat ground, long enough for its run-ups to 90 km/h; it spawns the test
// car at "Vekt_SpawnPoint" and drives it from its panel.
void buildEspTest() {
    addTrack(800);
    const Ref<SceneObject> spawn = SceneObject::create("Vekt_SpawnPoint");
    spawn->transform()->setPose({0, 0.6f, 0}, Quat::identity());
    const Ref<Vekt_ESPDetailedTest> bench = SceneObject::create("Vekt_ESPDetailedTest")->add<Vekt_ESPDetailedTest>();
    bench->selectedVehicleIndex = demoCarIndex(kTestCarId);
}

// The probes of the crash camera, the camera modes and the sound at other time scales, with the test car idling on open
// ground and a second car parked well aside, which the crash camera must not film.
void buildProbeTest() {
    addTrack(600);
    if (const Ref<Vekt_CarController> decoy = addPlayerCar("vizoduvo", {-60, 0.6f, 40}, 90))
        decoy->neverAutoRegister = true;
    // Idling and in the player's hands, so that the probes' inputs drive it.
    if (const Ref<Vekt_CarController> car = addPlayerCar(kTestCarId, {0, 0.6f, 0}, 0)) {
        car->canControl = true;
        if (const Ref<Vekt_Engine> engine = car->getInChildren<Vekt_Engine>(Inactive::Include))
            engine->engineRunning = true;
    }
    SceneObject::create("Vekt_CrashCamProbe")->add<Vekt_CrashCamProbe>();
    SceneObject::create("Vekt_CameraModeProbe")->add<Vekt_CameraModeProbe>();
    // At full lock: the road steering curve leaves a fifth of it at 100 km/h, and half of that is no corner, so the
    // slow-motion phases would see no light slip to judge the skid by. The car comes out of its circles at 90 km/h,
    // where the lock turns in slowly: 12 s give the near-freeze phase a quarter of a second of game time to slip in.
    const Ref<Vekt_TimeScaleProbe> timeScale = SceneObject::create("Vekt_TimeScaleProbe")->add<Vekt_TimeScaleProbe>();
    timeScale->probeSteer = 1;
    timeScale->driveSeconds = 12;
}

} // namespace

void installDemoScenes() {
    Scenes::define(demoScene::kAllInOne, SceneRecipe::Build(buildAllInOne));
    Scenes::define(demoScene::kCarSelection, SceneRecipe::Build(buildCarSelection));
    Scenes::define(demoScene::kBlank, SceneRecipe::Build(buildBlank));
    Scenes::define(demoScene::kDamage, SceneRecipe::Build(buildDamage));
    Scenes::define(demoScene::kStabilityTest, SceneRecipe::Build(buildStabilityTest));
    Scenes::define(demoScene::kBehaviorTest, SceneRecipe::Build(buildBehaviorTest));
    Scenes::define(demoScene::kEspTest, SceneRecipe::Build(buildEspTest));
    Scenes::define(demoScene::kProbeTest, SceneRecipe::Build(buildProbeTest));
}

void addDemoStations(Vec3 at) {
    addStations(at);
}

} // namespace content
