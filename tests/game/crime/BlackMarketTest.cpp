/*
 * Exercises the black market screen: buying, laundering with or without a fee, rewarded adverts,
 * the previews, the ways the card closes, and the strip that shows what is held. The fixture puts
 * a player and a seller on flat ground, plugs in an advert the test closes by hand, and collects
 * notices as they are raised. Tests click the real buttons and then compare the message line with
 * the registries and wallets, so a reward or payment must show in both. Amounts of money are whole
 * cents throughout.
 */
#include "game/crime/MercadoDoMotoca.h"

#include "content/crime/BlackMarket.h"
#include "content/player/Player.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/ads/IProvedorDeAnuncio.h"
#include "game/boot/language/Idioma.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/BotaoDeAnuncioXJ6.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/HudDoMercado.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/RegistroDoBloqueador.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"
#include "game/menu/showcase/PreviaDeVeiculo.h"
#include "game/police/Captura.h"
#include "game/police/NivelDeProcura.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "support/GameTest.h"

#include <climits>

namespace {

using namespace KelsaXJ6;
using KelsaAnuncios::Anuncios;
using KelsaEconomia::Carteira;

/// A rewarded advert that stays on screen until the test closes it.
struct AnuncioSegurado : KelsaAnuncios::IProvedorDeAnuncio {
    // Filled while an advert is on screen and empty otherwise, so the tests read it to learn
    // whether one was opened.
    Callback<bool> fim;
    // Set to false to make the screen wait for an advert instead of opening it.
    bool pronto = true;
    bool Pronto() override { return pronto; }
    void Preparar() override {}
    void MostrarRecompensado(Callback<bool> f) override { fim = std::move(f); }
    bool IntersticialPronto() override { return false; }
    void PrepararIntersticial() override {}
    // Ends at once, so whoever asks for an interstitial is never held up.
    void MostrarIntersticial(Callback<> f) override { f(); }
    bool TemNativo() override { return false; }
    void MostrarNativo(bool, Rect) override {}
    // Needs an open advert. The callback is taken out before it runs, so the field is already
    // empty if the callback asks for another advert.
    void Fechar(bool ganhou) { std::exchange(fim, nullptr)(ganhou); }
};

TEST(BlackMarketAmount, OnlyAWellFormedBrazilianNumberIsAnAmount) {
    // Zero stands for every refusal. Dots may only separate groups of three digits and the comma
    // starts the cents, so "1.234,56" gives 123456 while "10.50" is refused. Extra decimals are
    // rounded: "10,505" is 1050.5 cents and becomes 1051, whereas "0,004" is 0.4 of a cent and
    // becomes 0. "21.474.836,47" just fits an int, and one cent more gives 0 rather than wrapping
    // round.
    const std::pair<const char*, int> casos[] = {
        {"1.234,56", 123456},
        {"R$ 50", 5000},
        {"0,99", 99},
        {" R$ 1.000.000 ", 100000000},
        {"1000,5", 100050},
        {"10,505", 1051},
        {"+5", 500},
        {",5", 50},
        {"21.474.836,47", INT_MAX},
        {"10.50", 0},
        {"1.2345", 0},
        {"12.34.567", 0},
        {"1.", 0},
        {".5", 0},
        {"1.234.5,00", 0},
        {"abc", 0},
        {"-5", 0},
        {"5-", 0},
        {"21.474.836,48", 0},
        {"99999999999", 0},
        {"1,2,3", 0},
        {"", 0},
        {"R$", 0},
        {"0,004", 0},
    };
    for (const auto& [texto, centavos] : casos) EXPECT_EQ(MercadoDoMotoca::ValorDoTexto(texto), centavos) << texto;
}

class BlackMarketTest : public GameTest {
protected:
    void SetUp() override {
        startInEmptyCity([] {
            const Ref<SceneObject> ground = SceneObject::create("Ground");
            // The box is 1 high and centred at -0.5, which puts its top at height 0, where the
            // player and the seller stand.
            ground->transform()->setPosition({0, -0.5f, 0});
            ground->add<BoxCollider>()->setSize({400, 1, 400});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---").get(), Pose());
        });
        const Ref<SceneObject> objeto = SceneObject::create("Missao da XJ6");
        missao = objeto->add<MissaoDaXJ6>();
        // Only its seller and places serve here: the theft's loop stays off.
        missao->setEnabled(false);
        missao->Locais = std::make_shared<LugaresDaXJ6>();
        missao->m_Vendedor = SceneObject::create("Vendedor");
        // The tests that move the player measure their distance from this x of 2.
        missao->m_Vendedor->transform()->setPosition({2, 0, 0});
        mercado = content::addBlackMarket(*objeto);
        frame(2);
        ASSERT_TRUE(KelsaPersonagem::JogadorAtivo::Objeto());
        Anuncios::SetProvedor(anuncio);
        KelsaTrabalhos::Avisos::AoAvisar.add(
            [this](const std::string& frase, const std::string&) { avisos.push_back(frase); });
    }

    // The screen gets a callback for when it wants to close, and that callback does the closing.
    // The counter therefore tells a close the screen asked for from one the test made by calling
    // Fechar itself.
    void Abrir() {
        mercado->Mostrar(Callback<>([this] {
            ++fechou;
            mercado->Fechar();
        }));
    }

    // Moves the player along the x axis, on which the seller stands, then runs two frames so that
    // the screen can react to the new distance.
    void Ficar(float x) {
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place({x, 0, 0}, Quat::identity());
        frame(2);
    }

    std::string Recado() { return mercado->m_Recado->text(); }

    Ref<MissaoDaXJ6> missao;
    Ref<MercadoDoMotoca> mercado;
    std::shared_ptr<AnuncioSegurado> anuncio = std::make_shared<AnuncioSegurado>();
    std::vector<std::string> avisos;
    int fechou = 0;
};

TEST_F(BlackMarketTest, OpeningTwiceBuildsTheDroneAndJammerRowsOnceAndGrowsTheCardOnce) {
    const float altura = mercado->m_Cartao->size().y;
    Abrir();
    mercado->Fechar();
    Abrir();
    // The two extra rows add 224 together. Were they added at each opening, the card would be 448
    // taller by now.
    EXPECT_FLOAT_EQ(mercado->m_Cartao->size().y, altura + 224);
    int linhas = 0;
    for (Transform* filho : mercado->m_Itens->transform()->children())
        linhas += filho->object()->name() == "Linha do drone" || filho->object()->name() == "Linha do bloqueador";
    EXPECT_EQ(linhas, 2);
    ASSERT_TRUE(mercado->TextoDoDrone());
    EXPECT_EQ(mercado->TextoDoDrone()->uiRect()->position().y, mercado->m_MichaTexto->uiRect()->position().y - 336);
    EXPECT_NE(mercado->TextoDoBloqueador()->text().find("Bloqueador de sinal\n<size=15>Despista a polícia</size>"),
              std::string::npos);
    // The tab states the fee that the laundering test works out: a quarter of the amount.
    EXPECT_EQ(mercado->m_AbaTroca->object()->getInChildren<Label>(Inactive::Include)->text(), "LAVAGEM · 25%");
    for (const auto& previa : mercado->Previas()) EXPECT_TRUE(previa);
    mercado->Fechar();
    for (const auto& previa : mercado->Previas()) EXPECT_FALSE(previa) << "the previews are given back at closing";
}

TEST_F(BlackMarketTest, TheJammerPreviewShowsItsScreenFromTheOpeningWhereverTheSunIs) {
    // Its screen, LEDs and button share one face; the sun's heading alone turned its back to the camera.
    const Ref<Light> sol = SceneObject::create("Sol")->add<Light>();
    sol->type = LightType::Directional;
    for (const float rumo : {350.0f, 100.0f, 200.0f}) {
        sol->transform()->setRotation(Quat::euler(40, rumo, 0));
        Abrir();
        const Ref<KelsaMenu::PreviaDeVeiculo> previa = mercado->Previas()[4];
        ASSERT_TRUE(previa);
        const Ref<Camera> camera = previa->getInChildren<Camera>();
        const Ref<Transform> tela = previa->transform()->findDeep("Tela");
        const Ref<Transform> caixa = previa->transform()->findDeep("Caixa");
        ASSERT_TRUE(camera && tela && caixa);
        float desde = 0;
        // These are times since the opening, so each step runs only the difference: 0, 1, 1.5 and
        // 1.5 s. The zero checks the very first view.
        for (const float ate : {0.0f, 1.0f, 2.5f, 4.0f}) {
            run(ate - desde);
            desde = ate;
            // Both directions are flattened to the ground plane, so the camera's height does not
            // count. The screen may be turned up to 60 degrees away from the camera, a dot product
            // above 0.5.
            const Vec3 frente = tela->forward().flat().normalized();
            const Vec3 paraACamera = (camera->transform()->position() - caixa->position()).flat().normalized();
            EXPECT_GT(dot(frente, paraACamera), math::cosDeg(60)) << "sun at " << rumo << ", " << ate << " s in";
        }
        mercado->Fechar();
    }
}

TEST_F(BlackMarketTest, AFullBackpackTurnsTheTRowOffAndAPurchaseMovesItsPriceOnce) {
    // One million cents is R$ 10.000,00, far more than the 80000 cents that one T costs.
    Carteira::Creditar(1000000, "teste", KelsaEconomia::TipoDeLancamento::Missao);
    const int antes = Carteira::Centavos();
    Abrir();
    mercado->m_Micha->click();
    EXPECT_EQ(Recado(), "T comprado. Procure uma moto estacionada.");
    EXPECT_EQ(RegistroDaXJ6::Michas(), 1);
    EXPECT_EQ(Carteira::Centavos(), antes - 80000);
    // One bought and two granted make three, the number at which the row reads as full.
    RegistroDaXJ6::GanharMicha();
    RegistroDaXJ6::GanharMicha();
    mercado->Atualizar();
    EXPECT_NE(mercado->m_MichaTexto->text().find("3 / 3 na mochila</color></size>"), std::string::npos);
    EXPECT_TRUE(mercado->m_PrecoMicha->text().starts_with("<size=12>MOCHILA CHEIA</size>\n"));
    EXPECT_FALSE(mercado->m_Micha->interactable());
    EXPECT_FALSE(mercado->m_AnuncioMicha->interactable());
    // The button is forced back on to show that the purchase itself refuses a full backpack and
    // does not rely on the button being off. The balance below must still be short by one price
    // only.
    mercado->m_Micha->setInteractable(true);
    mercado->m_Micha->click();
    EXPECT_EQ(Recado(), "Saldo limpo insuficiente ou mochila cheia.");
    EXPECT_EQ(Carteira::Centavos(), antes - 80000);
}

TEST_F(BlackMarketTest, LaunderingTakesOnlyAWellFormedAmountAndMovesItOnce) {
    DinheiroSujo::Definir(12345);
    Abrir();
    mercado->MostrarLavagem(true);
    mercado->m_Tudo->click();
    EXPECT_EQ(mercado->m_Valor->text(), "123,45");
    // The button's state is read right after the text is set, so the screen has to judge the
    // amount as the field changes.
    mercado->m_Valor->setText("10.50");
    EXPECT_FALSE(mercado->m_Lavar->interactable()) << "a stray dot is no amount";
    EXPECT_EQ(mercado->LavarSemTaxaBotao()->Valor->text(), "LAVAR SEM TAXA");
    mercado->m_Valor->setText("100,00");
    ASSERT_TRUE(mercado->m_Lavar->interactable());
    EXPECT_EQ(mercado->LavarSemTaxaBotao()->Valor->text(), "RECEBER R$ 100,00 LIMPOS");
    const int limpo = Carteira::Centavos();
    mercado->m_Lavar->click();
    // 100,00 is 10000 cents. The fee of a quarter takes 2500 and 7500 arrive clean, while the
    // dirty money drops by the full 10000, from 12345 to 2345.
    EXPECT_EQ(Recado(), "LAVAGEM CONCLUÍDA! +R$ 75,00 LIMPOS. TAXA: R$ 25,00");
    EXPECT_EQ(DinheiroSujo::Centavos(), 2345);
    EXPECT_EQ(Carteira::Centavos(), limpo + 7500);
    // An empty field is worth zero, so a second tap cannot launder the same amount again.
    EXPECT_EQ(mercado->m_Valor->text(), "");
}

// English writes money "1,234.56": an English player types the amount so, and ALL fills it in so.
TEST_F(BlackMarketTest, InEnglishTheAmountIsTypedAsTheScreenWritesMoney) {
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
    // The language is shared by the whole program, and a failed ASSERT leaves the test early, so
    // the return to Portuguese is tied to the end of the scope.
    const Finally portugues([] { KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues); });
    DinheiroSujo::Definir(123456);
    Abrir();
    mercado->MostrarLavagem(true);
    EXPECT_EQ(mercado->m_Valor->placeholder()->object()->get<Label>()->shownText(), "0.00")
        << "the empty field's hint is written as the amount is typed";
    mercado->m_Tudo->click();
    // The whole balance is filled in without a thousands comma, though a typed one such as
    // "1,000.00" is accepted below.
    EXPECT_EQ(mercado->m_Valor->text(), "1234.56");
    EXPECT_TRUE(mercado->m_Lavar->interactable());
    mercado->m_Valor->setText("1,000.00");
    ASSERT_TRUE(mercado->m_Lavar->interactable());
    mercado->m_Valor->setText("10,50");
    EXPECT_FALSE(mercado->m_Lavar->interactable()) << "a stray comma is no amount";
    mercado->m_Valor->setText("100.00");
    ASSERT_TRUE(mercado->m_Lavar->interactable());
    mercado->m_Lavar->click();
    // Exactly the typed 100.00 leaves the dirty money, so the dot was read as the decimal mark.
    EXPECT_EQ(DinheiroSujo::Centavos(), 123456 - 10000);
}

TEST_F(BlackMarketTest, TheNoFeeAdvertLaundersTheAmountReadAtTheTap) {
    DinheiroSujo::Definir(50000);
    Abrir();
    mercado->MostrarLavagem(true);
    mercado->m_Valor->setText("200");
    mercado->LavarSemTaxaBotao()->Botao->click();
    // The laundering advert is not expected at the click itself: two frames pass before the test
    // looks for it.
    frame(2);
    ASSERT_TRUE(anuncio->fim);
    EXPECT_EQ(mercado->LavarSemTaxaBotao()->Chamada->text(), "CARREGANDO ANÚNCIO...");
    // Changed while the advert is up. The reward must still be 200, the amount at the tap, and not
    // 300.
    mercado->m_Valor->setText("300");
    const int limpo = Carteira::Centavos();
    anuncio->Fechar(true);
    EXPECT_EQ(mercado->LavarSemTaxaBotao()->Chamada->text(), "ASSISTIR ANÚNCIO");
    EXPECT_EQ(Recado(), "LAVAGEM SEM TAXA! +R$ 200,00 LIMPOS.");
    EXPECT_EQ(Carteira::Centavos(), limpo + 20000);
    // Without the fee all 20000 cents arrive clean, and the same 20000 leave the 50000 of dirty
    // money.
    EXPECT_EQ(DinheiroSujo::Centavos(), 30000);

    mercado->m_Valor->setText("100");
    mercado->LavarSemTaxaBotao()->Botao->click();
    frame(2);
    // An advert that was not watched to the end launders nothing, not even with the fee taken off.
    anuncio->Fechar(false);
    EXPECT_EQ(Recado(), "ANÚNCIO NÃO CONCLUÍDO: TAXA MANTIDA");
    EXPECT_EQ(DinheiroSujo::Centavos(), 30000);
}

TEST_F(BlackMarketTest, TheNoFeeWaitEndsSilentlyOnLeavingThePageAndAPursuitStopsLaundering) {
    DinheiroSujo::Definir(50000);
    Abrir();
    mercado->MostrarLavagem(true);
    mercado->m_Valor->setText("200");
    // With no advert ready the tap starts a wait, which shows as the loading text and a button
    // that stops animating.
    anuncio->pronto = false;
    mercado->LavarSemTaxaBotao()->Botao->click();
    frame(2);
    EXPECT_TRUE(mercado->EsperandoLavagem());
    EXPECT_EQ(mercado->LavarSemTaxaBotao()->Chamada->text(), "CARREGANDO ANÚNCIO...");
    EXPECT_FALSE(mercado->LavarSemTaxaBotao()->Animar);
    // Going back to the other page calls the wait off and resets the button, without writing any
    // message.
    mercado->MostrarLavagem(false);
    EXPECT_FALSE(mercado->EsperandoLavagem());
    EXPECT_EQ(mercado->LavarSemTaxaBotao()->Chamada->text(), "ASSISTIR ANÚNCIO");
    EXPECT_TRUE(mercado->LavarSemTaxaBotao()->Animar);
    anuncio->pronto = true;
    // An advert is ready now, so a wait still alive would have these 60 frames to open it over the
    // wrong page.
    frame(60);
    EXPECT_FALSE(anuncio->fim) << "the wait was called off";
    EXPECT_EQ(Recado(), "");

    mercado->MostrarLavagem(true);
    mercado->m_Valor->setText("200");
    // The wanted level needs its component in the scene before a level can be forced.
    SceneObject::create("Policia")->add<ZavivuvAzuv::NivelDeProcura>();
    ZavivuvAzuv::NivelDeProcura::Forcar(1);
    ASSERT_TRUE(DinheiroSujo::Perseguido());
    mercado->Atualizar();
    EXPECT_FALSE(mercado->m_Lavar->interactable());
    EXPECT_EQ(Recado(), "Despiste a polícia para liberar a lavagem.");
    // During a pursuit the tap on the advert button must be refused before any advert opens, as
    // nothing could be laundered afterwards.
    mercado->LavarSemTaxaBotao()->Botao->click();
    EXPECT_FALSE(anuncio->fim);
    EXPECT_EQ(DinheiroSujo::Centavos(), 50000);
    // Puts the forced level back to zero, since it is set through a static call and not on this
    // test's own object.
    ZavivuvAzuv::NivelDeProcura::Forcar(0);
}

// An advert that closes after the screen is gone still pays what was earned, and says so as a notice.
TEST_F(BlackMarketTest, AnAdvertRewardIsGrantedWhenTheScreenIsGone) {
    // Runs once for the T and once for the C4, whose adverts pay into different counts.
    for (const bool c4 : {false, true}) {
        Abrir();
        const int antes = c4 ? RegistroDaXJ6::Bombas() : RegistroDaXJ6::Michas();
        (c4 ? mercado->m_AnuncioBomba : mercado->m_AnuncioMicha)->click();
        EXPECT_EQ(Recado(), "Abrindo o anúncio...");
        ASSERT_TRUE(anuncio->fim);
        // The screen is destroyed with the advert still open, so the reward must not depend on the
        // screen that asked for it.
        destroyNow(mercado->object().get());
        // Emptied just before the advert closes, so the one notice counted below can only come
        // from the reward.
        avisos.clear();
        anuncio->Fechar(true);
        EXPECT_EQ(c4 ? RegistroDaXJ6::Bombas() : RegistroDaXJ6::Michas(), antes + 1);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0], c4 ? "+1 C4 pelo anúncio. Encontre um caixa eletrônico."
                                : "+1 T pelo anúncio. Procure uma moto estacionada.");
        // The destroyed screen is replaced on the mission's object, which outlived it, so the next
        // round starts with a working one.
        mercado = content::addBlackMarket(*missao->object());
    }
    Abrir();
    mercado->m_AnuncioMicha->click();
    anuncio->Fechar(false);
    EXPECT_EQ(Recado(), "Anúncio não concluído: nada ganho.");
    // The one T is from the first round of the loop; the abandoned advert added nothing.
    EXPECT_EQ(RegistroDaXJ6::Michas(), 1);

    // Closed, not gone: the news is a notice too, for the closed card's line is wiped at its next opening.
    mercado->AnuncioDoBloqueador()->click();
    mercado->Fechar();
    avisos.clear();
    anuncio->Fechar(true);
    EXPECT_EQ(KelsaBloqueador::RegistroDoBloqueador::Quantos(), 1);
    EXPECT_EQ(avisos, std::vector<std::string>{
                          "+1 bloqueador pelo anúncio. Use a pé, perto da moto roubada, longe da vista da polícia."});
}

TEST_F(BlackMarketTest, TheScreenDimsTheWholeScreenBesideAPhonesNotch) {
    // Simulates a phone that reserves 100 pixels on the left. The dimming panel must reach both
    // edges all the same, not just the part beside the notch.
    SimulatedDevice::current().facts.insets.left = 100;
    Abrir();
    frame();
    const Rect painel = mercado->m_Painel->get<UiRect>()->screenRect();
    EXPECT_NEAR(painel.x, 0, 0.5f);
    EXPECT_NEAR(painel.xMax(), Window::size().x, 0.5f);
    // The simulated device is shared, so the inset is taken off again.
    SimulatedDevice::current().facts.insets.left = 0;
}

TEST_F(BlackMarketTest, WalkingAwayClosesTheScreenOnlyBeyondItsReach) {
    Abrir();
    // The seller stands at 2, so this is 3.2 away and the next stop is 3.4 away. The reach lies
    // between the two.
    Ficar(2 - 3.2f);
    EXPECT_EQ(fechou, 0);
    EXPECT_TRUE(mercado->Aberto());
    Ficar(2 - 3.4f);
    EXPECT_EQ(fechou, 1);
    EXPECT_FALSE(mercado->Aberto());
}

// The bought ZJ6 becomes the chosen vehicle only while nothing else is rented, which the choice would hand back.
TEST_F(BlackMarketTest, TheBoughtZJ6IsChosenOnlyWhileNothingElseIsRented) {
    using KelsaVeiculos::PosseDeVeiculos;
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    ASSERT_TRUE(catalogo);
    // Any vehicle that has a price, is not secret and is not the ZJ6 will do as the other rented
    // one.
    const auto outro = std::ranges::find_if(
        catalogo->Veiculos(), [](const auto& v) { return !RegistroDaXJ6::Eh(v.Id) && v.Preco() > 0 && !v.Secreto; });
    ASSERT_NE(outro, catalogo->Veiculos().end());
    PosseDeVeiculos::Alugar(&*outro);
    // The choice is written directly, so the test can tell whether the delivery overwrote it.
    Settings::setString("KelsaVeiculos.Escolhido", outro->Id);
    EXPECT_EQ(MercadoDoMotoca::EntregarNaGaragem(), "Pegue ela na sua garagem tocando em PEGAR.") << "no garage here";
    EXPECT_EQ(Settings::getString("KelsaVeiculos.Escolhido"), outro->Id);
    EXPECT_TRUE(PosseDeVeiculos::Alugado(&*outro));

    // With the rental handed back, the same delivery is now free to make the ZJ6 the chosen
    // vehicle.
    PosseDeVeiculos::Devolver(&*outro);
    MercadoDoMotoca::EntregarNaGaragem();
    EXPECT_EQ(Settings::getString("KelsaVeiculos.Escolhido"), RegistroDaXJ6::Id);
}

// The card opens at 96 % of its fitted size and eases out to it in 0.18 s; it never grows past the screen.
TEST_F(BlackMarketTest, TheCardPopsOpenToTheSizeThatFits) {
    Abrir();
    // Read before any frame has run, so this is the scale the card opens with.
    const float inicio = mercado->m_Cartao->transform()->localScale().x;
    run(0.1);
    const float meio = mercado->m_Cartao->transform()->localScale().x;
    // 0.1 + 0.2 = 0.3 s is well past the 0.18 s of the animation, so the scale read next is the
    // final one.
    run(0.2);
    const float fim = mercado->m_Cartao->transform()->localScale().x;
    const Ref<UiRect> painel = mercado->m_Painel->get<UiRect>();
    // The tighter of width and height decides, with 1 as the ceiling. A panel of 1400 by 600 and a
    // card 760 tall give 2, 600 / 800 = 0.75 and 1, so the card would be scaled to 0.75.
    const float encaixe =
        std::min({painel->width() / 700, painel->height() / (mercado->m_Cartao->size().y + 40), 1.0f});
    EXPECT_NEAR(fim, encaixe, 1e-5f);
    EXPECT_NEAR(inicio / fim, 0.96f, 1e-4f);
    // Halfway from 0.96 to 1 is 0.98. At 0.1 of 0.18 s the card has to be beyond that but not yet
    // at its full size.
    EXPECT_GT(meio / fim, 0.96f + 0.04f * 0.5f) << "ease-out: more than half the way at half the time";
    EXPECT_LT(meio, fim);
}

// An arrest closes the card at once, however near the seller he stands.
TEST_F(BlackMarketTest, AnArrestClosesTheScreen) {
    Abrir();
    const Ref<ZavivuvAzuv::Captura> captura = SceneObject::create("Policia")->add<ZavivuvAzuv::Captura>();
    captura->PrenderAgora();
    ASSERT_TRUE(ZavivuvAzuv::Captura::Prendendo());
    frame(2);
    // The player has not moved, so only the arrest can have asked for the close, and it asks once.
    EXPECT_EQ(fechou, 1);
    EXPECT_FALSE(mercado->Aberto());
}

TEST_F(BlackMarketTest, TheStripShowsOnlyWhatIsHeldAndFollowsTheRegistry) {
    const Ref<HudDoMercado> hud = HudDoMercado::Instancia();
    ASSERT_TRUE(hud) << "made in every city";
    EXPECT_EQ(hud->Grupo()->opacity(), 0) << "nothing held, nothing shown";
    // The counts are Ts, bombs and jammers in that order. No T is held, so its icon is hidden and
    // leaves no gap.
    hud->Atualizar(0, 2, 1);
    const auto icones = hud->Icones();
    const auto contagens = hud->Contagens();
    EXPECT_FALSE(icones[0]->object()->activeSelf());
    // The bombs move up to the first place. An icon's count stands 52 to its right and the next
    // held item starts at 122, so the jammers' count is at 122 + 52 = 174.
    EXPECT_EQ(icones[1]->uiRect()->position().x, 0);
    EXPECT_EQ(contagens[1]->uiRect()->position().x, 52);
    EXPECT_EQ(icones[2]->uiRect()->position().x, 122);
    EXPECT_EQ(contagens[2]->uiRect()->position().x, 174);
    EXPECT_EQ(contagens[1]->text(), "x2");
    EXPECT_EQ(hud->Pilula()->size().x, 234);
    EXPECT_EQ(hud->Grupo()->opacity(), 1);
    // The strip must let touches through to whatever lies under it.
    EXPECT_FALSE(hud->Grupo()->touchable());
    EXPECT_TRUE(icones[1]->keepsAspect()) << "an icon drawn wider than tall is not squeezed";
    EXPECT_GT(mercado->m_Painel->getInParent<Canvas>(Inactive::Include)->sortOrder(), hud->Canvas()->sortOrder())
        << "the card, as wide as it is, hides the strip rather than the strip its title";

    RegistroDaXJ6::GanharMicha();
    EXPECT_TRUE(icones[0]->object()->activeSelf()) << "at once, through the registry's event";
    EXPECT_EQ(contagens[0]->text(), "x1");
    // The two bombs were only passed in by hand. The event makes the strip read the registry
    // again, which holds none, so their icon goes.
    EXPECT_EQ(icones[1]->object()->activeSelf(), false);

    // Given only the Ts and bombs, it shows the jammers the store holds, not the last count it was given.
    Settings::setInt("KelsaBloqueador.v1.quantos", 2);
    hud->Atualizar(1, 0);
    EXPECT_EQ(contagens[2]->text(), "x2");
    // With one T and no bombs, the jammers take the second place.
    EXPECT_EQ(icones[2]->uiRect()->position().x, 122);
}

TEST_F(BlackMarketTest, TheStripStandsBesideTheMinimapAndIgnoresLessThanHalfAPixel) {
    const Ref<HudDoMercado> hud = HudDoMercado::Instancia();
    ASSERT_TRUE(hud);
    hud->Atualizar(1, 0, 0);
    const Ref<Canvas> canvas = ui::overlay("Minimapa de teste", 10, CanvasScaling::blend({1920, 1080}, 1));
    const Ref<UiRect> minimapa = ui::node(canvas.get(), "Minimap Panel",
                                          Placement::at(anchor::kTopLeft, anchor::kTopLeft, {20, -20}, {400, 220}));
    frame(1);
    // Docks the strip to the minimap, which must move it away from its default place.
    hud->EncostarEm(minimapa, nullptr);
    ASSERT_TRUE(hud->Encostado());
    const Vec2 encostada = hud->Pilula()->position();
    EXPECT_NE(encostada, HudDoMercado::LugarDeFabrica());
    // Gives the strip time to notice a change, then runs its late update by hand so that the
    // position read next is current.
    const auto seguir = [&] {
        frame(1);
        run(0.6);
        hud->onLateUpdate();
    };
    // Only 0.2 away from where the strip docked, which must not make it twitch.
    minimapa->setPosition({20.2f, -20});
    seguir();
    EXPECT_EQ(hud->Pilula()->position(), encostada) << "less than half a pixel";
    // Now 40 from the start, so the strip has to follow by a clear margin.
    minimapa->setPosition({60, -20});
    seguir();
    EXPECT_GT(hud->Pilula()->position().x, encostada.x + 20);
    // With the minimap hidden there is nothing to stand beside, and the strip returns to its
    // default place.
    minimapa->object()->setActive(false);
    seguir();
    EXPECT_FALSE(hud->Encostado());
    EXPECT_EQ(hud->Pilula()->position(), HudDoMercado::LugarDeFabrica());
}

} // namespace
