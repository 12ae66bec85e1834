/*
 * Follows the player from the menu through the loading screen into the city, onto the pause page
 * and back. The tests built on MenuTest replace the city with a small scene made by a recipe,
 * start in the menu and click its buttons, then advance time and look at what is shown. Objects
 * kept across scenes, the pending robbery money and the pause outlive a single screen, so many
 * checks are about what is kept, put to sleep or cleared on the way. The last tests leave scenes
 * undefined to see how a failed load is undone.
 */
#include "game/boot/menu/KelsaMenuController.h"

#include "TelasTest.h"
#include "content/screens/MenuScreen.h"
#include "content/screens/SettingsScreen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawPicture.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/boot/pause/TelaDePause.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/crime/DinheiroSujo.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/vehicles/ZonaDaGaragem.h"
#include "game/world/weather/SistemaClimatico.h"

#include <utility>

namespace {

using KelsaControles::Pausa;
using KelsaUI::TelaEmTransicao;
using KelsaUI::VoltarAoMenu;
using KelsaXJ6::DinheiroSujo;

class MenuTest : public TelasTest {
protected:
    // The city holds just the settings screen here, which the pause page opens. Tests that need a
    // camera or textures define the scene again, and this has to happen before play() loads it.
    MenuTest() {
        Scenes::define(KelsaBoot::k_CenaDaCidade, SceneRecipe::Build([] { content::addSettingsScreen(nullptr); }));
    }

    // Expects the menu to be up with its beta notice open, since the notice blocks the play
    // button. A failed assertion here leaves this helper but not the test that called it.
    static void play() {
        click("Fechar Beta");
        click("Jogar");
        ASSERT_TRUE(runUntil([] { return !TelaEmTransicao::Ativa(); }, 3));
        ASSERT_EQ(Scenes::active().name(), KelsaBoot::k_CenaDaCidade);
    }

    static void pause() {
        Pausa::Pausar();
        run(0.3);
    }

    /// A city whose camera sees only its background colour, played into from the menu on a small window.
    static Ref<Camera> cityOfOneColour() {
        // The camera is static so that the recipe, which captures nothing, can hand it out. It is
        // set when the city is built, during play() below.
        Window::setSize(320, 180);
        static Ref<Camera> camera;
        Scenes::define(KelsaBoot::k_CenaDaCidade, SceneRecipe::Build([] {
                           content::addSettingsScreen(nullptr);
                           camera = SceneObject::create("Camera da Cidade")->add<Camera>();
                           camera->background = Background::Color;
                       }));
        startInMenu();
        play();
        // Emptying the static leaves the caller with the reference, so none stays behind for a
        // later test.
        return std::exchange(camera, nullptr);
    }

    /// A corner of the screen, clear of the pause page's title, buttons and map.
    static Color corner() { return Color(Graphics::captureScreen()->at(2, 2)); }

    static Ref<SceneObject> kept(std::string name) {
        const Ref<SceneObject> object = SceneObject::create(std::move(name));
        object->keepAcrossScenes();
        return object;
    }
};

TEST_F(MenuTest, PlayingAgainWakesTheSameSystems) {
    // Made before the city is entered, so it counts as the menu's own and has to stay awake after
    // the return. The object "system" below is made in the city and must sleep until the next
    // game.
    const Ref<SceneObject> ofTheMenu = kept("of the menu");
    startInMenu();
    click("Jogar");
    EXPECT_FALSE(TelaEmTransicao::Ativa()) << "the beta notice is still open";
    play();

    const Ref<SceneObject> system = kept("system");
    const Ref<SceneObject> ofTheCity = Find::byName("Tela de Configuracoes", Inactive::Include);
    ofTheCity->keepAcrossScenes();
    ASSERT_TRUE(VoltarAoMenu::Voltar());
    // A second call is refused while the first return is still under way.
    EXPECT_FALSE(VoltarAoMenu::Voltar());
    ASSERT_TRUE(runUntil([] { return !VoltarAoMenu::Voltando(); }, 2));
    EXPECT_TRUE(ofTheMenu->activeSelf());
    EXPECT_FALSE(system->activeSelf());
    // Being kept across scenes does not save the city's own settings screen: it is gone after the
    // return, and the next city builds its own.
    EXPECT_FALSE(ofTheCity);

    play();
    EXPECT_TRUE(system->activeSelf());
    // Looks among sleeping objects too, so that a second pause page left behind by the first visit
    // would be counted.
    EXPECT_EQ(Find::all<KelsaUI::TelaDePause>(Inactive::Include).size(), 1u);
    EXPECT_FALSE(Find::first<KelsaMenu::KelsaMenuController>(Inactive::Include));
}

TEST_F(MenuTest, TheLoadingScreenLendsTheCityNoPlaces) {
    startInMenu();
    click("Fechar Beta");
    click("Jogar");
    // Stops in the middle of the transition, once the object "Carregamento" exists. Esquecer then
    // drops what earlier scans had found, so the searches below look at the scene as it is now.
    ASSERT_TRUE(runUntil([] { return Find::byName("Carregamento") != nullptr; }, 2));
    // What the city's systems find as they come up, while the loading screen still shows.
    KelsaMapa::VarreduraDoMapa::Esquecer();
    EXPECT_TRUE(KelsaVeiculos::ZonaDaGaragem::AcharTodas().empty());
    EXPECT_FALSE(KelsaMapa::VarreduraDoMapa::AcharPorNome("Vadarez"));
}

TEST_F(MenuTest, RobberyMoneyIsLostOnlyAfterTheWarning) {
    startInMenu();
    play();
    // The amount is in centavos, so 1 is shown as "R$ 0,01" on the warning.
    DinheiroSujo::s_Pendente = 1;
    pause();
    click("MENU PRINCIPAL");
    EXPECT_TRUE(shows("FUGA EM ANDAMENTO"));
    EXPECT_TRUE(shows("R$ 0,01"));
    click("Cartao/Menu");
    // The warning ignores a click in its first moments, so that a double click on the button that
    // opened it cannot throw the money away. After the 0.4 s below its buttons answer.
    EXPECT_FALSE(VoltarAoMenu::Voltando()) << "too soon after it opened";

    run(0.4);
    click("Cartao/Continuar");
    EXPECT_FALSE(shows("FUGA EM ANDAMENTO"));
    EXPECT_TRUE(Pausa::Pausado() && KelsaUI::TelaDePause::Aberta());
    EXPECT_EQ(DinheiroSujo::Pendente(), 1);

    // The settings page has a menu button of its own, and leaving by that way has to bring up the
    // same warning.
    click("CONFIGURAÇÕES");
    click("Painel Audio/Menu");
    run(0.4);
    click("Cartao/Menu");
    EXPECT_TRUE(comesToScene("Menu", 1));
    // The money goes once the menu has been reached; the earlier choice to continue left it at 1.
    EXPECT_EQ(DinheiroSujo::Pendente(), 0);
    EXPECT_FALSE(Pausa::Pausado());
}

TEST_F(MenuTest, ThePauseShowsTheGameBehindItsPageAsItStoodWhenItOpened) {
    const Ref<Camera> camera = cityOfOneColour();
    // One colour leans to red and the other to blue, so a still left over from the first round
    // would fail the second.
    for (const Color game : {Color(0.9f, 0.3f, 0.05f), Color(0.05f, 0.2f, 0.9f)}) {
        camera->backgroundColor = game;
        run(0.1);
        pause();
        const auto still = Find::byName("Jogo ao fundo", Inactive::Include);
        ASSERT_TRUE(still && still->activeInHierarchy());
        EXPECT_TRUE(still->get<RawPicture>()->texture());
        // Once taken, the still does not follow the game behind it.
        camera->backgroundColor = Color(0.5f, 0.5f, 0.5f);
        run(0.3);
        // The page's grey alone reads alike in red and blue; through it the game leans the way it did.
        const Color seen = corner();
        // The factor turns the sign for the blue game, so both rounds ask for a positive lean. The
        // game behind is neutral grey by now, and a live view would give a difference near 0.
        EXPECT_GT((seen.r - seen.b) * (game.r > game.b ? 1 : -1), 0.05f) << seen.r << " " << seen.b;

        KelsaUI::TelaDePause::Instancia()->Retomar();
        run(0.5);
        // The still is hidden and its texture let go on closing, so the memory is not held during
        // play and the next pause takes a new picture.
        EXPECT_FALSE(still->activeSelf());
        EXPECT_FALSE(still->get<RawPicture>()->texture()) << "the still is kept after the pause closed";
    }
}

TEST_F(MenuTest, AtNightThePauseLetsTheLitStreetShowThroughAndKeepsItsTitleOnALightGround) {
    using KelsaClima::SistemaClimatico;
    const Ref<Camera> camera = cityOfOneColour();
    SistemaClimatico::FixarClima(KelsaClima::TipoDeClima::Limpo);
    SistemaClimatico::FixarHora(22);
    run(0.1);
    // The comparison means something only at full night, so the test stops here if the fixed hour
    // has not taken effect.
    ASSERT_GT(SistemaClimatico::FatorDeNoite(), 0.99f);
    // A dark street and one under its lamps, seen in a corner clear of the page.
    std::vector<float> seen;
    // The two greys are 0.28 apart as set. More than 0.075 of that has to remain in the captured
    // picture for the street to show through.
    for (const float street : {0.02f, 0.3f}) {
        camera->backgroundColor = Color::grey(street);
        run(0.1);
        pause();
        seen.push_back(corner().r);
        KelsaUI::TelaDePause::Instancia()->Retomar();
        run(0.5);
    }
    // Under the day's veil a night's still all but vanishes into the page's grey.
    EXPECT_GT(seen[1] - seen[0], 0.075f) << seen[0] << " " << seen[1];
    EXPECT_GT(seen[0], 0.4f) << "the dark title needs a light ground";
    SistemaClimatico::FixarHora(-1);
    SistemaClimatico::FixarClima(std::nullopt);
}

/// A city of small streamed pictures, seen first from afar and then from near as it appears, so that their finer
/// levels are on their way as the loading screen waits for them.
struct EsperaDasTexturas {
    // Index of the graphics preset; the time that the loading screen is ready to wait depends on
    // it.
    int qualidade;
    // Written over all quality levels after the preset is applied, so the preset's own setting
    // does not decide.
    bool streaming;
    // Number of panels in the city, one texture apiece.
    int texturas;
    const char* espera; ///< As the arrival's log line gives it.
    bool sobram;        ///< Textures are still pending as the screen fades.
};

class EsperaDasTexturasTest : public MenuTest, public testing::WithParamInterface<EsperaDasTexturas> {
protected:
    EsperaDasTexturasTest() {
        Window::setSize(320, 240);
        Scenes::define(KelsaBoot::k_CenaDaCidade, SceneRecipe::Build([] {
                           content::addSettingsScreen(nullptr);
                           const Ref<Camera> camera = SceneObject::create("Camera da Cidade")->add<Camera>();
                           camera->transform()->setPosition({0, 0, -90});
                           Image imagem(32, 32);
                           std::ranges::fill(imagem.pixels(), Color32(200, 120, 40));
                           // A new texture is created for each panel, though the image is the
                           // same, because a shared one would be pending only once.
                           for (int i = 0; i < GetParam().texturas; ++i) {
                               const Ref<SceneObject> painel = SceneObject::create("Painel");
                               painel->transform()->setPosition({0, 0, 0});
                               const Asset<Material> material = Material::unlit("Painel", Color::white());
                               material->setBaseMap(Texture::create(
                                   imagem, {.filter = TextureFilter::Nearest, .keepPixels = false, .streamed = true}));
                               MeshRenderer::addTo(*painel, primitives::quad(), {material});
                           }
                       }));
    }
};

TEST_P(EsperaDasTexturasTest, TheLoadingScreenWaitsForTheStreamedTexturesUpToItsLimit) {
    KelsaUI::EstadoGrafico estado = KelsaUI::ConfiguracoesGraficas::Preset(GetParam().qualidade);
    KelsaUI::ConfiguracoesGraficas::Aplicar(estado);
    for (QualityLevel& nivel : Quality::levels()) nivel.textureStreaming = GetParam().streaming;
    startInMenu();
    click("Fechar Beta");
    click("Jogar");
    bool vistaDeLonge = false, perto = false;
    // At 0.05 s a frame this gives up after 20 s, and the assertion below the loop then reports a
    // screen that never closed.
    for (int quadro = 0; quadro < 400 && TelaEmTransicao::Ativa(); ++quadro) {
        frame(1, 0.05);
        const bool naCidade = Scenes::active().name() == KelsaBoot::k_CenaDaCidade;
        // The camera comes near only after a frame of the city has been captured from afar. That
        // is why vistaDeLonge is set after the capture, at the end of the loop.
        if (naCidade && vistaDeLonge && !perto) {
            Find::byName("Camera da Cidade")->transform()->setPosition({0, 0, -3});
            perto = true;
        }
        ASSERT_TRUE(Graphics::captureScreen());
        vistaDeLonge = vistaDeLonge || naCidade;
    }
    ASSERT_FALSE(TelaEmTransicao::Ativa());
    const std::string espera = fmt::format("texturas {} s (", GetParam().espera);
    // A wait that ran its course logs "texturas 0.5 s (0 pendentes)". One cut short must not
    // report 0 pending, so its line is then looked for by the time alone.
    EXPECT_EQ(takeLog(LogLevel::Info, espera + "0 pendentes)"), GetParam().sobram ? 0 : 1);
    if (GetParam().sobram) {
        EXPECT_EQ(takeLog(LogLevel::Info, espera), 1);
    }
}

// Preset 2 waits up to 3.0 s and preset 0 up to 1.5 s. In 3.0 s there are 60 frames, enough for
// 240 textures, so about 60 of the 300 are still pending.
INSTANTIATE_TEST_SUITE_P(, EsperaDasTexturasTest,
                         testing::Values(
                             // 4 textures a frame come finer, a frame in 0.05 s: 40 in half a second,
                             EsperaDasTexturas{2, true, 40, "0.5", false},
                             // 300 in 3.75 s, longer than the loading screen waits,
                             EsperaDasTexturas{2, true, 300, "3.0", true}, EsperaDasTexturas{0, true, 300, "1.5", true},
                             // and nothing to wait for without streaming.
                             EsperaDasTexturas{2, false, 300, "0.0", false}));

/// With the game's scenes missing.
class MissingSceneTest : public EngineTest {
protected:
    MissingSceneTest() { installUi(); }
};

TEST_F(MissingSceneTest, AFailedCityLoadGivesTheMenuBack) {
    Scenes::define("Menu", SceneRecipe::Build([] { content::addMenuScreen(); }));
    Startup::run("Menu");
    const auto menu = Find::first<KelsaMenu::KelsaMenuController>();
    menu->CloseBetaNotice();

    // The second round shows that a failed load leaves the play button working and that the
    // failure is reported again, once per attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        menu->Play();
        run(2);
        EXPECT_EQ(takeLog(LogLevel::Error, "Cidade"), 1);
        EXPECT_TRUE(menu->mainPanel->activeSelf() && menu->notice->isVisible());
        EXPECT_EQ(menu->notice->text(), "NAO FOI POSSIVEL CARREGAR A CENA");
        EXPECT_FALSE(TelaEmTransicao::Ativa());
    }
}

TEST_F(MissingSceneTest, AFailedMenuLoadCostsNothing) {
    VoltarAoMenu::CriarSozinho();
    // Pending money makes Voltar ask first, which gives the test a card to confirm.
    DinheiroSujo::s_Pendente = 500;
    bool left = false;
    VoltarAoMenu::Voltar([&] { left = true; });
    // The card does not take clicks right after it opens.
    run(0.4);
    Find::byName("Cartao/Menu")->get<Button>()->click();
    run(1);

    EXPECT_EQ(takeLog(LogLevel::Error, "Menu"), 1);
    // The money is given up only once the menu has loaded. As no "Menu" scene is defined, the load
    // fails, the 500 stay and the callback is not run.
    EXPECT_EQ(DinheiroSujo::Pendente(), 500);
    EXPECT_FALSE(left || VoltarAoMenu::Voltando() || TelaEmTransicao::Ativa());
}

} // namespace
