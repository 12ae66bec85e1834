/*
 * Drives the workshop screen through its public calls and simulated touches, checking its page
 * rows, footer, notices, share of the window width and swatch label colours. The fixture builds a
 * bike with one part, opens the screen on it and lets two frames pass before each test starts.
 * Tests change the bike's configuration directly or tap a button, then read back what the screen
 * shows. A direct change needs a redraw or a page change before the footer is read.
 */
#include "engine/input/SimulatedInput.h"
#include "engine/platform/Window.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "game/workshop/parts/ConfiguracaoDaMoto.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/PainelDaVadarez.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;

/// The screen on its own object, opened on a bike with one part.
class MolduraDaVadarez : public GameTest {
protected:
    Ref<PainelDaVadarez> painel;
    Ref<PecasDaMoto> moto;

    void SetUp() override {
        Window::setSize(2200, 1080);
        startInEmptyCity();
        const Ref<SceneObject> raiz = SceneObject::create("moto de teste");
        moto = raiz->add<PecasDaMoto>();
        moto->IdDaMoto = "teste";
        // The part has an id and a name but no targets, which is enough for tests that look at
        // configuration and buttons, not at paint.
        moto->Pecas = {{.Id = "tanque", .Nome = "Tanque"}};
        painel = SceneObject::create("tela")->add<PainelDaVadarez>();
        painel->AbrirMoto(nullptr, moto);
        frame(2);
    }

    // Layout is settled first so that the rectangle is current when its centre is taken. Press and
    // release fall in different frames, and two more frames let the screen act and redraw. The
    // target may be destroyed by then, so a caller must look it up again.
    static void tocar(const Ref<SceneObject>& alvo) {
        Layout::settleAll();
        const Vec2 onde = alvo->get<UiRect>()->screenRect().center();
        SimulatedInput::fingerDown(1, onde);
        frame();
        SimulatedInput::fingerUp(1, onde);
        frame(2);
    }

    // The footer lies beside the scrolled content, two parents above it, so a search inside
    // Conteudo would miss it. Returns null without a footer, but the label must be one now on
    // display, since the button found is dereferenced.
    Ref<SceneObject> botaoDoRodape(std::string_view texto) const {
        const Ref<Transform> rodape = painel->Conteudo()->transform()->parent()->parent()->find("Rodape");
        return rodape ? rodape->find("Botao " + std::string(texto))->object() : nullptr;
    }
};

TEST_F(MolduraDaVadarez, ARowOfThePageRunsItsActionOnATapAndTheListKeepsItsRowsInOrder) {
    int toques = 0;
    painel->Titulo("Peças");
    const Ref<SceneObject> item = painel->Item("Tanque", "Original", [&] { ++toques; });
    painel->Nota("Uma nota.");
    const Ref<GridLayout> grade = painel->Grade(5, 40, 7);
    EXPECT_NEAR(grade->uiRect()->placement().size.y, 0, 1e-3f); // the row's height comes from its hint
    Layout::settleAll();
    // Seven cells in five columns take two rows: 2 x 40 plus one gap of 6 makes 86.
    EXPECT_NEAR(grade->uiRect()->height(), 2 * 40 + 6, 1e-3f);
    // One term for each of the four rows added above, 240 in all; the content must be taller
    // still.
    EXPECT_GT(painel->Conteudo()->height(), 38 + 64 + 52 + 86);
    const Rect titulo = painel->Conteudo()->transform()->child(0)->object()->get<UiRect>()->screenRect();
    EXPECT_GT(titulo.center().y, item->get<UiRect>()->screenRect().center().y);

    tocar(item);
    EXPECT_EQ(toques, 1);
    // The tap redrew the page: the rows laid by hand are gone.
    EXPECT_FALSE(item);
}

TEST_F(MolduraDaVadarez, TheFooterAsksBeforeLeavingUnsavedAndSavesBehindTheAdvert) {
    EXPECT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"SAIR DA VADAREZ"}));
    // The edit goes straight into the configuration, so the screen has to be redrawn before its
    // footer can offer SALVAR.
    moto->Config().Peca("tanque").Pintar = true;
    moto->Config().Peca("tanque").Cor = Color(1, 0, 0);
    painel->Redesenhar();
    frame();
    EXPECT_TRUE(painel->Pendente());
    EXPECT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"SALVAR", "SAIR"}));

    tocar(botaoDoRodape("SAIR"));
    EXPECT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"SALVAR", "SAIR SEM SALVAR?"}));
    EXPECT_EQ(painel->TextoDoAviso(), "Você tem modificações não salvas. Toque de novo para sair sem salvar.");
    // Just past the three seconds after which both the question and its notice lapse.
    run(3.1);
    EXPECT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"SALVAR", "SAIR"}));
    EXPECT_EQ(painel->TextoDoAviso(), "");

    tocar(botaoDoRodape("SALVAR"));
    EXPECT_FALSE(painel->Pendente());
    EXPECT_TRUE(ConfiguracaoDaMoto::Existe("teste"));
    EXPECT_EQ(painel->TextoDoAviso(), "Modificações salvas.");
    EXPECT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"SAIR DA VADAREZ"}));
}

TEST_F(MolduraDaVadarez, ANoteDoesNotOutliveTheVisitThatShowedIt) {
    painel->Avisar("Modificações salvas.", PainelDaVadarez::k_TextoApagado, 3);
    // The notice was given 3 seconds and only two frames pass, so its absence at the end comes
    // from closing and reopening, not from its time running out.
    painel->Fechar();
    frame();
    painel->AbrirMoto(nullptr, moto);
    frame();
    EXPECT_EQ(painel->TextoDoAviso(), "");
}

TEST_F(MolduraDaVadarez, ASubPageAddsVoltarAndShrinksTheLabels) {
    // An unsaved change brings SALVAR into the footer, which with VOLTAR makes three buttons.
    // Three use size 24; back on the main page two remain and the size is 28 again.
    moto->Config().Peca("tanque").Removida = true;
    painel->Ir(PainelDaVadarez::Pagina::MotoZevova);
    EXPECT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"VOLTAR", "SALVAR", "SAIR"}));
    const Ref<SceneObject> voltar = botaoDoRodape("VOLTAR");
    EXPECT_EQ(voltar->transform()->find("Texto")->object()->get<Label>()->fontSize(), 24);
    tocar(voltar);
    EXPECT_EQ(painel->PaginaAtual(), PainelDaVadarez::Pagina::MotoPrincipal);
    EXPECT_EQ(botaoDoRodape("SALVAR")->transform()->find("Texto")->object()->get<Label>()->fontSize(), 28);
}

// The share is 520 canvas units over the canvas width, kept between 0.18 and 0.5. At 2200 x 1080
// the scale is sqrt(2200/1920 x 1) = 1.070, so the canvas is about 2055 wide and the share 0.253.
// At 4400 it is about 2907 wide, giving 0.179, and the lower bound is expected; at 500 it is about
// 980 wide, giving 0.53, and the upper bound is expected.
TEST_F(MolduraDaVadarez, TheWidthShareFollowsTheSafeAreaWithinItsBounds) {
    // The canvas is 1920 x 1080 scaled by the geometric mean of the two axes.
    for (const auto& [largura, fatia] :
         {std::pair{4400, 0.18f}, std::pair{2200, 520 / 2055.3f}, std::pair{500, 0.5f}}) {
        SCOPED_TRACE(largura);
        Window::setSize(largura, 1080);
        frame(2);
        painel->AbrirMoto(nullptr, moto);
        EXPECT_NEAR(PainelDaVadarez::FatiaDaTela, fatia, 2e-3f);
    }
}

// Yellow and blue both have a channel at 1, so the brightest channel alone could not tell them
// apart; the label colour has to follow how light the whole colour looks.
TEST_F(MolduraDaVadarez, ASwatchLabelIsBlackOnLightColoursAndWhiteOnDark) {
    const Ref<GridLayout> grade = painel->Grade(6, 58, 2);
    const auto cor = [&](Color c) {
        return painel->Amostra(grade, c, false, "X", [] {})
            ->transform()
            ->find("Texto")
            ->object()
            ->get<Label>()
            ->color();
    };
    EXPECT_EQ(cor(Color(1, 1, 0)), Color::black());
    EXPECT_EQ(cor(Color(0, 0, 1)), Color::white());
}

} // namespace
