#include "content/scenes/CityScene.h"

#include "content/cars/ParkedCars.h"
#include "content/cars/driving/CarAssets.h"
#include "content/cars/driving/CarDamage.h"
#include "content/cars/driving/CarHud.h"
#include "content/horse/Horse.h"
#include "content/jobs/Jobs.h"
#include "content/phone/Phone.h"
#include "content/player/Player.h"
#include "content/screens/SettingsScreen.h"
#include "content/sky/Aircraft.h"
#include "content/touch/TouchCanvas.h"
#include "content/town/TownModel.h"
#include "content/town/TownObjects.h"
#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
#include "content/traffic/Traffic.h"
#include "content/world/World.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace content {
namespace {

void buildCity(const town::TownModel& townModel) {
    const CityRoots roots{SceneObject::create("--- SISTEMAS ---"), SceneObject::create("--- MUNDO ---"),
                          SceneObject::create("--- PERSONAGEM ---")};
    addCarServices(roots.systems);

    // The town and what lives in it.
    const town::TownObjects town = town::addTown(townModel, *roots.world);
    bringTownToLife(town, townModel.plan);
    addLanes(townModel.plan, *roots.world);
    addTraffic(town, townModel.plan, *roots.systems);

    // The player.
    addPlayer(roots.character, town::poseOf(townModel.plan.place("CasaNascer").placement));
    addHorse(roots.world, town::poseOf(townModel.plan.place("Pasto").placement.at({1.3f, 0.5f, 0})));
    SceneObject::create("Garagem do Jogador", roots.systems)->add<KelsaVeiculos::GaragemDoJogador>();
    addParkedCars(townModel.plan);
    addAircraft(roots.world);

    // Screens.
    addSettingsScreen(roots.systems);
    addTouchCanvas(roots.systems);
    addCarHud(roots.systems);
    addCarDamagePanel(roots.systems);
    addJobs(*roots.systems);
    addPhone(*roots.systems);
}

/// On a worker thread.
SceneRecipe::Build prepareCity() {
    const auto townModel = std::make_shared<const town::TownModel>(town::townPlan());
    town::paintMapPictureAhead();
    return [townModel] { buildCity(*townModel); };
}

} // namespace

void installCityScene() {
    Scenes::define(kCitySceneName, SceneRecipe{prepareCity});
}

} // namespace content
