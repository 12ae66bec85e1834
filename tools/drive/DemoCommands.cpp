#include "Commands.h"
#include "Driver.h"

#include "content/kits/KitScenes.h"

#include "game/boot/Cenas.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/demo/Vekt_CarSelectionExample.h"
#include "game/car/demo/Vekt_Demo.h"
#include "game/car/demo/Vekt_DemoScenes.h"
#include "game/car/demo/Vekt_UI_SceneSelector.h"

namespace drive {
namespace {

constexpr double kSecondsToLoad = 120;

Ref<Vekt_CarController> playerCar() {
    const Ref<Vekt_SceneManager> manager = Find::first<Vekt_SceneManager>();
    return manager ? manager->activePlayerVehicle : nullptr;
}

/// The scene of a car package demo or of a kit, by its short name.
std::string demoScenePath(const std::string& name) {
    if (std::string kit = content::kitScenePath(name); !kit.empty()) return kit;
    const std::optional<DemoScene> scene = Vekt_UI_SceneSelector::FromName(name);
    if (!scene) throw StepFailed("there is no demo scene called " + name);
    const Asset<Vekt_DemoScenes> scenes = Vekt_DemoScenes::Instance();
    return scenes ? Vekt_UI_SceneSelector::ScenePath(*scenes, *scene) : "";
}

/// Loads the demo scene of that name from wherever the game is, and runs until it has woken.
void demo(Driver& driver, const Step& step) {
    const std::string path = demoScenePath(step.text(0));
    if (path.empty() || !Scenes::isDefined(path)) throw StepFailed("the demo scene " + step.text(0) + " has no scene");
    loadDemoScene(driver, path);
}

} // namespace

bool inDemoScene() {
    return Scenes::active().isValid() && Scenes::active().name().starts_with(KelsaBoot::k_PrefixoDasCenasDeDemo);
}

void loadDemoScene(Driver& driver, const std::string& path) {
    // The start screen holds the menu's load ready, which would stand in the way of every later load.
    if (Scenes::active().name() == KelsaBoot::k_CenaInicial) driver.execute("menu");
    Scenes::load(path);
    if (!driver.runUntil([&] { return Scenes::active().name() == path; }, kSecondsToLoad))
        throw StepFailed("the demo scene " + path + " did not load");
    // Its start hooks run in the frame after it wakes.
    driver.frame();
}

std::optional<Pose> demoCarPose() {
    const Ref<Vekt_CarController> car = inDemoScene() ? playerCar() : nullptr;
    if (!car) return std::nullopt;
    return car->transform()->pose();
}

std::optional<float> demoCarKmh() {
    if (const std::optional<float> kit = kitCarKmh()) return kit;
    const Ref<Vekt_CarController> car = inDemoScene() ? playerCar() : nullptr;
    if (!car) return std::nullopt;
    return car->absoluteSpeed();
}

void addDemoCommands(Driver& driver) {
    driver.addCommand("demo NAME", [&driver](const Step& step) { demo(driver, step); });
    driver.addField("democar", []() -> Json {
        const Ref<Vekt_CarController> car = playerCar();
        return car ? Json(car->object()->name()) : Json();
    });
    driver.addField("warmup", []() -> Json {
        if (const Ref<Vekt_Demo> spawner = Find::first<Vekt_Demo>()) return spawner->WarmUpProgress();
        if (const Ref<Vekt_CarSelectionExample> chooser = Find::first<Vekt_CarSelectionExample>())
            return chooser->WarmUpProgress();
        return Json();
    });
}

} // namespace drive
