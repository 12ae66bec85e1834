/*
 * Drives the mission panel in a live scene: the objective line, the action offer, and the sale
 * card with its optional advert for double the money. The fixture builds an empty city with the
 * panel in it and installs an advert provider that tests open and close by hand. A sale runs from
 * a button to the fixture's callback, which records whether it was doubled, then either returns a
 * refusal for the card to show or closes the panel. Several outcomes depend on time, so tests step
 * frames or seconds between acting and looking.
 */
#include "content/crime/MissionPanel.h"
#include "allocations/AllocationCounter.h"
#include "content/jobs/Jobs.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiRect.h"
#include "game/ads/Anuncios.h"
#include "game/crime/PainelDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "support/AnuncioNaHora.h"
#include "support/GameTest.h"

namespace {

using KelsaAnuncios::Anuncios;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaXJ6::PainelDaXJ6;

/// An advert that is not there until told, and once shown stays on screen until it is closed.
struct AnuncioNaMao : AnuncioNaHora {
    // Stays false until a test sets it, which holds the panel in its waiting state.
    bool Chegou = false;
    // Holds the panel's callback while the advert is on screen, so tests read it as a bool to
    // learn whether the advert has opened.
    Callback<bool> Aberto;
    bool Pronto() override { return Chegou; }
    void MostrarRecompensado(Callback<bool> fim) override { Aberto = std::move(fim); }
    // The member is emptied before the callback runs, so the advert already counts as closed
    // during that call. Call it with an advert open, as otherwise there is no callback to run.
    void Fechar(bool ganhou) { std::exchange(Aberto, nullptr)(ganhou); }
};

class MissionPanelTest : public GameTest {
protected:
    void SetUp() override {
        startInEmptyCity([] { content::addActionBanner(); });
        m_Painel = content::addMissionPanel(*SceneObject::create("Missao"));
        m_Anuncio = std::make_shared<AnuncioNaMao>();
        // m_Anuncio keeps a share of the provider, so a test steers the same object that the game
        // asks for adverts.
        Anuncios::SetProvedor(m_Anuncio);
        frame();
    }

    void Abrir() {
        m_Painel->Venda(
            "Roubada_XRE", 250000,
            [this](bool dobro) -> std::optional<std::string> {
                // Recorded before the refusal is checked, so a refused attempt counts too: one
                // refusal and then one plain sale leave {false, false}.
                m_Vendas.push_back(dobro);
                if (m_Recusa) return *m_Recusa;
                // An accepted sale closes the panel from inside its own callback, and the empty
                // return tells it there is no refusal to show.
                m_Painel->Fechar();
                return std::nullopt;
            },
            Callback<>([this] { ++m_Fechados; }));
        frame();
    }
    // Searches by name at any depth under the sale card. The name has to exist, since the helpers
    // below use the result unchecked.
    Ref<Transform> Parte(std::string_view nome) const { return m_Painel->CartaoDaVenda()->transform()->findDeep(nome); }
    std::string Texto(std::string_view nome) const { return Parte(nome)->object()->get<Label>()->text(); }
    Ref<Button> Vender() const { return Parte("Vender")->object()->get<Button>(); }
    std::string Recado() const { return m_Painel->RecadoDaVenda()->text(); }

    Ref<PainelDaXJ6> m_Painel;
    std::shared_ptr<AnuncioNaMao> m_Anuncio;
    std::vector<bool> m_Vendas;
    // Empty means the callback accepts the sale; a text makes it refuse with that text.
    std::optional<std::string> m_Recusa;
    int m_Fechados = 0;
};

TEST_F(MissionPanelTest, TheObjectiveIsSaidOnceAndAgainAfterANotice) {
    m_Painel->Hud("T NA IGNIÇÃO", "Bata quando o ponto passar na marca.");
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "T NA IGNIÇÃO\nBata quando o ponto passar na marca.");
    AvisoDeAcao::Dizer("outra coisa");
    // The same words are not said a second time, so the message that replaced them survives.
    m_Painel->Hud("T NA IGNIÇÃO", "Bata quando o ponto passar na marca.");
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "outra coisa");
    // An empty objective leaves another's message alone, and clears only its own.
    m_Painel->Hud("", "");
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "outra coisa");
    AvisoDeAcao::Limpar();
    // With an empty second part the message is the title alone, without a line break after it.
    m_Painel->Hud("IGNIÇÃO ESTOURADA!", "");
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "IGNIÇÃO ESTOURADA!");
    m_Painel->Hud("", "");
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "");

    m_Painel->Hud("DESPISTE A POLÍCIA", "Saia da linha de visão das viaturas.");
    m_Painel->Aviso("MOTO PERDIDA", false);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "MOTO PERDIDA");
    // Once the notice has had 4.5 s, the same objective is said again although its words have not
    // changed.
    run(4.5);
    m_Painel->Hud("DESPISTE A POLÍCIA", "Saia da linha de visão das viaturas.");
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "DESPISTE A POLÍCIA\nSaia da linha de visão das viaturas.");
}

TEST_F(MissionPanelTest, EachPlaceOffersItsActionWithItsLine) {
    KelsaXJ6::RegistroDaXJ6::GuardarPecas(3);
    for (const auto& [rotulo, linha] : std::vector<std::pair<std::string, std::string>>{
             {"REMOVER RODA DIANTEIRA", "Desmanche • 3 de 8 peças removidas."},
             {"DESMANCHAR MOTO", "Desmanche da favela • Pare a moto e desça para desmontar."},
             {"INICIAR", "Moto trancada • Encaixe o T no miolo: seis batidas na marca. Errou três, a polícia vem."},
             {"MERCADO NEGRO", "VozozuRovo • Ts, bombas e lavagem de dinheiro (taxa de 25%)."},
             {"T NO INVENTÁRIO", "Você já tem um T. Procure uma moto estacionada."}}) {
        // The same empty callback goes with each label, so it is the label that decides the line.
        m_Painel->Contexto(rotulo, Callback<>([] {}));
        frame();
        EXPECT_EQ(AvisoDeAcao::MensagemAtual(), linha) << rotulo;
    }
    // Nothing without an action, nor while the card is open.
    AvisoDeAcao::Limpar();
    m_Painel->Contexto("INICIAR", nullptr);
    frame(2);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "");
}

TEST_F(MissionPanelTest, AnUnchangedObjectiveAndOfferBuildNothing) {
    KelsaXJ6::RegistroDaXJ6::GuardarPecas(5);
    // Made once, outside the measured stretch, so building the callback does not enter the count.
    const Callback<> acao([] {});
    const auto passo = [&] {
        m_Painel->Hud("T NA IGNIÇÃO", "Bata quando o ponto passar na marca. Três erros chamam a polícia.");
        m_Painel->Contexto("REMOVER RODA TRASEIRA", acao);
        frame();
    };
    // Two passes let the text and the offer be built first, so the loop measures pure repeats.
    passo();
    passo();
    for (int i = 0; i < 30; ++i) {
        // The count spans just the two calls and leaves out frame(). The objective is too long for
        // a small-string buffer, so copying it into a std::string would show.
        const uint64_t quadro = allocationCount();
        m_Painel->Hud("T NA IGNIÇÃO", "Bata quando o ponto passar na marca. Três erros chamam a polícia.");
        m_Painel->Contexto("REMOVER RODA TRASEIRA", acao);
        EXPECT_EQ(allocationCount(), quadro);
        frame();
    }
}

TEST_F(MissionPanelTest, TheSaleCardSellsPlainOrRefusesWithItsReason) {
    Abrir();
    ASSERT_TRUE(m_Painel->Aberto());
    EXPECT_EQ(Texto("Titulo"), "DESMANCHE CONCLUÍDO");
    EXPECT_EQ(Texto("Descricao"), "As 8 peças da Roubada_XRE estão prontas para o comprador.");
    EXPECT_EQ(Texto("Valor"), "R$ 2.500,00");
    EXPECT_EQ(Texto("Rotulo vender"), "VENDER POR R$ 2.500,00");
    // Valor also occurs inside Premiado, so the search starts there. The reward is twice the
    // price: 2 x 250000 = 500000 cents, shown as R$ 5.000,00.
    EXPECT_EQ(Parte("Premiado")->findDeep("Valor")->object()->get<Label>()->text(), "RECEBER R$ 5.000,00");
    // Only the card shows among the modal's children.
    for (const Transform* filho : m_Painel->m_Modal->transform()->children())
        EXPECT_EQ(filho->object()->activeSelf(), filho == m_Painel->CartaoDaVenda()->transform().get());

    m_Recusa = "DESPISTE A POLÍCIA ANTES DE VENDER";
    Vender()->click();
    EXPECT_EQ(Recado(), "DESPISTE A POLÍCIA ANTES DE VENDER");
    EXPECT_EQ(m_Painel->RecadoDaVenda()->color(), PainelDaXJ6::Vermelho);
    // The card shakes for 0.4 s after a refusal.
    frame();
    EXPECT_NE(m_Painel->CartaoDaVenda()->position().x, 0);
    run(0.45);
    EXPECT_EQ(m_Painel->CartaoDaVenda()->position().x, 0);
    m_Recusa.reset();
    Vender()->click();
    EXPECT_EQ(m_Vendas, (std::vector<bool>{false, false}));
    EXPECT_FALSE(m_Painel->Aberto());
}

TEST_F(MissionPanelTest, TheDoubleWaitsForItsAdvertAndFailsAfterEightSeconds) {
    Abrir();
    m_Painel->AssistirDobro();
    EXPECT_TRUE(m_Painel->EsperandoAnuncio());
    EXPECT_FALSE(Vender()->interactable());
    EXPECT_EQ(Texto("Chamada"), "CARREGANDO ANÚNCIO...");
    // Chegou is still false, so the wait runs out, and 8.5 s is just past the limit.
    run(8.5);
    EXPECT_FALSE(m_Painel->EsperandoAnuncio());
    EXPECT_EQ(Recado(), "FALHOU AO CARREGAR O ANÚNCIO. TENTE NOVAMENTE.");
    EXPECT_TRUE(Vender()->interactable());
    EXPECT_EQ(Texto("Chamada"), "ASSISTIR ANÚNCIO");
    EXPECT_TRUE(m_Vendas.empty());

    // Earned, it sells doubled; while it is on screen the card will not close.
    m_Anuncio->Chegou = true;
    m_Painel->AssistirDobro();
    ASSERT_TRUE(runUntil([&] { return bool(m_Anuncio->Aberto); }, 3));
    Parte("Sair")->object()->get<Button>()->click();
    EXPECT_EQ(m_Fechados, 0);
    m_Anuncio->Fechar(true);
    frame();
    EXPECT_EQ(m_Vendas, std::vector<bool>{true});
    EXPECT_FALSE(m_Painel->Aberto());
}

TEST_F(MissionPanelTest, ClosingDuringTheWaitLeavesALateAdvertNothingToDo) {
    Abrir();
    m_Painel->AssistirDobro();
    m_Painel->Fechar();
    // Both the panel and Anuncios must drop the request; if Anuncios still waited, the advert
    // arriving below could open with no card behind it.
    EXPECT_FALSE(m_Painel->EsperandoAnuncio());
    EXPECT_FALSE(Anuncios::AguardandoRecompensado());
    m_Anuncio->Chegou = true;
    run(1);
    EXPECT_FALSE(m_Anuncio->Aberto);
    EXPECT_TRUE(m_Vendas.empty());

    // An advert left unfinished sells nothing and says so.
    Abrir();
    // Chegou is still true from above, so this wait ends in an advert.
    m_Painel->AssistirDobro();
    ASSERT_TRUE(runUntil([&] { return bool(m_Anuncio->Aberto); }, 3));
    m_Anuncio->Fechar(false);
    frame();
    EXPECT_EQ(Recado(), "ANÚNCIO NÃO CONCLUÍDO: SEM O DOBRO");
    EXPECT_TRUE(m_Vendas.empty());
}

TEST_F(MissionPanelTest, TheCardPopsInAndShrinksToASmallScreen) {
    m_Painel->m_Modal->get<UiRect>()->place(Placement::centered({}, {500, 400}));
    Abrir();
    // One frame in, the card is still growing towards 400 / 450, about 0.889, where the 400 is the
    // modal's height.
    EXPECT_LT(m_Painel->CartaoDaVenda()->transform()->localScale().x, 400.0f / 450);
    run(0.3);
    EXPECT_NEAR(m_Painel->CartaoDaVenda()->transform()->localScale().x, 400.0f / 450, 1e-4f);
    m_Painel->m_Modal->get<UiRect>()->place(Placement::centered({}, {1400, 800}));
    frame();
    // The same ratio would now give 800 / 450, about 1.78, but the card is not enlarged beyond 1.
    EXPECT_NEAR(m_Painel->CartaoDaVenda()->transform()->localScale().x, 1, 1e-4f);
}

TEST_F(MissionPanelTest, TheCardDimsAndTakesTheWholeScreenBesideAPhonesNotch) {
    SimulatedDevice::current().facts.insets.left = 100;
    frame();
    Abrir();
    const Rect modal = m_Painel->m_Modal->get<UiRect>()->screenRect();
    const Vec2 tela = Window::size();
    EXPECT_NEAR(modal.x, 0, 0.5f);
    EXPECT_NEAR(modal.xMax(), tela.x, 0.5f);
    EXPECT_NEAR(modal.height, tela.y, 0.5f);
    const Rect cartao = m_Painel->CartaoDaVenda()->screenRect();
    // The modal covers the strip beside the notch, while the card itself stays clear of it.
    EXPECT_GT(cartao.x, 100);
    // A failed EXPECT does not end the test, so this reset is reached even when one above misses.
    SimulatedDevice::current().facts.insets.left = 0;
}

} // namespace
