/*
 * Checks the demo scenes' helpers: the registries they read, the spawner that swaps the player's
 * car, the car chooser, the menu and the trigger stations. Most spawning tests first put a small
 * registry of their own into the shared instance, then create the helper, whose first frame may
 * begin a warm-up. Spawned cars are kept in a list with one slot per registry entry and are hidden
 * and shown again, so the tests compare handles and active flags. Stations are driven by calling
 * their trigger methods directly, without waiting for physics contacts.
 */
#include "CarTest.h"
#include "content/cars/demo/DemoContent.h"

#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_FuelTank.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/demo/Vekt_CarSelectionExample.h"
#include "game/car/demo/Vekt_Demo.h"
#include "game/car/demo/Vekt_DemoAIO.h"
#include "game/car/demo/Vekt_DemoContent.h"
#include "game/car/demo/Vekt_DemoProps.h"
#include "game/car/demo/Vekt_DemoScenes.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/demo/Vekt_UI_SceneSelector.h"
#include "game/car/demo/Vekt_UI_VehicleSelectionLoading.h"
#include "game/car/ui/Vekt_UIManager.h"

namespace {

using DemoRegistryTest = CarTest;

TEST_F(DemoRegistryTest, TheDemoCarsAreTheTestCarAndTownCarsThatNobodySits) {
    const Asset<Vekt_DemoVehicles> registry = Vekt_DemoVehicles::Instance();
    ASSERT_TRUE(registry);
    EXPECT_EQ(registry, Vekt_DemoVehicles::Instance()); // kept
    // An assertion, not an expectation, because the test car is indexed further down without
    // another bounds check.
    ASSERT_GE(registry->vehicles.size(), 3u);
    for (const Ref<Vekt_CarController>& car : registry->vehicles) {
        ASSERT_TRUE(car);
        EXPECT_FALSE(car->get<KelsaCarIntegration::VektDriveSource>());
    }
    // The third, where the benches look by default, is the fully fitted test car, soft body and all.
    const Ref<Vekt_CarController>& testCar = registry->vehicles[size_t(content::demoCarIndex(content::kTestCarId))];
    EXPECT_EQ(content::demoCarIndex(content::kTestCarId), 2);
    EXPECT_EQ(testCar->object()->name(), "CarroCompleto");
    // Inactive parts are searched too, so the check does not depend on whether the template's
    // objects are switched on.
    EXPECT_TRUE(testCar->getInChildren<Vekt_Damage>(Inactive::Include)->softBodyDeformation);
    EXPECT_TRUE(testCar->getInChildren<Vekt_Customizer>(Inactive::Include));
}

TEST_F(DemoRegistryTest, TheScenesRegistryPairsItsReferencesWithTheirPaths) {
    const Asset<Vekt_DemoScenes> scenes = Vekt_DemoScenes::Instance();
    ASSERT_TRUE(scenes);
    EXPECT_FALSE(scenes->path_city_AIO.empty());
    EXPECT_TRUE(scenes->HasPath(scenes->path_demo_FeatureLab));
    EXPECT_FALSE(scenes->HasPath(""));

    // The tenth reference is paired with the path declared after its neighbour's.
    Vekt_DemoScenes copy;
    // Each reference gets a different text, so a path filled from the wrong neighbour would show.
    copy.demo_protototype = "P";
    copy.demo_City_AI = "AI";
    copy.demo_CityWithTraffic = "Traffic";
    copy.GetPaths();
    EXPECT_EQ(copy.path_demo_CityWithAI, "AI");
    EXPECT_EQ(copy.path_demo_CityWithTraffic, "Traffic");
    // Clean wipes demo_City_AI and the path of every pair, yet demo_protototype keeps its
    // reference.
    copy.Clean();
    EXPECT_EQ(copy.demo_protototype, "P");
    EXPECT_TRUE(copy.demo_City_AI.empty());
    for (auto [reference, path] : copy.Pairs()) EXPECT_TRUE(path->empty());
}

TEST_F(DemoRegistryTest, TheContentRegistryLoadsEmpty) {
    const Asset<Vekt_DemoContent> content = Vekt_DemoContent::Instance();
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->dontAskDemoContent);
    EXPECT_TRUE(content->content.empty());
    EXPECT_FALSE(content->builtinShadersContent);
}

/// A registry of the fixture's own, which the demo helpers take for the built one.
class DemoTest : public CarTest {
protected:
    // A null id makes an empty slot. Call this before spawner() or chooser(): a warm-up started in
    // their first frame takes its cars from the instance set here.
    void useCars(std::initializer_list<const char*> ids) {
        const auto registry = makeAsset<Vekt_DemoVehicles>();
        for (const char* id : ids) registry->vehicles.push_back(id ? templateOf(id) : nullptr);
        *Vekt_DemoVehicles::instance = registry;
    }

    // Null both when there is no scene manager and when the manager has no active car.
    Ref<Vekt_CarController> player() const {
        const Ref<Vekt_SceneManager> manager = Find::first<Vekt_SceneManager>();
        return manager ? manager->activePlayerVehicle : nullptr;
    }

    /// Switched off, so that it warms nothing up unless told to.
    Ref<Vekt_Demo> spawner(bool warmUp = false) {
        const Ref<Vekt_Demo> demo = SceneObject::create("Demo")->add<Vekt_Demo>();
        // Set between add and the first frame, because the component reads the flag when it
        // starts, not when it is added.
        demo->preWarmVehiclesOnStart = warmUp;
        frame();
        return demo;
    }
};

TEST_F(DemoTest, ASpawnReplacesTheCarWhereItIsWithItsMotionAndAPooledCarComesBackRepaired) {
    useCars({"vizoduvo", "sabre", "windsor"});
    spawn("vizoduvo");
    const Ref<Vekt_Demo> demo = spawner();
    // Keeps a handle of its own to the fixture's car, so that its destruction can be checked after
    // the swap.
    const Ref<Vekt_CarController> old = car;
    const Vec3 at = old->transform()->position();
    old->Rigid()->setVelocity({0, 0, 10});
    old->Rigid()->setAngularVelocity({0, 0.5f, 0});
    demo->SelectVehicle(99);
    EXPECT_EQ(demo->selectedVehicleIndex, 99); // stored only
    // The stored 99 is brought into range only here: with three cars it becomes 2, the last one,
    // which is windsor.
    const Ref<Vekt_CarController> windsor = demo->SpawnNow();
    ASSERT_TRUE(windsor);
    EXPECT_EQ(demo->selectedVehicleIndex, 2);
    EXPECT_EQ(player(), windsor);
    EXPECT_EQ(windsor->object()->name(), "windsor");
    EXPECT_NEAR(distance(windsor->transform()->position(), at + Vec3::up() * 0.5f), 0, 1e-3f);
    EXPECT_NEAR(distance(windsor->Rigid()->velocity(), {0, 0, 10}), 0, 1e-3f);
    EXPECT_NEAR(windsor->Rigid()->angularVelocity().y, 0.5f, 1e-3f);
    // The replaced car is checked a frame after the swap, once its removal has gone through.
    frame();
    EXPECT_FALSE(old); // not one of the pool's: gone

    // The same car again: dropped, hidden, set 0.5 m higher at rest, the player's again and repaired.
    run(1);
    // A spawn hands the old car's motion to the new one, so both velocities are cleared first.
    // Otherwise what is left from the drop would be carried over and the check for exactly zero
    // would fail.
    windsor->Rigid()->setVelocity({});
    windsor->Rigid()->setAngularVelocity({});
    const Vec3 before = windsor->transform()->position();
    // The same handle comes back: choosing the pooled car again reuses it and makes no second
    // copy.
    EXPECT_EQ(demo->SpawnNow(), windsor);
    EXPECT_TRUE(windsor->object()->activeSelf());
    EXPECT_EQ(player(), windsor);
    EXPECT_NEAR(windsor->transform()->position().y, before.y + 0.5f, 1e-3f);
    EXPECT_EQ(windsor->Rigid()->velocity(), Vec3::zero());
    EXPECT_TRUE(windsor->Damage()->repairNow);

    // Back to the first: the pooled windsor is only hidden.
    demo->SelectVehicle(0);
    const Ref<Vekt_CarController> first = demo->SpawnNow();
    EXPECT_EQ(first->object()->name(), "vizoduvo");
    EXPECT_FALSE(windsor->object()->activeSelf());
    // The pool has one slot per registry entry, so its size is 3 although sabre was never spawned.
    EXPECT_EQ(demo->pooledVehicles.size(), 3u);
}

TEST_F(DemoTest, AnEmptySlotLeavesTheCarAsItWasAndSaysWhichSlot) {
    useCars({"vizoduvo", nullptr});
    spawn("vizoduvo");
    const Ref<Vekt_Demo> demo = spawner();
    demo->SelectVehicle(1);
    EXPECT_FALSE(demo->SpawnNow());
    EXPECT_EQ(takeLog(LogLevel::Warning, "at index 1 has no template"), 1);
    // A removal put off to the end of the frame would show only now, so the car is checked after
    // this.
    frame();
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->object()->activeSelf());
    EXPECT_EQ(player(), car);

    // Without a registry nothing is spawned either, with the error that says so.
    *Vekt_DemoVehicles::instance = makeAsset<Vekt_DemoVehicles>();
    // The registry is looked up again at each spawn: the spawner already exists, and still notices
    // that the list has been emptied.
    EXPECT_FALSE(demo->SpawnNow());
    EXPECT_EQ(takeLog(LogLevel::Error, "Vekt_DemoVehicles registry not found or empty"), 1);
    EXPECT_EQ(player(), car);
}

TEST_F(DemoTest, WithoutACarOrACameraTheCarIsPutHalfAMetreOverTheOrigin) {
    useCars({"vizoduvo"});
    const Ref<Vekt_Demo> demo = spawner();
    // The camera is the other place a spawn could start from. With it cleared and no car present,
    // only the origin is left, raised by the usual 0.5 m.
    if (const Ref<Vekt_SceneManager> manager = Find::first<Vekt_SceneManager>()) manager->activePlayerCamera = nullptr;
    const Ref<Vekt_CarController> spawned = demo->SpawnNow();
    ASSERT_TRUE(spawned);
    EXPECT_NEAR(distance(spawned->transform()->position(), {0, 0.5f, 0}), 0, 1e-3f);
    EXPECT_EQ(spawned->Rigid()->velocity(), Vec3::zero());
}

TEST_F(DemoTest, TheWarmUpBuildsEachSoftBodyOverheadAndRefusesSpawnsMeanwhile) {
    useCars({"vizoduvo", "Testes/CarroCompleto"});
    spawn("vizoduvo");
    const Ref<Vekt_CarController> own = car;
    const Ref<Vekt_Demo> demo = spawner(true);
    EXPECT_EQ(demo->warmUpTotal, 2);
    EXPECT_TRUE(demo->IsWarmingUp());
    EXPECT_EQ(demo->WarmUpProgress(), 0);
    ASSERT_TRUE(demo->loadingOverlay);
    EXPECT_TRUE(demo->loadingOverlay->activeSelf());
    // The dim layer alone catches touches: the ring and the texts over it let them through to it.
    const std::vector<Ref<Graphic>> drawn = demo->loadingOverlay->transform()->getAllInChildren<Graphic>();
    // Four graphics: the dim layer, the ring and two texts.
    EXPECT_EQ(drawn.size(), 4u);
    for (const Ref<Graphic>& graphic : drawn)
        EXPECT_EQ(graphic->touchable(), graphic->object()->name() == "Dim") << graphic->object()->name();
    // Refused without an error while the warm-up runs; the player keeps the car they had.
    demo->Spawn();
    EXPECT_EQ(player(), own);

    // Holds the progress seen while one of two cars is done, 1 / 2 = 0.5. Should that state never
    // be observed it stays 0, and the check below fails.
    float seen = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (demo->warmUpDone == 1) seen = demo->WarmUpProgress();
            return !demo->IsWarmingUp();
        },
        20));
    EXPECT_EQ(seen, 0.5f);
    EXPECT_EQ(demo->WarmUpProgress(), 1);
    EXPECT_FALSE(demo->loadingOverlay->activeSelf());
    EXPECT_EQ(demo->loadingSubLabel->text(), "This may take a moment");
    const Ref<Vekt_CarController> pooled = demo->pooledVehicles[1];
    ASSERT_TRUE(pooled);
    EXPECT_FALSE(pooled->object()->activeSelf());
    EXPECT_GT(pooled->transform()->position().y, 400);
    // The pooled car is hidden by now, so its solver is found only by including inactive objects.
    EXPECT_TRUE(pooled->getInChildren<Vekt_DeformationSolver>(Inactive::Include)->IslandsBuilt());
    EXPECT_EQ(pooled->getInChildren<Vekt_DeformationSolver>(Inactive::Include)->islandsPerBuildStep, 2);

    // Built already: it comes at once, without the overlay.
    demo->SelectVehicle(1);
    // No frame runs between this call and the checks, so for a car already built the whole swap
    // has to happen inside Spawn.
    demo->Spawn();
    EXPECT_EQ(player(), pooled);
    EXPECT_FALSE(demo->spawnInProgress);
    EXPECT_FALSE(demo->loadingOverlay->activeSelf());
}

// The sweep starts and ends at the left edge of the ring, between rows 63 and 64, which is why two
// neighbouring pixels at x = 7 hold 0 and 254. Half way round, 255 / 2 = 127.5 is cut to 127.
TEST_F(DemoTest, TheSpinnerIsARingWhoseOpacityGrowsOnceRoundIt) {
    const Image ring = Vekt_Demo::SpinnerImage();
    ASSERT_EQ(ring.width(), 128);
    EXPECT_EQ(ring.at(64, 64).a, 0);    // the hole
    EXPECT_EQ(ring.at(127, 64).a, 0);   // beyond the rim
    EXPECT_EQ(ring.at(120, 64).a, 127); // half way round
    EXPECT_EQ(ring.at(7, 63).a, 0);     // just after the start
    EXPECT_EQ(ring.at(7, 64).a, 254);   // just before the end
    EXPECT_EQ(ring.at(120, 64).r, 255);
}

class DemoChooserTest : public DemoTest {
protected:
    Ref<Vekt_CarSelectionExample> chooser(bool warmUp) {
        const Ref<SceneObject> spot = SceneObject::create("Spot");
        spot->transform()->setPose({0, 0.6f, 20}, Quat::euler(0, 90, 0));
        const Ref<SceneObject> object = SceneObject::create("Chooser");
        // Switched off while the fields are filled in, so that the component wakes with its spawn
        // position, warm-up flag and menu group already set. The registry and the stored choice
        // must also be in place before this helper is called.
        object->setActive(false);
        const Ref<Vekt_CarSelectionExample> made = object->add<Vekt_CarSelectionExample>();
        made->spawnPosition = spot->transform();
        made->warmUpAllVehicles = warmUp;
        made->menuCanvasGroup = SceneObject::create("Menu")->add<UiGroup>();
        object->setActive(true);
        frame();
        return made;
    }

    // Gives the index of the one visible car, or -1 when none or several are visible. A car left
    // showing after a step therefore fails the test too. Empty slots are passed over.
    int shown(const Vekt_CarSelectionExample& example) const {
        int index = -1, count = 0;
        for (size_t i = 0; i < example.spawnedVehicles.size(); ++i)
            if (example.spawnedVehicles[i] && example.spawnedVehicles[i]->object()->activeSelf()) {
                index = int(i);
                ++count;
            }
        return count == 1 ? index : -1;
    }
};

TEST_F(DemoChooserTest, AStoredChoiceBeyondTheListShowsTheLastAndSteppingWrapsBothWays) {
    useCars({"vizoduvo", "sabre", "windsor"});
    // Seven lies past a list of three, so the chooser falls back to index 2. From there the next
    // car is 0, and the one before 0 is 2 again.
    Settings::setInt(Vekt_CarSelectionExample::kSelectedKey, 7);
    const Ref<Vekt_CarSelectionExample> example = chooser(false);
    EXPECT_EQ(shown(*example), 2);
    example->NextVehicle();
    EXPECT_EQ(shown(*example), 0);
    example->PreviousVehicle();
    EXPECT_EQ(shown(*example), 2);

    example->SelectVehicle();
    const Ref<Vekt_CarController> chosen = example->spawnedVehicles[2];
    frame();
    EXPECT_EQ(player(), chosen);
    EXPECT_TRUE(chosen->engineRunning);
    EXPECT_TRUE(chosen->canControl);
    // Choosing writes the index really shown, so the stored 7 is replaced by 2.
    EXPECT_EQ(Settings::getInt(Vekt_CarSelectionExample::kSelectedKey), 2);

    // Sets the car moving, so that being found back at the spot also means that its motion did not
    // carry it off. Height is left out of the comparison, since the spot is 0.6 m up and the car
    // may drop.
    chosen->Rigid()->setVelocity({0, 0, 5});
    example->DeSelectVehicle();
    frame();
    EXPECT_FALSE(player());
    EXPECT_FALSE(chosen->engineRunning);
    EXPECT_FALSE(chosen->canControl);
    EXPECT_NEAR(distance(chosen->transform()->position().flat(), Vec3(0, 0, 20)), 0, 0.05f);
}

TEST_F(DemoChooserTest, AnEmptySlotIsLeftOutAndSteppedOver) {
    useCars({"vizoduvo", nullptr, "sabre"});
    Settings::setInt(Vekt_CarSelectionExample::kSelectedKey, 0);
    const Ref<Vekt_CarSelectionExample> example = chooser(false);
    EXPECT_EQ(takeLog(LogLevel::Warning, "at index 1 has no template"), 1);
    // The empty slot keeps its place in the list, so indices still match those of the registry.
    // Stepping on from 0 therefore lands on 2, not 1.
    ASSERT_EQ(example->spawnedVehicles.size(), 3u);
    example->NextVehicle();
    EXPECT_EQ(shown(*example), 2);
    example->NextVehicle();
    EXPECT_EQ(shown(*example), 0);
    example->PreviousVehicle();
    EXPECT_EQ(shown(*example), 2);
}

TEST_F(DemoChooserTest, TheWarmUpBlocksTheMenuAndItsPanelShowsThePercentage) {
    useCars({"Testes/CarroCompleto", "vizoduvo"});
    Settings::setInt(Vekt_CarSelectionExample::kSelectedKey, 1);
    const Ref<SceneObject> panel = SceneObject::create("Panel");
    const Ref<Label> line = ui::label(panel, "Line", Placement::fill(), "", 20);
    const Ref<Vekt_UI_VehicleSelectionLoading> loading =
        SceneObject::create("Loading")->add<Vekt_UI_VehicleSelectionLoading>();
    int finished = 0;
    loading->onLoadingFinished.add(this, [&] { ++finished; });

    const Ref<Vekt_CarSelectionExample> example = chooser(true);
    loading->carSelection = nullptr; // it finds the chooser itself
    // Switching the component off and on makes it look for the chooser again. It was created
    // before the chooser existed, and it also needs the panel and label assigned in between.
    loading->setEnabled(false);
    loading->loadingPanel = panel;
    loading->progressLabel = line;
    loading->setEnabled(true);
    EXPECT_EQ(loading->carSelection, example);
    EXPECT_TRUE(example->IsWarmingUp());
    EXPECT_FALSE(example->menuCanvasGroup->interactable());
    frame();
    EXPECT_TRUE(panel->activeSelf());
    // The expected text is built from the current progress with the same formatter, so the test
    // does not depend on how far the warm-up has got.
    EXPECT_EQ(line->text(), Vekt_UI_VehicleSelectionLoading::Line(loading->labelFormat, example->WarmUpProgress()));
    example->SelectVehicle();
    example->NextVehicle();
    EXPECT_FALSE(player());
    // Both calls are ignored during the warm-up: the index is still the stored 1, and no car has
    // become the player's.
    EXPECT_EQ(example->selectedIndex, 1);

    ASSERT_TRUE(runUntil([&] { return !example->IsWarmingUp(); }, 20));
    // The panel is checked a frame after the chooser finishes, which gives it time to notice and
    // to call the finished handler, exactly once.
    frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(example->menuCanvasGroup->interactable());
    EXPECT_EQ(shown(*example), 1);
    // Car 0 is not the one shown, yet its soft body has been built as well; being hidden, it has
    // to be searched with inactive objects included.
    EXPECT_TRUE(example->spawnedVehicles[0]->getInChildren<Vekt_DeformationSolver>(Inactive::Include)->IslandsBuilt());
}

TEST(DemoLoadingLine, ThePercentageIsRoundedHalvesToEven) {
    const std::string format = "Preparing vehicles...  {0}%";
    EXPECT_EQ(Vekt_UI_VehicleSelectionLoading::Line(format, 0), "Preparing vehicles...  0%");
    EXPECT_EQ(Vekt_UI_VehicleSelectionLoading::Line(format, 2.0f / 8), "Preparing vehicles...  25%");
    // 0.125 is 12.5 %, a tie, which goes to the even 12; rounding halves up would give 13.
    EXPECT_EQ(Vekt_UI_VehicleSelectionLoading::Line(format, 0.125f), "Preparing vehicles...  12%");
    EXPECT_EQ(Vekt_UI_VehicleSelectionLoading::Line(format, 1), "Preparing vehicles...  100%");
}

TEST_F(DemoTest, TheMenusButtonsLoadOnlyTheScenesThatExist) {
    const Ref<SceneObject> root = SceneObject::create("Menu");
    // Kept inactive until its four parts are assigned, so the menu does not wake with empty
    // references.
    root->setActive(false);
    const Ref<Vekt_DemoAIO> menu = root->add<Vekt_DemoAIO>();
    for (Ref<SceneObject>* part : {&menu->content, &menu->loading, &menu->credits, &menu->back})
        *part = SceneObject::create("Part", root.get());
    menu->loading->setActive(false);
    root->setActive(true);
    frame();
    EXPECT_EQ(*Vekt_DemoAIO::Instance, menu);
    // A second menu gives way to the first.
    const Ref<Vekt_DemoAIO> second = SceneObject::create("Second")->add<Vekt_DemoAIO>();
    frame();
    EXPECT_FALSE(second);

    const Ref<Vekt_UI_SceneSelector> button = SceneObject::create("Button")->add<Vekt_UI_SceneSelector>();
    // These values have no scene, so a click must leave the loading panel closed.
    for (DemoScene none : {DemoScene::MultiplayerCityAlt, DemoScene::MultiplayerLobby, DemoScene::CityEnterExitFPS}) {
        button->demoScene = none;
        button->OnClick();
        EXPECT_FALSE(menu->loading->activeSelf());
    }
    button->demoScene = DemoScene::Damage;
    button->OnClick();
    EXPECT_TRUE(menu->loading->activeSelf());
    EXPECT_FALSE(menu->content->activeSelf());
    EXPECT_TRUE(menu->back->activeSelf());
    EXPECT_FALSE(menu->credits->activeSelf());
    // Loading the menu's own scene brings the content back and hides the back button, the reverse
    // of what loading another scene does.
    menu->LoadScene(Vekt_DemoScenes::Instance()->path_city_AIO);
    EXPECT_TRUE(menu->content->activeSelf());
    EXPECT_FALSE(menu->back->activeSelf());

    // Every value that has a path has a scene to load.
    const Asset<Vekt_DemoScenes> scenes = Vekt_DemoScenes::Instance();
    int withScenes = 0;
    // Walks the values 0 to 19. Those with an empty path are skipped, which leaves six; each of
    // these must also survive the trip from value to name and back.
    for (int value = 0; value <= 19; ++value) {
        const std::string path = Vekt_UI_SceneSelector::ScenePath(*scenes, DemoScene(value));
        if (path.empty()) continue;
        ++withScenes;
        EXPECT_TRUE(Scenes::isDefined(path) || path == scenes->path_demo_FeatureLab) << path;
        EXPECT_EQ(Vekt_UI_SceneSelector::FromName(Vekt_UI_SceneSelector::NameOf(DemoScene(value))), DemoScene(value));
    }
    EXPECT_EQ(withScenes, 6);
    EXPECT_FALSE(Vekt_UI_SceneSelector::FromName("Nowhere"));
}

TEST_F(DemoTest, TheStationsActOnlyOnACarThatQualifies) {
    spawn("Testes/CarroCompleto");
    const Ref<Collider> body = car->getInChildren<Collider>();
    // The body must be a solid collider, because the teleporter further down ignores triggers.
    ASSERT_TRUE(body && !body->isTrigger());

    // Fuel: only with a damage part.
    const Ref<Vekt_FuelTank> tank = car->OtherAddonsManager()->FuelTank();
    ASSERT_TRUE(tank);
    // Despite its name, fuelTankCapacity is the amount that the station raises, so a known start
    // of 10 makes a single refill call visible.
    tank->fuelTankCapacity = 10;
    const Ref<Vekt_GasStation> gas = SceneObject::create("Gas")->add<Vekt_GasStation>();
    gas->refillSpeed = 60;
    gas->onTriggerStay(body);
    EXPECT_GT(tank->fuelTankCapacity, 10);

    // Repair.
    const Ref<Vekt_RepairStation> repair = SceneObject::create("Repair")->add<Vekt_RepairStation>();
    // Cleared first, so that only the station can have set it.
    car->Damage()->repairNow = false;
    repair->onTriggerEnter(body);
    EXPECT_TRUE(car->Damage()->repairNow);

    // The teleporter moves the car for its body, not for a sensor of it.
    const Ref<Vekt_Teleporter> teleporter = SceneObject::create("Teleporter")->add<Vekt_Teleporter>();
    teleporter->spawnPoint = SceneObject::create("Target")->transform();
    teleporter->spawnPoint->setPose({100, 1, 100}, Quat::euler(0, 90, 0));
    // A trigger that belongs to the car but must not set off the teleporter. The target is at x =
    // 100, so an x below 50 shows that the car stayed put.
    const Ref<BoxCollider> sensor = SceneObject::create("Sensor", car.get())->add<BoxCollider>();
    sensor->setTrigger(true);
    teleporter->onTriggerEnter(sensor);
    EXPECT_LT(car->transform()->position().x, 50);
    teleporter->onTriggerEnter(body);
    EXPECT_NEAR(distance(car->Rigid()->position(), {100, 1, 100}), 0, 0.01f);
    EXPECT_EQ(car->Rigid()->velocity(), Vec3::zero());
    // A collider with no car is passed over.
    teleporter->onTriggerEnter(road);

    // Without its damage part, no fuel.
    destroyNow(car->Damage());
    tank->fuelTankCapacity = 10;
    gas->onTriggerStay(body);
    EXPECT_EQ(tank->fuelTankCapacity, 10);
}

TEST_F(DemoTest, TheCustomisationStationOpensThePanelOnlyForACarThatHasAPainter) {
    spawn("vizoduvo");
    const Ref<Vekt_CustomizationStation> station = SceneObject::create("Station")->add<Vekt_CustomizationStation>();
    station->onTriggerEnter(car->getInChildren<Collider>()); // no customiser: no error, though there is no manager
    // The first car goes before the second is spawned; from then on the fixture's car is the fully
    // fitted one, which has a customiser.
    destroyNow(car->object());

    spawn("Testes/CarroCompleto");
    const Ref<Vekt_UIManager> manager = Vekt_UIManager::Instance();
    ASSERT_TRUE(manager && manager->customization);
    // Closed by hand first, so a panel that was already open cannot pass for one the station
    // opened.
    manager->customization->setActive(false);
    station->onTriggerEnter(car->getInChildren<Collider>());
    EXPECT_TRUE(manager->customization->activeSelf());
}

// Each trigger picks one whole number from -200 to 199 and uses it for both x and z, so the target
// stays on a diagonal at height 0. Twenty rounds sample the range, and each must log its line
// once.
TEST_F(DemoTest, TheRandomTargetJumpsToTheSameNumberOnBothAxes) {
    const Ref<RandomTargetPosition> target = SceneObject::create("Target")->add<RandomTargetPosition>();
    for (int i = 0; i < 20; ++i) {
        target->onTriggerEnter(road);
        const Vec3 at = target->transform()->position();
        EXPECT_EQ(at.x, at.z);
        EXPECT_EQ(at.y, 0);
        EXPECT_GE(at.x, -200);
        EXPECT_LE(at.x, 199);
        EXPECT_EQ(at.x, std::floor(at.x));
    }
    EXPECT_EQ(takeLog(LogLevel::Info, "yes"), 20);

    Readme readme;
    EXPECT_TRUE(readme.sections.empty());
    // A section is filled by position, and the third value is the link's text.
    readme.sections.push_back({"Start", "Drive.", "Site", "about:blank"});
    EXPECT_EQ(readme.sections.front().linkText, "Site");
    EXPECT_FALSE(readme.loadedLayout);
}

} // namespace
