#include "game/boot/menu/KelsaMenuController.h"

#include "TelasTest.h"
#include "content/screens/MenuScreen.h"
#include "content/screens/SettingsScreen.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/boot/pause/TelaDePause.h"
#include "game/crime/DinheiroSujo.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/vehicles/ZonaDaGaragem.h"

namespace {

using KelsaControles::Pausa;
using KelsaUI::TelaEmTransicao;
using KelsaUI::VoltarAoMenu;
using KelsaXJ6::DinheiroSujo;

class MenuTest : public TelasTest {
protected:
    MenuTest() {
        Scenes::define(KelsaBoot::k_CenaDaCidade, SceneRecipe::Build([] { content::addSettingsScreen(nullptr); }));
    }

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

    static Ref<SceneObject> kept(std::string name) {
        const Ref<SceneObject> object = SceneObject::create(std::move(name));
        object->keepAcrossScenes();
        return object;
    }
};

TEST_F(MenuTest, PlayingAgainWakesTheSameSystems) {
    const Ref<SceneObject> ofTheMenu = kept("of the menu");
    startInMenu();
    click("Jogar");
    EXPECT_FALSE(TelaEmTransicao::Ativa()) << "the beta notice is still open";
    play();

    const Ref<SceneObject> system = kept("system");
    const Ref<SceneObject> ofTheCity = Find::byName("Tela de Configuracoes", Inactive::Include);
    ofTheCity->keepAcrossScenes();
    ASSERT_TRUE(VoltarAoMenu::Voltar());
    EXPECT_FALSE(VoltarAoMenu::Voltar());
    ASSERT_TRUE(runUntil([] { return !VoltarAoMenu::Voltando(); }, 2));
    EXPECT_TRUE(ofTheMenu->activeSelf());
    EXPECT_FALSE(system->activeSelf());
    EXPECT_FALSE(ofTheCity);

    play();
    EXPECT_TRUE(system->activeSelf());
    EXPECT_EQ(Find::all<KelsaUI::TelaDePause>(Inactive::Include).size(), 1u);
    EXPECT_FALSE(Find::first<KelsaMenu::KelsaMenuController>(Inactive::Include));
}

TEST_F(MenuTest, TheLoadingScreenLendsTheCityNoPlaces) {
    startInMenu();
    click("Fechar Beta");
    click("Jogar");
    ASSERT_TRUE(runUntil([] { return Find::byName("Carregamento") != nullptr; }, 2));
    // What the city's systems find as they come up, while the loading screen still shows.
    KelsaMapa::VarreduraDoMapa::Esquecer();
    EXPECT_TRUE(KelsaVeiculos::ZonaDaGaragem::AcharTodas().empty());
    EXPECT_FALSE(KelsaMapa::VarreduraDoMapa::AcharPorNome("Vadarez"));
}

TEST_F(MenuTest, RobberyMoneyIsLostOnlyAfterTheWarning) {
    startInMenu();
    play();
    DinheiroSujo::s_Pendente = 1;
    pause();
    click("MENU PRINCIPAL");
    EXPECT_TRUE(shows("FUGA EM ANDAMENTO"));
    EXPECT_TRUE(shows("R$ 0,01"));
    click("Cartao/Menu");
    EXPECT_FALSE(VoltarAoMenu::Voltando()) << "too soon after it opened";

    run(0.4);
    click("Cartao/Continuar");
    EXPECT_FALSE(shows("FUGA EM ANDAMENTO"));
    EXPECT_TRUE(Pausa::Pausado() && KelsaUI::TelaDePause::Aberta());
    EXPECT_EQ(DinheiroSujo::Pendente(), 1);

    click("CONFIGURAÇÕES");
    click("Painel Audio/Menu");
    run(0.4);
    click("Cartao/Menu");
    EXPECT_TRUE(comesToScene("Menu", 1));
    EXPECT_EQ(DinheiroSujo::Pendente(), 0);
    EXPECT_FALSE(Pausa::Pausado());
}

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
    DinheiroSujo::s_Pendente = 500;
    bool left = false;
    VoltarAoMenu::Voltar([&] { left = true; });
    run(0.4);
    Find::byName("Cartao/Menu")->get<Button>()->click();
    run(1);

    EXPECT_EQ(takeLog(LogLevel::Error, "Menu"), 1);
    EXPECT_EQ(DinheiroSujo::Pendente(), 500);
    EXPECT_FALSE(left || VoltarAoMenu::Voltando() || TelaEmTransicao::Ativa());
}

} // namespace
