/*
 * Checks that a takeover of the screen borrows the touch controls and hides the other canvases,
 * then gives both back. The fixture builds the touch canvas beside a HUD; a test takes the screen
 * with LigarControles and EsconderCanvases and ends with Devolver. The second test removes pieces
 * step by step, down to the whole controls tree, to pin what a takeover does without them.
 */
#include "game/controls/TomadaDaTela.h"

#include "content/touch/TouchCanvas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "game/controls/AcharNaUI.h"
#include "game/controls/AlavancaDeToque.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/ControlesDeToque.h"
#include "support/GameTest.h"

namespace {

using KelsaControles::AcharNaUI;
using KelsaControles::ControlesDeToque;
using KelsaControles::TomadaDaTela;

/// The game's touch canvas on foot, a HUD and a world-space sign.
class TomadaDaTelaTest : public GameTest {
protected:
    TomadaDaTelaTest() {
        startInEmptyCity([] {
            content::addTouchCanvas(nullptr);
            ui::overlay("HUD", 10);
        });
        frame(2);
    }

    // The name must exist, since the result is used without a check. Hidden widgets have to be
    // found too, because the tests ask for pieces that are switched off.
    static Ref<SceneObject> peca(const char* nome) { return AcharNaUI::PorNome(nome)->object(); }

    /// Every object of the touch canvas with its own active state.
    static std::vector<std::pair<std::string, bool>> estados() {
        std::vector<std::pair<std::string, bool>> todos;
        const std::function<void(const Transform&)> andar = [&](const Transform& t) {
            // The object's own flag is recorded, not its state in the hierarchy: a hidden parent
            // would otherwise mask a child that was put back wrongly.
            todos.emplace_back(t.name(), t.object()->activeSelf());
            for (const Transform* filho : t.children()) andar(*filho);
        };
        andar(*Find::first<ControlesDeToque>(Inactive::Include)->transform()->root());
        return todos;
    }
};

TEST_F(TomadaDaTelaTest, OnlyTheWidgetsAskedForStayAndEverythingComesBackAsItStood) {
    const Ref<Canvas> hud = Find::byName("HUD")->get<Canvas>();
    const Ref<Canvas> placa = ui::overlay("Placa", 3);
    placa->setMode(Canvas::Mode::World);
    // Steering by arrows hides the round stick: the takeover shows it, and the end hides it again.
    peca("Direcao redonda")->setActive(false);
    // Taken after the round stick is hidden, so the comparison at the end demands that it be
    // hidden again.
    const auto antes = estados();

    TomadaDaTela tomada;
    tomada.LigarControles("sem controles", {"Diva"});
    tomada.EsconderCanvases(true);
    EXPECT_TRUE(peca(ControlesDeToque::k_GrupoDoVeiculo)->activeSelf());
    EXPECT_FALSE(peca(ControlesDeToque::k_GrupoAPe)->activeSelf());
    // These must be active all the way up the tree, so a widget left on inside a hidden group
    // would fail.
    for (const char* fica : {"Direcao redonda", "Acelerar", "Frear", "Diva"})
        EXPECT_TRUE(peca(fica)->activeInHierarchy()) << fica;
    for (const char* sai : {"Direcao por setas", "Direcao lateral"}) EXPECT_FALSE(peca(sai)->activeSelf()) << sai;
    EXPECT_TRUE(tomada.Alavanca() && tomada.Acelerar() && tomada.Frear());
    EXPECT_FALSE(hud->enabled());
    EXPECT_TRUE(placa->enabled()) << "drawn in the world, not on the screen";
    EXPECT_TRUE(Find::first<ControlesDeToque>(Inactive::Include)->getInParent<Canvas>()->enabled());

    tomada.Devolver();
    EXPECT_EQ(estados(), antes);
    EXPECT_TRUE(hud->enabled());
    EXPECT_FALSE(tomada.Tomou());
}

TEST_F(TomadaDaTelaTest, WithoutTheVehicleGroupOnlyTheOnFootOnesHideAndWithoutControlsNothingIsTaken) {
    destroyNow(peca(ControlesDeToque::k_GrupoDoVeiculo).get());
    TomadaDaTela tomada;
    tomada.LigarControles("sem controles");
    EXPECT_FALSE(peca(ControlesDeToque::k_GrupoAPe)->activeSelf());
    EXPECT_FALSE(tomada.Alavanca() || tomada.Acelerar() || tomada.Frear());
    // A canvas destroyed while hidden is passed over.
    tomada.EsconderCanvases(true);
    // The HUD dies between the hiding and the giving back, so Devolver meets a canvas that no
    // longer exists.
    destroyNow(Find::byName("HUD").get());
    tomada.Devolver();
    EXPECT_TRUE(peca(ControlesDeToque::k_GrupoAPe)->activeSelf());

    destroyNow(Find::first<ControlesDeToque>(Inactive::Include)->transform()->root()->object().get());
    TomadaDaTela nada;
    nada.LigarControles("[Teste] sem controles");
    // The text handed to LigarControles is what the warning carries, and it is logged once.
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Teste] sem controles"), 1);
    EXPECT_FALSE(nada.Tomou());
}

} // namespace
