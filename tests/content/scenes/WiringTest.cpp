#include "content/bikes/BikeDimensions.h"
#include "content/cars/CarDimensions.h"
#include "content/town/TownResources.h"
#include "engine/core/Jobs.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/bike/engine/granular/PacoteDeRonco.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Cenas.h"
#include "game/boot/menu/KelsaMenuController.h"
#include "game/boot/menu/TelaDeCarregamento.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/phone/shell/CelularNq2.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/police/guincho/caminhao/TransitoDaCena.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"
#include "support/GameTest.h"

#include <set>

namespace content {
namespace {

using Names = std::vector<std::string>;
using Found = std::set<std::string>;

// A component class that nothing adds is a feature that never runs, though its own tests pass. These tables name, by
// class, what the assembled game must have built: a missing one means a scene, a template or a start-up hook lost it.

void collect(const Transform& node, Found& found) {
    for (const Component* component : node.object()->components()) found.insert(component->typeName());
    for (const Transform* child : node.children()) collect(*child, found);
}

Found everywhere() {
    Found found;
    std::vector<Scene> scenes = Scenes::all();
    scenes.push_back(Scenes::kept());
    for (const Scene& scene : scenes)
        for (const Ref<SceneObject>& root : scene.roots()) collect(*root->transform(), found);
    return found;
}

void expectAll(const Found& found, const Names& wanted) {
    for (const std::string& name : wanted) EXPECT_TRUE(found.contains(name)) << name;
}

class WiringTest : public GameTest {};

/// Whether the parked driving-school car's engine sound is still to be made.
bool schoolCarSoundUnmade() {
    const Ref<SceneObject> car = Find::byName("CarroAutoEscola", Inactive::Include);
    const auto sound = car ? car->getInChildren<KelsaBikeIntegration::RoncoGranular>(Inactive::Include) : nullptr;
    EXPECT_TRUE(sound && sound->pacote);
    return sound && sound->pacote && sound->pacote->PorFazer();
}

TEST_F(WiringTest, TheStartAndMenuScenesBuildTheirScreens) {
    const std::map<std::string, Names> cases{
        {KelsaBoot::k_CenaInicial, {"TelaInicial", "VisualDeCarregamento", "MusicaDoCarregamento", "AreaSegura"}},
        {KelsaBoot::k_CenaDoMenu,
         {"KelsaMenuController", "TelaDeCarregamento", "TelaConfiguracoes", "TelaAudio", "TelaControles",
          "TelaGraficos", "NavegacaoDeAbas", "SeletorDeOpcao", "TemaDaInterface"}},
    };
    for (const auto& [scene, wanted] : cases) {
        SCOPED_TRACE(scene);
        restartGame();
        Startup::run(scene);
        run(0.5);
        expectAll(everywhere(), wanted);
    }
}

// The loading screen holds only the picture it shows, and the next from a moment before its turn: the start screen's
// and the menu's are not held beside the city's first draw.
TEST_F(WiringTest, TheLoadingScreenHoldsOnlyThePictureItShowsAndTheNextJustBeforeItsTurn) {
    restartGame();
    Startup::run(KelsaBoot::k_CenaDoMenu);
    run(0.5);
    const Ref<KelsaMenu::KelsaMenuController> menu = Find::first<KelsaMenu::KelsaMenuController>();
    ASSERT_TRUE(menu && menu->loadingRoot);
    KelsaMenu::TelaDeCarregamento& screen = *menu->loadingRoot;
    ASSERT_EQ(screen.loadingRenders.size(), 3U);
    const auto held = [&] {
        std::string which;
        for (const Ref<UiGroup>& render : screen.loadingRenders) which += render->get<Picture>()->sprite() ? '1' : '0';
        return which;
    };
    screen.Mostrar();
    run(0.1);
    EXPECT_EQ(held(), "100");
    // Each has the screen for 4.35 s, the last 0.35 of them giving way to the next, read from 0.25 s before that.
    run(3.8);
    EXPECT_EQ(held(), "110");
    run(0.5);
    EXPECT_EQ(held(), "010");
    EXPECT_TRUE(screen.loadingRenders[1]->get<Picture>()->sprite()->texture());
}

// The phone's first opening is read ahead while the city is built, and waits squeezed, unless the phone is short of
// memory: there it keeps its files' bytes until the phone first opens.
TEST_F(WiringTest, OnlyAPhoneWithMemoryToSpareReadsThePhonesPicturesAhead) {
    const std::string body = Resources::folder() + "/art/" + KelsaCelular::CelularNq2::PastaDaArte + "/corpo.png";
    for (const int light : {1, 0}) {
        SCOPED_TRACE(light);
        restartGame();
        // Whatever an earlier start read ahead is taken, so that only this start counts.
        ASSERT_TRUE(Image::loadBled(body));
        KelsaUI::ConfiguracoesGraficas::ModoLeveDeTeste = light;
        Startup::run(KelsaBoot::k_CenaInicial);
        run(0.1);
        EXPECT_EQ(Image::isReadAhead(body), light == 0);
        EXPECT_EQ(Image::takeSqueezedAhead(body).has_value(), light == 0);
    }
}

// A car's engine sound holds some 3.7 MB of samples: it is made only once he climbs in, whatever the device.
TEST_F(WiringTest, TheCityMakesNoParkedCarsEngineSoundAhead) {
    for (const int light : {1, 0}) {
        SCOPED_TRACE(light);
        restartGame();
        KelsaUI::ConfiguracoesGraficas::ModoLeveDeTeste = light;
        startInCity();
        run(0.5);
        EXPECT_TRUE(schoolCarSoundUnmade());
    }
}

TEST_F(WiringTest, TheCityStartsEverySystemAndEachVehicleCarriesItsParts) {
    startInCity();
    run(0.5);
    expectAll(everywhere(), {
                                // Start-up, settings, sound and adverts.
                                "VoltarAoMenu",
                                "TelaDePause",
                                "SomDoJogo",
                                "SonsDaInterface",
                                "Notificacoes",
                                "AmbienteSonoro",
                                "ZonaDoJogador",
                                "PassosDoJogador",
                                "AeronavesNoCeu",
                                "PassarosNoCeu",
                                "TrafegoComSomReal",
                                "SemMensagemDeAbility",
                                // The player, the bike and its tricks.
                                "PrimeiraPessoa",
                                "JogadorNaoEmpurra",
                                "OlharSemVirarAtras",
                                "PainelDeEmotes",
                                "Capacete",
                                "ApressarMontaria",
                                "SkidmarkController",
                                "ManobrasDaMoto",
                                "TempoDeGrau",
                                "PainelDeManobras",
                                "PoseDoBorrachao",
                                "InstaladorDoDriftComPe",
                                "PoseDoRL",
                                "MotoCaidaForaDaParede",
                                "GuardaDoLimbo",
                                "FrenteNaParede",
                                "CorpoCaidoNoChao",
                                "MotoPresa",
                                // Controls and the HUD.
                                "CursorComF1",
                                "OlharPorArraste",
                                "BotoesDeMontar",
                                "GavetaDoVeiculo",
                                "BotaoDeBater",
                                "BotaoDeBuzina",
                                "BotaoDeCamera",
                                "HudNq2",
                                "AplicadorDoHud",
                                "VelocimetroSimples",
                                "PainelDaMoto",
                                // Cars, vehicles and traffic.
                                "Vekt_SceneManager",
                                "Vekt_Camera",
                                "Vekt_CinematicCamera",
                                "Vekt_CrashCamera",
                                "Qzt_SceneManager",
                                "SonoPorDistancia",
                                "DesvirarVeiculo",
                                "ColisorAcimaDoChao",
                                "TrafegoSegueACameraAtiva",
                                "IconesDaGaragem",
                                "CaixaDaMotoRara",
                                "CarretinhaAvulsa",
                                "Vekt_TrailerController",
                                "ReboqueControle",
                                // Money, the world, jobs and the phone.
                                "GerenteDasCasas",
                                "PainelDaMansao",
                                "SistemaClimatico",
                                "PocasDeChuvaMobile",
                                "AvesNoCeuMobile",
                                "RastroDeJatoMobile",
                                "LensFlareMobile",
                                "JanelasNoturnas",
                                "ReflexoDoAmbiente",
                                "SistemaDeFarois",
                                "CentralDosPortoes",
                                "GpsDoMapa",
                                "IconesDoMapa",
                                "AvisoDeAcao",
                                "MarcadoresDoTrabalho",
                                "TelaDeConclusao",
                                "AutoEscolaManager",
                                "SujeiraDasMotosDoJogador",
                                "GerenteDoLavaRapido",
                                // The police's light bars and ride-along view.
                                "SistemaDeGiroflex",
                                "CameraDaViatura",
                                "SistemaDoGuincho",
                                "TelaDaApreensao",
                                "CelularNq2",
                                "CameraDrone",
                                // The stolen-bike mission.
                                "MissaoDaXJ6",
                                "PainelDaXJ6",
                                "SonsDaXJ6",
                                "AnimacaoDeMecanicoXJ6",
                                "MercadoDoMotoca",
                                "VadarezDaXJ6",
                            });
    // Its scene set-up is whole, so it stays on, with its five chase cars kept switched off for a theft.
    const Ref<KelsaXJ6::MissaoDaXJ6> missao = KelsaXJ6::MissaoDaXJ6::Instancia();
    ASSERT_TRUE(missao);
    EXPECT_TRUE(missao->PreparadaNaCena());
    EXPECT_TRUE(missao->isActiveAndEnabled());
    for (const auto& viatura : missao->m_Viaturas) EXPECT_FALSE(viatura->object()->activeSelf());
    EXPECT_TRUE(missao->m_NpcGraph.get()) << "the seller idles on the player's clip";
    EXPECT_TRUE(missao->Maquina()) << "the torch machine stands by the bench";
    // The impound's system finds the city's hidden tow truck and wraps it, with its closure of the road.
    ASSERT_TRUE(runUntil([] { return KelsaGuincho::GuinchoDaCena::Instancia() != nullptr; }, 3));
    const Ref<SceneObject> flatbed = KelsaGuincho::GuinchoDaCena::Instancia()->Raiz();
    EXPECT_EQ(flatbed->name(), "flatbed");
    EXPECT_FALSE(flatbed->activeSelf());
    EXPECT_TRUE(KelsaGuincho::GuinchoDaCena::Instancia()->Pronto());
    EXPECT_TRUE(KelsaGuincho::GuinchoDaCena::Instancia()->get<KelsaGuincho::TransitoDaCena>());

    const Names bike{
        "BrivoBikeController", "BikeInputProvider",  "RagdollActivator", "LqmBikeDriveSource", "RLDaMoto",
        "RoncoGranular",       "LqmBikeEngineSound", "CambioDaMoto",     "CorteDeGiro",        "EscapamentosDaMoto",
        "LodDaMoto",           "LuzesDaMoto",        "LampadaDeVeiculo", "PecasDaMoto"};
    const Names car{"Vekt_CarController",  "Vekt_Engine",
                    "Vekt_Clutch",         "Vekt_Gearbox",
                    "Vekt_Differential",   "Vekt_Axles",
                    "Vekt_Axle",           "Vekt_WheelCollider",
                    "Vekt_Stability",      "Vekt_AeroDynamics",
                    "Vekt_Input",          "Vekt_Lights",
                    "Vekt_Light",          "Vekt_Damage",
                    "Vekt_DetachablePart", "Vekt_Audio",
                    "Vekt_OtherAddons",    "Vekt_Lod",
                    "Vekt_Exhausts",       "Vekt_Particles",
                    "VektDriveSource",     "RoncoGranularDoCarro",
                    "DanoDaLataria",       "LuzesDoCarro"};
    const Names traffic{"Qzt_CarController", "LuzesDoTrafego", "AparenciaDoTrafego", "CarroDeTrafego"};
    std::map<std::string, const Names*> cases;
    for (const auto& size : allBikes()) cases["Veiculos/" + std::string(size.id)] = &bike;
    for (const auto& size : allCars()) cases["Veiculos/" + std::string(size.id)] = &car;
    for (const auto& size : allTrafficCars()) cases["Trafego/" + std::string(size.id)] = &traffic;
    for (const auto& [path, wanted] : cases) {
        SCOPED_TRACE(path);
        const Ref<SceneObject> original = Resources::loadTemplate(path);
        ASSERT_TRUE(original);
        const Ref<SceneObject> copy = clone(original.get(), Vec3(0, -500, 0), Quat::identity());
        frame();
        Found found;
        collect(*copy->transform(), found);
        expectAll(found, *wanted);
        destroyNow(copy.get());
    }
}

// The police's mesh is baked once he has arrived, from the second frame on, after the trim that lets the loading
// screen go. A question asked before the bake has ended is answered at once, as though there were no mesh, and never
// waits for it; from the frame after it ends, the mesh answers.
TEST_F(WiringTest, ThePoliceMeshBakedAfterArrivalIsNeverWaitedFor) {
    startInCity();
    const Ref<Qzt_Waypoint> street = Find::first<Qzt_Waypoint>(Inactive::Include);
    ASSERT_TRUE(street);
    const Vec3 onStreet = street->transform()->position();
    KelsaBoot::CenaDeJogo::AoChegar.raise();
    EXPECT_FALSE(Navigation::nearestPoint(onStreet, 4)) << "a question that waited for the bake would find it";
    Jobs::waitForAll();
    frame();
    EXPECT_FALSE(Navigation::nearestPoint(onStreet, 4)) << "begun on the arrival's next frame, beside the trim";
    frame();
    Jobs::waitForAll();
    EXPECT_FALSE(Navigation::nearestPoint(onStreet, 4)) << "baked within the frame, it answers from the next one";
    frame();
    EXPECT_TRUE(Navigation::nearestPoint(onStreet, 4));
}

// The map's picture and the town's atlases are read only by draws, and take the better part of a second of the cores
// each: when nothing draws, they are not painted before he can move, but on the workers from the arrival's second
// frame, and each waits for its first draw.
TEST_F(WiringTest, PicturesThatOnlyDrawsReadWaitForTheArrival) {
    startInCity();
    std::vector<Asset<Texture>> pictures{Resources::made<Texture>(town::kMapPicturePath)};
    for (const Ref<MeshRenderer>& renderer : Find::all<MeshRenderer>(Inactive::Include))
        for (const Asset<Material>& material : renderer->materials())
            if (material && material->name() == "Cidade" && pictures.size() == 1)
                pictures.insert(pictures.end(), {material->baseMap(), material->texture("_EmissionMap")});
    ASSERT_EQ(pictures.size(), 3u) << "the minimap's picture and the town's two atlases";
    for (const Asset<Texture>& picture : pictures) {
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->isPacked()) << picture->name();
    }
    KelsaBoot::CenaDeJogo::AoChegar.raise();
    frame();
    frame();
    Jobs::waitForAll();
    for (const Asset<Texture>& picture : pictures) EXPECT_TRUE(picture->isPacked()) << "painted, it waits for a draw";
}

} // namespace
} // namespace content
