#include "content/scenes/CityScene.h"

#include "content/cars/ParkedCars.h"
#include "content/cars/driving/CarAssets.h"
#include "content/cars/driving/CarDamage.h"
#include "content/cars/driving/CarHud.h"
#include "content/crime/CashMachines.h"
#include "content/crime/StolenBikeMission.h"
#include "content/flatbed/Flatbed.h"
#include "content/horse/Horse.h"
#include "content/jobs/Freight.h"
#include "content/jobs/Jobs.h"
#include "content/kit/PicturesLater.h"
#include "content/people/People.h"
#include "content/phone/Phone.h"
#include "content/player/Player.h"
#include "content/policebike/PoliceBike.h"
#include "content/policecar/PoliceCars.h"
#include "content/screens/SettingsScreen.h"
#include "content/sky/Aircraft.h"
#include "content/sounds/GrainEngines.h"
#include "content/touch/HelmetButtons.h"
#include "content/touch/TouchCanvas.h"
#include "content/town/TownModel.h"
#include "content/town/TownObjects.h"
#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
#include "content/traffic/KerbsideCars.h"
#include "content/traffic/Traffic.h"
#include "content/trailers/FarmTrailer.h"
#include "content/world/World.h"
#include "engine/core/Jobs.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/TemplateUse.h"
#include "engine/ui/Sprite.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/phone/shell/CelularNq2.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/GaragemDoJogador.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace content {
namespace {

using Build = SceneRecipe::Build;

/// What the steps of one build share.
struct City {
    explicit City(std::shared_ptr<const town::TownModel> model) : model(std::move(model)) {}

    const std::shared_ptr<const town::TownModel> model;
    const town::TownPlan& plan() const { return model->plan; }
    CityRoots roots;
    town::TownObjects town;
};

/// The templates that the city's first build makes, in the order it makes them.
std::vector<std::string> cityTemplates() {
    std::vector<std::string> paths = parkedCarTemplates();
    paths.insert(paths.end(), {kFarmTrailerTemplate, "Veiculos/monsterb"});
    std::ranges::move(trafficTemplates(), std::back_inserter(paths));
    std::ranges::move(playerTemplates(), std::back_inserter(paths));
    return paths;
}

/// A template is made on its first use, and the first use of each is a long step of its own. Vehicles' engine
/// sounds take longer still, and are made on workers meanwhile. A car's, made only once somebody drives it, is left
/// until he climbs in, which makes it on a worker: each holds some 3.7 MB of samples that a ride may never play.
void addTemplates(std::vector<Build>& steps, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        steps.emplace_back([path] {
            const Ref<SceneObject> made = Resources::loadTemplate(path);
            if (!made) return;
            for (const auto& sound : made->getAllInChildren<KelsaBikeIntegration::RoncoGranular>(Inactive::Include))
                if (!sound->Adormecido()) sound->PrepararOPacote();
        });
    }
}

/// Pictures are read from their files on first use, which the phone's first frame would otherwise wait for.
void addPictures(std::vector<Build>& steps, std::string_view folder) {
    constexpr size_t kPerStep = 6;
    const std::vector<std::string> paths = Resources::list<Sprite>(folder);
    for (size_t first = 0; first < paths.size(); first += kPerStep) {
        const std::vector<std::string> some(paths.begin() + ptrdiff_t(first),
                                            paths.begin() + ptrdiff_t(std::min(first + kPerStep, paths.size())));
        steps.emplace_back([some] {
            for (const std::string& path : some) Resources::load<Sprite>(path);
        });
    }
}

/// In the order the objects are made, cut so that no frame holds the loading screen still for long.
std::vector<Build> buildCity(const std::shared_ptr<City>& city) {
    std::vector<Build> steps;
    addTemplates(steps, cityTemplates());

    // The town and what lives in it.
    steps.emplace_back([city] {
        city->roots = {SceneObject::create("--- SISTEMAS ---"), SceneObject::create("--- MUNDO ---"),
                       SceneObject::create("--- PERSONAGEM ---")};
        addCarServices(city->roots.systems);
        city->town = town::addTown(*city->model, *city->roots.world);
        bringTownToLife(city->town, city->plan());
        addLanes(city->plan(), *city->roots.world);
    });
    steps.emplace_back([city] { addTraffic(city->town, city->plan(), *city->roots.systems); });

    // The player.
    steps.emplace_back([city] {
        addPlayer(city->roots.character, town::poseOf(city->plan().place("CasaNascer").placement));
        addHorse(city->roots.world, town::poseOf(city->plan().place("Pasto").placement.at({1.3f, 0.5f, 0})));
        SceneObject::create("Garagem do Jogador", city->roots.systems)->add<KelsaVeiculos::GaragemDoJogador>();
    });
    steps.emplace_back([city] {
        addParkedCars(city->plan());
        addKerbsideCars(city->plan(), *city->roots.world);
        addFarmTrailer(city->plan(), city->roots.world);
        // The impound's tow truck waits, hidden, by the police yard.
        addFlatbed(city->roots.world, town::poseOf(city->plan().place("VagaDoPatio").placement.at({-5, 0, -3})))
            ->setActive(false);
        addAircraft(city->roots.world);
        addSettingsScreen(city->roots.systems);
    });

    // Screens.
    steps.emplace_back([city] {
        addTouchCanvas(city->roots.systems);
        addHelmetButtons(city->roots.systems);
    });
    steps.emplace_back([city] {
        addCarHud(city->roots.systems);
        addCarDamagePanel(city->roots.systems);
        addJobs(*city->roots.systems);
        addFreight(*city->roots.systems, *city->roots.world);
    });
    // One step for the phone and the crime side: each step is a frame of the load, and one more would move every
    // physics step of a scripted run against its frames.
    steps.emplace_back([city] {
        addPhone(*city->roots.systems);
        addStolenBikeMission(*city->roots.systems);
        addCashMachines(*city->roots.world);
    });
    addPictures(steps, KelsaCelular::CelularNq2::PastaDaArte);
    // The city wakes in a frame of its own.
    steps.emplace_back([] {});
    return steps;
}

/// A town modelled before JOGAR was pressed, which the first load takes.
struct Ahead {
    std::mutex mutex;
    std::condition_variable finished;
    bool modelling = false;
    std::shared_ptr<const town::TownModel> model;
};

Ahead& ahead() {
    static Ahead instance;
    return instance;
}

/// The model's meshes need the plan; the model's materials, the people's skins and the templates' worker parts need
/// no plan. Each starts as soon as what it needs is there: the materials take about as long as the plan and the
/// meshes together. The police's mesh and the map's picture wait for the player's arrival (bakeNavigationOnArrival).
std::shared_ptr<const town::TownModel> modelTown(const std::vector<std::function<void()>>& templatesAhead = {}) {
    std::optional<town::TownMaterials> materials;
    std::shared_ptr<town::TownModel> model;
    Jobs::parallelFor(3, [&](int part) {
        if (part == 0) materials = town::TownMaterials::paint();
        if (part == 1) {
            modelSkinsAhead();
            Jobs::parallelFor(int(templatesAhead.size()), [&](int index) { templatesAhead[size_t(index)](); });
        }
        if (part != 2) return;
        model = town::TownModel::alongItsPlan(town::townPlan, town::TownMaterials{});
    });
    model->materials = *std::move(materials);
    return model;
}

/// On a worker thread.
SceneRecipe::Steps prepareCity() {
    std::shared_ptr<const town::TownModel> model;
    {
        std::unique_lock lock(ahead().mutex);
        ahead().finished.wait(lock, [] { return !ahead().modelling; });
        model = std::exchange(ahead().model, nullptr);
    }
    return buildCity(std::make_shared<City>(model ? model : modelTown()));
}

std::atomic<bool> g_navigationBaking = false;
Static<bool> s_navigationHeld;
bool g_waitForNavigation = false;
/// The loading screen and the menu's pictures go with the trim at the start of the frame after the arrival: begun at
/// once, the bake's heightfields, some 20 MB across the workers, stood beside them, above all the city ever holds.
constexpr int kFramesBeforeTheBake = 2;
int g_framesToTheBake = 0;

/// Only a chase asks for the police's mesh. Baked in the town's wait, it took some 1.5 s of the cores from the way
/// in; baked after it, a chase begun before it ends would wait for it on the main thread for tenths of a second, so
/// until then the police are answered as though they had no mesh, and drive by their rule for that.
void bakeNavigationOnArrival() {
    town::letTheMapPictureGo();
    // One still waiting for its frame, left by a game that was reset, starts its wait again.
    if (Scenes::active().name() != kCitySceneName || (g_navigationBaking && g_framesToTheBake == 0)) return;
    if (!g_waitForNavigation) {
        Navigation::holdAwaited(true);
        *s_navigationHeld = true;
    }
    g_navigationBaking = true;
    g_framesToTheBake = kFramesBeforeTheBake;
}

/// At the start of a frame, so that every question within one frame has the same answer. Only draws want the map's
/// picture, the people's skins and the town's atlases: they are painted on the workers then too, where nothing has
/// drawn them yet.
void releaseBakedNavigation() {
    if (g_framesToTheBake > 0 && --g_framesToTheBake == 0) {
        paintPicturesSoon();
        Jobs::run([] {
            const Finally done([] { g_navigationBaking = false; });
            town::bakeNavigationAhead();
        });
    }
    if (!*s_navigationHeld || g_navigationBaking) return;
    Navigation::holdAwaited(false);
    *s_navigationHeld = false;
}

bool g_drawn = false;

/// A game that draws paints what only draws read from its first drawn frame on, while the start screen waits for
/// the town, as it always did; one that draws nothing, once the player has arrived.
void paintOnceDrawn() {
    if (g_drawn || !Loop::isDrawing()) return;
    g_drawn = true;
    paintPicturesSoon();
    town::holdMapPictureAhead();
}

/// Held until the player arrives, by when the vehicles hold their own: the menu lets go of every resource that nothing
/// holds before JOGAR builds his vehicle.
Static<std::vector<Asset<KelsaBikeIntegration::PacoteDeRonco>>> s_packsAhead;

void onArrival() {
    (*s_packsAhead).clear();
    bakeNavigationOnArrival();
}

void listenForArrival() {
    KelsaBoot::CenaDeJogo::AoChegar.add(onArrival);
    Loop::add(Phase::Input, releaseBakedNavigation);
    Loop::add(Phase::Input, paintOnceDrawn);
}

} // namespace

void prepareCityAhead() {
    {
        const std::scoped_lock lock(ahead().mutex);
        if (ahead().modelling || ahead().model) return;
        ahead().modelling = true;
    }
    // The cars' and the favela's seller's modelling, most of their templates' recipes, and the hidden tow truck's would
    // otherwise hold the loading screen's frames. The police's chase car is built on the way in and its patrol car soon
    // after.
    std::vector<std::string> paths = cityTemplates();
    std::ranges::move(stolenBikeMissionTemplates(), std::back_inserter(paths));
    paths.insert(paths.end(), {kChaseCar, kPatrolCar});
    std::vector<std::function<void()>> templatesAhead;
    for (const std::string& path : paths)
        if (std::function<void()> part = Resources::templateAhead(path)) templatesAhead.push_back(std::move(part));
    templatesAhead.push_back(modelFlatbedAhead);
    Jobs::run([templatesAhead = std::move(templatesAhead)] {
        std::shared_ptr<const town::TownModel> model;
        const Finally done([&] {
            const std::scoped_lock lock(ahead().mutex);
            ahead().model = std::move(model);
            ahead().modelling = false;
            ahead().finished.notify_all();
        });
        model = modelTown(templatesAhead);
    });
}

void prepareVehiclesAhead() {
    std::vector<Asset<KelsaBikeIntegration::PacoteDeRonco>>& held = *s_packsAhead;
    if (const std::string model = KelsaVeiculos::CatalogoDeVeiculos::AdiantarOEscolhido(); !model.empty())
        if (Asset<KelsaBikeIntegration::PacoteDeRonco> pack = sounds::prepareGrainPackAhead(model))
            held.push_back(std::move(pack));
    // Its template, asked for as the start screen shows, would start it in that screen's first frame.
    if (*KelsaBoot::ProximaAtualizacao::MotosDaPolicia)
        if (Asset<KelsaBikeIntegration::PacoteDeRonco> pack = sounds::prepareGrainPackAhead(kPoliceBikeEngine))
            held.push_back(std::move(pack));
}

void waitForThePoliceMeshWhileItBakes(bool wait) {
    g_waitForNavigation = wait;
}

void installCityScene() {
    forgetPicturesLater();
    g_drawn = false;
    Startup::add(StartupStage::BeforeFirstScene, listenForArrival);
    {
        const std::scoped_lock lock(ahead().mutex);
        ahead().model.reset();
    }
    Scenes::define(kCitySceneName, SceneRecipe{prepareCity});
}

} // namespace content
