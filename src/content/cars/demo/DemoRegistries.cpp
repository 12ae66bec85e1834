#include "content/cars/demo/DemoContent.h"
#include "engine/Prelude.h"
#include "engine/scene/TemplateUse.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/boot/Cenas.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/demo/Vekt_DemoAIO.h"
#include "game/car/demo/Vekt_DemoContent.h"
#include "game/car/demo/Vekt_DemoScenes.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/car_bridge/CambioDsgDoCarro.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/car_bridge/VektEngineSound.h"
#include "game/vehicles/car_bridge/sound/RoncoGranularDoCarro.h"

namespace content {

namespace {

std::string demoTemplatePath(std::string_view id) {
    return "Vekt_Demo/Veiculos/" + std::string(id);
}

/// The catalogue car without the game's driver seat: in a demo scene nobody walks up to it, and the seat keeps a car
/// with nobody in it switched off. Nor has it the game's engine voices, which mute the package's own engine layers
/// and take its gear and limiter clicks: here the package's sound is the one that is tuned, probed and heard.
Ref<SceneObject> buildDemoCar(std::string_view id) {
    const Ref<SceneObject> original = Resources::loadTemplate("Veiculos/" + std::string(id));
    if (!original) return nullptr;
    const Ref<SceneObject> car = clone(original.get());
    // The test car is a catalogue car too: its own name tells it apart.
    car->setName(id.find('/') == std::string_view::npos ? original->name() : std::string(id.substr(id.rfind('/') + 1)));
    // Here the car that wakes is the player's, as the car package's own scenes have it.
    car->get<Vekt_CarController>()->neverAutoRegister = false;
    destroyNow(car->get<KelsaCarIntegration::VektDriveSource>().get());
    destroyNow(car->get<KelsaCarIntegration::CambioDsgDoCarro>().get());
    destroyNow(car->get<KelsaCarIntegration::RoncoGranularDoCarro>().get());
    destroyNow(car->get<KelsaBikeIntegration::RoncoGranular>().get());
    destroyNow(car->get<KelsaCarIntegration::VektEngineSound>().get());
    if (const Ref<Transform> bay = car->transform()->find("Som do Motor")) destroyNow(bay->object());
    return car;
}

Asset<Vekt_DemoVehicles> demoVehicles() {
    const auto registry = makeAsset<Vekt_DemoVehicles>();
    for (std::string_view id : kDemoCarIds) {
        const Ref<SceneObject> car = Resources::loadTemplate(demoTemplatePath(id));
        registry->vehicles.push_back(car ? car->get<Vekt_CarController>() : nullptr);
    }
    return registry;
}

Asset<Vekt_DemoScenes> demoScenes() {
    const auto scenes = makeAsset<Vekt_DemoScenes>();
    scenes->city_AIO = demoScene::kAllInOne;
    scenes->demo_CarSelection = demoScene::kCarSelection;
    scenes->demo_BlankMobile = demoScene::kBlank;
    scenes->demo_Damage = demoScene::kDamage;
    scenes->demo_StabilityTest = demoScene::kStabilityTest;
    scenes->demo_FeatureLab = demoScene::kFeatureLab;
    scenes->GetPaths();
    return scenes;
}

bool isDemoScene(Scene scene) {
    return scene.isValid() && scene.name().starts_with(KelsaBoot::k_PrefixoDasCenasDeDemo);
}

/// By name alone: a scene is already invalid when its unloading is told.
bool wasDemoScene(Scene scene) {
    return scene.name().starts_with(KelsaBoot::k_PrefixoDasCenasDeDemo);
}

/// Once a demo scene has gone, so have its cars: their templates go too, and the catalogue's that they copied unless
/// the game still uses them.
void releaseDemoCars(Scene scene) {
    if (!wasDemoScene(scene)) return;
    Resources::onNextFrame([] {
        if (isDemoScene(Scenes::active())) return;
        Vekt_DemoVehicles::Forget();
        Vekt_DemoScenes::Forget();
        std::vector<std::string> ids;
        for (std::string_view id : kDemoCarIds) {
            Resources::releaseTemplate(demoTemplatePath(id));
            ids.emplace_back(id);
        }
        // A frame later, once the released copies' objects are freed.
        KelsaVeiculos::CatalogoDeVeiculos::SoltarModelosVistos(std::move(ids));
    });
}

void listenForDemoScenes() {
    Scenes::unloaded.remove(releaseDemoCars);
    Scenes::unloaded.add(releaseDemoCars);
}

} // namespace

void installDemoContent() {
    for (std::string_view id : kDemoCarIds)
        Resources::defineTemplate(demoTemplatePath(id), [id] { return buildDemoCar(id); });
    Resources::define<Vekt_DemoVehicles>(Vekt_DemoVehicles::kResource, demoVehicles);
    Resources::define<Vekt_DemoScenes>(Vekt_DemoScenes::kResource, demoScenes);
    Resources::define<Vekt_DemoContent>(Vekt_DemoContent::kResource, makeAsset<Vekt_DemoContent>);
    Startup::add(StartupStage::Earliest, listenForDemoScenes);
    Startup::add(StartupStage::Earliest, &Vekt_DemoAIO::ClearInstance);
    installDemoScenes();
}

} // namespace content
