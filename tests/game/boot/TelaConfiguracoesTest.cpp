/*
 * Works the settings screen through its rows and tabs and compares what it shows with the settings
 * in force. An edit lives in the page until Aplicar hands it on, and the tests follow it through a
 * change of tab, a closed screen and a restart. The fixture opens the screen from the menu before
 * each test.
 */
#include "game/boot/settings/TelaConfiguracoes.h"

#include "TelasTest.h"
#include "engine/ui/Slider.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"

namespace {

using namespace KelsaUI;

class TelaConfiguracoesTest : public TelasTest {
protected:
    TelaConfiguracoesTest() { open(); }

    static void open() {
        startInMenu();
        click("Fechar Beta");
        click("Configuracoes");
    }

    static Ref<Slider> slider(std::string_view row) { return part<Slider>(fmt::format("Linha {}", row)); }
};

TEST_F(TelaConfiguracoesTest, NothingChangesUntilAppliedAndThenSurvivesARestart) {
    const EstadoAudio before = ConfiguracoesAudio::Atual();
    slider("SOM DA SIRENE")->setValue(12);
    EXPECT_EQ(part<Label>("Linha SOM DA SIRENE/Valor")->text(), "12%");
    EXPECT_EQ(ConfiguracoesAudio::Atual(), before);
    // Applied before the tab is changed, because an audio edit that was not applied is lost with
    // its page.
    click("Aplicar");

    click("Aba GRÁFICOS");
    click("Linha SOMBRAS/Fundo DESLIGADO");
    click("Aplicar");
    click("Aba CONTROLES");
    click("Linha CÂMBIO DA MOTO/Fundo MANUAL");
    click("Aplicar");

    restartGame();
    open();
    EXPECT_EQ(slider("SOM DA SIRENE")->value(), 12);
    EXPECT_EQ(ConfiguracoesAudio::Atual().Ambiente, before.Ambiente) << "the siren's row is a copy of this one";
    EXPECT_EQ(ConfiguracoesGraficas::Atual(), (EstadoGrafico{.Sombras = false}));
    EXPECT_EQ(ConfiguracoesControles::Atual(), (EstadoControles{.MarchaAutomaticaMoto = false}));
}

TEST_F(TelaConfiguracoesTest, OnlyGraphicsEditsSurviveAChangeOfTab) {
    slider("MÚSICA")->setValue(5);
    click("Aba GRÁFICOS");
    EXPECT_FALSE(shows("QUADROS POR SEGUNDO"));
    slider("RESOLUÇÃO")->setValue(5);
    click("Aba ÁUDIO");
    // Back to the level in force, while the resolution below keeps its unapplied 5.
    EXPECT_EQ(slider("MÚSICA")->value(), 60);
    click("Aba GRÁFICOS");
    EXPECT_EQ(slider("RESOLUÇÃO")->value(), 5);

    click("Botao voltar");
    click("Configuracoes");
    // Leaving the screen drops the graphics edit as well. It opens again on the graphics tab, so
    // no click on the tab is needed.
    EXPECT_EQ(slider("RESOLUÇÃO")->value(), 100);
    EXPECT_FALSE(Find::byName("Painel Graficos/Menu")) << "that button is for the city";
}

TEST_F(TelaConfiguracoesTest, TheDarkThemeSparesTheFlagsAndIsUndoneExactly) {
    const auto colours = [] {
        std::vector<Color> all;
        // Hidden objects count too, because the theme must also restore pages that are not on
        // show.
        for (const Ref<Graphic>& graphic : Find::all<Graphic>(Inactive::Include)) all.push_back(graphic->color());
        return all;
    };
    // A language and a tab other than the first are chosen before the colours are noted, so that
    // the marks of a choice must come back as well.
    click("Moldura es");
    click("Aba CONTROLES");
    const std::vector<Color> light = colours();

    click("Tema");
    EXPECT_EQ(part<Picture>("Painel Controles")->color(), Color::black());
    EXPECT_EQ(part<Label>("Linha CÂMBIO DA MOTO/Rotulo")->color(), Color::white());
    EXPECT_EQ(part<Picture>("Moldura pt/Bandeira")->color(), Color::white());
    click("Tema");
    EXPECT_EQ(colours(), light);
}

} // namespace
