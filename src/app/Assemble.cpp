/*
 * Puts the program together by plain calls in a fixed sequence, then starts it. Assembling goes
 * through the engine's installers, the game's and the content's; starting comes afterwards, as a
 * separate call, and either runs start-up into the initial scene or opens a notice instead. No
 * values pass between the calls in the three lists, so the position of a line is what states which
 * part comes before which. A new area needs its installer called from the list it belongs to, at a
 * place chosen with that order in mind.
 */
#include "app/Assemble.h"

#include "content/world/World.h"
#include "engine/Prelude.h"
#include "game/workshop/parts/Install.h"
#include "game/workshop/share/Install.h"
#include "game/workshop/stereo/Install.h"
#include "game/world/Install.h"

#include "content/bikes/BikeTemplates.h"
#include "content/bikes/panels/PanelArt.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/ModularWheels.h"
#include "content/cars/demo/DemoContent.h"
#include "content/crime/BlackMarket.h"
#include "content/crime/CashMachines.h"
#include "content/crime/ChopShop.h"
#include "content/crime/Jammer.h"
#include "content/crime/Screwdriver.h"
#include "content/crime/StolenBikeMission.h"
#include "content/flatbed/Flatbed.h"
#include "content/horse/Horse.h"
#include "content/jet/JetSkiRecipe.h"
#include "content/jobs/Jobs.h"
#include "content/kits/KitScenes.h"
#include "content/language/Translations.h"
#include "content/lockpick/LockPick.h"
#include "content/missions/MissionRecipe.h"
#include "content/outfit/Outfit.h"
#include "content/people/People.h"
#include "content/phone/Phone.h"
#include "content/physics/GameLayers.h"
#include "content/player/Player.h"
#include "content/policebike/PoliceBike.h"
#include "content/policecar/PoliceCars.h"
#include "content/scenes/ChopShopScene.h"
#include "content/scenes/CityScene.h"
#include "content/scenes/FeatureLabScene.h"
#include "content/scenes/FrontScenes.h"
#include "content/scenes/OfficerScene.h"
#include "content/sky/Aircraft.h"
#include "content/sounds/Sounds.h"
#include "content/town/TownResources.h"
#include "content/traffic/Traffic.h"
#include "content/trailers/FarmTrailer.h"
#include "content/trailers/JetTrailer.h"
#include "content/vehicles/Assembly.h"
#include "content/vehicles/CarAudio.h"
#include "content/vehicles/GarageSign.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Settings.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Ui.h"
#include "framework/ad_service/AdService.h"
#include "game/ads/Install.h"
#include "game/bike/hands/Install.h"
#include "game/bike/physics/lod/Install.h"
#include "game/bike/rider/Install.h"
#include "game/bike/stunts/Install.h"
#include "game/bike/tuning/Install.h"
#include "game/boot/Install.h"
#include "game/boot/ambience/Install.h"
#include "game/boot/start/AvisoDePerfilEmUso.h"
#include "game/character/Install.h"
#include "game/controls/Install.h"
#include "game/crime/AppDoDrone.h"
#include "game/crime/BloqueadorDeSinal.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/HudDoMercado.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MissaoDoDrone.h"
#include "game/crime/TelaDoDrone.h"
#include "game/crime/lockpick/CloseDoT.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/economy/Install.h"
#include "game/hud/Install.h"
#include "game/hud/panels/PainelDaMoto.h"
#include "game/jobs/Install.h"
#include "game/missions/Install.h"
#include "game/people/Install.h"
#include "game/phone/Install.h"
#include "game/police/HelicopteroDaPolicia.h"
#include "game/police/Install.h"
#include "game/police/bikes/InstalarMotos.h"
#include "game/police/blitz/Install.h"
#include "game/police/licence/Install.h"
#include "game/police/school/Install.h"
#include "game/police/vehicles/InstalarVeiculos.h"
#include "game/vehicles/Install.h"
#include "game/vehicles/traffic/Install.h"
#include "game/workshop/Install.h"

namespace app {
namespace {

// Runs before the game and content lists, so the installers there are called with the input,
// audio, drawing, physics and settings modules already installed. An engine module added later
// belongs here for the same reason.
void installEngine() {
    // Modules.
    Input::install();
    Animator::install();
    Audio::install();
    installRender();
    installUi();
    Physics::install();
    // startGame asks Settings about the profile, so this call has to stay in the part that runs
    // before it.
    Settings::install();

    // The framework.
    ad_service::install();
}

/// Within each stage, start-up hooks run in this order.
void installGame() {
    // Boot comes first: its registry is reset before anything registers with it.
    KelsaBoot::install();
    // A call placed above KelsaBoot::install would have its registrations wiped by the reset
    // there, so new areas go below it. Between these two, hooks of the same stage run for
    // KelsaAnuncios first and KelsaSom second; a hook of an earlier stage still goes first,
    // wherever its line stands.
    KelsaAnuncios::install();
    KelsaSom::installAmbience();

    // The player and the bike.
    KelsaControles::install();
    KelsaPersonagem::install();
    KelsaLods::install();
    // The four bike installers share a namespace but are separate calls, so their order counts
    // too: in a stage they have in common, the rider's hooks run before those for stunts, hands
    // and tuning.
    KelsaBikeIntegration::installRider();
    KelsaBikeIntegration::installStunts();
    KelsaBikeIntegration::installHands();
    KelsaBikeIntegration::installTuning();

    // Cars, traffic and the world.
    KelsaVeiculos::install();
    KelsaVeiculos::installTraffic();
    KelsaVadarez::install();
    KelsaMundo::install();

    // Money, jobs and screens.
    KelsaEconomia::install();
    KelsaHud::install();
    KelsaPainel::install();
    KelsaTrabalhos::install();
    KelsaCelular::install();
    // ZavivuvAzuv is installed in two places: these two calls here, and its main install after
    // KelsaCnh and KelsaAutoEscola. Gathering them in one spot would change the order of their
    // hooks relative to those two areas.
    ZavivuvAzuv::InstalarMotos();
    ZavivuvAzuv::InstalarVeiculos();

    // The licence record.
    KelsaCnh::install();
    KelsaAutoEscola::install();
    ZavivuvAzuv::install();
    ZavivuvAzuv::HelicopteroDaPolicia::InstalarSorteio();
    KelsaBlitz::install();

    // Ride-hailing and the passengers.
    KelsaUber::install();

    // Stolen bikes.
    KelsaXJ6::AnimacaoDeMecanicoXJ6::Instalar();
    KelsaXJ6::HudDoMercado::Instalar();
    KelsaXJ6::MissaoDaXJ6::InstalarSorteio();
    KelsaDrone::ControleDoDrone::Instalar();
    KelsaDrone::GerenteDoDrone::Instalar();
    KelsaBloqueador::BloqueadorDeSinal::Instalar();
    KelsaXJ6::CloseDoT::Instalar();
    KelsaBloqueador::CloseDoBloqueador::Instalar();
    // Both Registrar calls come after KelsaCelular::install and after the drone's two Instalar
    // calls, an order to keep if this group is moved.
    KelsaDrone::AppDoDrone::Registrar();
    KelsaDrone::TelaDoDrone::Registrar();

    // The phone's missions and the story mission.
    KelsaMissoes::install();

    // The car stereo and the player's music.
    KelsaSomAutomotivo::install();
    // The namespace's first install stands far above, beside the world. These two close the list,
    // so in a stage shared with other areas their hooks run last.
    KelsaVadarez::installArquivos();
    KelsaVadarez::installPecas();
}

// Goes from layers to resources to scenes, so the scene installers are called once the resource
// installers have returned. Put a new resource above the scene block and a new scene inside it.
void installContent() {
    content::installLayers();

    // Resources.
    content::sounds::install();
    content::installTranslations();
    content::installVehicleMaterials();
    content::installBikes();
    content::installPanelArt();
    content::installCars();
    content::installDemoContent();
    content::installModularWheels();
    content::installGarageSign();
    content::installCarAudio();
    content::installTraffic();
    content::installPoliceCars();
    content::installFlatbed();
    content::installFarmTrailer();
    content::installJetTrailer();
    content::installJetSkiRecipe();
    content::installPoliceHelicopter();
    content::installPeople();
    content::installPoliceBikes();
    content::installOutfit();
    content::installPlayer();
    content::installHorse();
    content::installPhone();
    content::installWorld();
    content::installJobs();
    content::installLockPick();
    content::installChopShop();
    content::installScrewdriver();
    content::installStolenBikeMission();
    content::installBlackMarket();
    content::installJammer();
    content::installCashMachines();
    content::installMissionRecipe();
    content::town::installResources();

    // Scenes.
    content::installFrontScenes();
    content::installCityScene();
    content::installOfficerScene();
    content::installChopShopScene();
    content::installFeatureLabScene();
    content::installKitContent();
}

} // namespace

// To be called before startGame, which relies on what the installers registered. It keeps no
// record of having run, so a second call would go through the three lists again.
void assembleGame() {
    installEngine();
    installGame();
    installContent();
}

// With the profile in use, the notice is opened and the function returns at once: the start-up
// hooks are not run and the initial scene is not requested. The caller gets no result to tell the
// two cases apart, and main enters its frame loop after either.
void startGame() {
    // Asked first, and so held before anything reads or clears the profile.
    if (Settings::profileInUse()) return KelsaInicio::AvisoDePerfilEmUso::Abrir();
    // The scene's name comes from KelsaBoot, so a different first scene is chosen there and not
    // here.
    Startup::run(KelsaBoot::k_CenaInicial);
}

} // namespace app
