/*
 * Opens the road block's card, gives it content and reads back the sizes, places and texts of its
 * pieces. The scene tests call Abrir first and then Mostrar or Consultar, and a later Mostrar
 * replaces the buttons and seal of the one before. Whether a card is open is a static answer,
 * shared outside the object, so it has to be right even after the object is gone. The masks are
 * checked without a scene, as plain functions of a pixel.
 */
#include "game/police/blitz/PainelDaBlitz.h"

#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiRect.h"
#include "support/GameTest.h"

namespace {

using KelsaBlitz::PainelDaBlitz;
using Botao = PainelDaBlitz::Botao;

/// The card alone on an object of an empty city.
class PainelDaBlitzTest : public GameTest {
protected:
    PainelDaBlitzTest() {
        startInEmptyCity();
        painel = SceneObject::create("Sistema de Blitz")->add<PainelDaBlitz>();
    }

    // Gives null when the card has no child of that name, but still finds one that is switched
    // off. With two answers "Botao 3" is there and inactive, while "Botao 4" does not exist at
    // all.
    Ref<UiRect> Peca(std::string_view nome) const {
        const Ref<Transform> achado = painel->transform()->findDeep(nome);
        return achado ? achado->object()->get<UiRect>() : nullptr;
    }

    Ref<PainelDaBlitz> painel;
};

TEST_F(PainelDaBlitzTest, ButtonsTakeTheirLabelsWidthWithinLimitsSideBySideAndCentred) {
    painel->Abrir("Av. Beira-Mar");
    int clicados = 0;
    // Two short labels both end on the lower limit of 440. With a gap of 28 that makes 440 + 28 +
    // 440 = 908 across, so the centres lie 220 + 14 = 234 on either side of the middle.
    painel->Mostrar(
        "Fala", {}, PainelDaBlitz::Verde,
        {Botao("OK", PainelDaBlitz::Verde, [&] { ++clicados; }), Botao("NÃO", PainelDaBlitz::Vermelho, {})});
    frame();
    const Ref<UiRect> a = Peca("Botao 1"), b = Peca("Botao 2");
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->size().x, 440);
    EXPECT_FLOAT_EQ(b->size().x, 440);
    EXPECT_FLOAT_EQ(a->position().x, -234) << "908 across, centred";
    EXPECT_FLOAT_EQ(b->position().x, 234);
    EXPECT_FALSE(Peca("Botao 3")->object()->activeSelf());
    EXPECT_TRUE(painel->Tocar("OK"));
    EXPECT_EQ(clicados, 1);
    painel->Tocar("NÃO");
    EXPECT_EQ(clicados, 1) << "a button without an action does nothing";
    EXPECT_TRUE(PainelDaBlitz::Aberto()) << "the card never closes itself";

    // With three buttons the lower limit falls from 440 to 360, and the long label is held at 520
    // instead of widening its button to fit.
    painel->Mostrar("Fala", {}, PainelDaBlitz::Verde,
                    {Botao("A", PainelDaBlitz::Verde, {}), Botao("B", PainelDaBlitz::Verde, {}),
                     Botao("UM RÓTULO BEM COMPRIDO DEMAIS PARA CABER", PainelDaBlitz::Verde, {}),
                     Botao("QUARTO", PainelDaBlitz::Verde, {})});
    frame();
    EXPECT_EQ(painel->Rotulos().size(), 3u) << "a fourth answer is dropped";
    EXPECT_FLOAT_EQ(Peca("Botao 1")->size().x, 360);
    EXPECT_FLOAT_EQ(Peca("Botao 3")->size().x, 520);
    EXPECT_FALSE(Peca("Botao 4"));
}

TEST_F(PainelDaBlitzTest, TheSealFitsItsTextUpToAThousandAndAnEmptyOneHides) {
    painel->Abrir("Rua Leste");
    painel->Mostrar("Fala", "MULTA PAGA", PainelDaBlitz::Laranja, {});
    EXPECT_EQ(painel->Selo(), "MULTA PAGA");
    EXPECT_GE(Peca("Selo")->size().x, 280);
    painel->Mostrar("Fala", std::string(120, 'W'), PainelDaBlitz::Laranja, {});
    EXPECT_FLOAT_EQ(Peca("Selo")->size().x, 1000);
    painel->Mostrar("Fala", {}, PainelDaBlitz::Laranja, {});
    EXPECT_FALSE(Peca("Selo")->object()->activeSelf());
    EXPECT_EQ(painel->Selo(), "");
}

TEST_F(PainelDaBlitzTest, TheStolenBikesCardKeepsItsSpeechSealBalanceAndButtonsApartOnEveryScreen) {
    // One axis with the gap is enough: pieces side by side may share their heights, and stacked
    // pieces their widths.
    const auto afastados = [](const Rect& a, const Rect& b, float folga) {
        return a.xMax() + folga <= b.x || b.xMax() + folga <= a.x || a.yMax() + folga <= b.y || b.yMax() + folga <= a.y;
    };
    const auto conferir = [&] {
        painel->Abrir("Rodovia Litorânea");
        painel->Mostrar("Esta moto consta como roubada e está sem documento. Ela será apreendida sua CNH será suspensa "
                        "e haverá multa de R$ 3.000,00. Para ter outra, será preciso fazer uma nova missão.",
                        "MOTO ROUBADA  •  APREENSÃO / SUSPENSÃO DA CNH", PainelDaBlitz::Laranja,
                        {Botao("ACOMPANHAR O POLICIAL", PainelDaBlitz::AzulDaPolicia, {}),
                         Botao("FUGIR", PainelDaBlitz::Vermelho, {})});
        // The card is still sliding in when it opens, so its rectangles are measured only after
        // thirty frames.
        frame(30);
        const Rect cartao = Peca("Cartao")->screenRect();
        // The gap is 12 in the card's own units, scaled to the screen by its drawn width over its
        // nominal one. On a card drawn at half size the pieces need 6 px.
        const float folga = 12 * cartao.width / PainelDaBlitz::k_LarguraDoCartao;
        const std::vector<std::string_view> pecas{"Fala", "Selo", "Saldo", "Botao 1", "Botao 2"};
        for (size_t i = 0; i < pecas.size(); ++i) {
            const Rect a = Peca(pecas[i])->screenRect();
            EXPECT_TRUE(a.x >= cartao.x && a.xMax() <= cartao.xMax() && a.y >= cartao.y && a.yMax() <= cartao.yMax())
                << pecas[i] << " within the card";
            for (size_t j = i + 1; j < pecas.size(); ++j)
                EXPECT_TRUE(afastados(a, Peca(pecas[j])->screenRect(), folga)) << pecas[i] << " and " << pecas[j];
        }
        EXPECT_GE(cartao.y, 0);
        painel->Fechar();
    };
    for (const Vec2 tela : {Vec2{2200, 1080}, Vec2{1440, 1080}}) {
        SCOPED_TRACE(tela.x);
        Window::setSize(int(tela.x), int(tela.y));
        conferir();
    }
    SCOPED_TRACE("phone");
    SimulatedDevice::install(PlatformKind::Android);
    conferir();
}

TEST_F(PainelDaBlitzTest, TheCheckingDotsCountUpAndTheCardSlidesInWithTheClockStopped) {
    painel->Abrir("Av. Beira-Mar");
    EXPECT_TRUE(PainelDaBlitz::Aberto());
    // Scaled time now stands still, so the dots and the slide must both run on the unscaled clock.
    // On game time the loop would see a single text and the card would never come to rest.
    Time::setScale(0);
    painel->Consultar("Um momento");
    std::vector<std::string> vistos;
    for (int i = 0; i < 5 * 20; ++i) {
        frame();
        // A text is kept only when it differs from the last one kept, so the list shows the order
        // of the texts and not how long each lasted.
        if (vistos.empty() || vistos.back() != painel->Fala()) vistos.push_back(painel->Fala());
    }
    const std::vector<std::string> esperados{"Um momento.", "Um momento..", "Um momento...", "Um momento",
                                             "Um momento."};
    ASSERT_GE(vistos.size(), esperados.size());
    EXPECT_EQ(std::vector(vistos.begin(), vistos.begin() + 5), esperados);
    EXPECT_TRUE(painel->Rotulos().empty());
    EXPECT_FLOAT_EQ(Peca("Cartao")->position().y, PainelDaBlitz::k_MargemDeBaixo) << "at rest after 0.24 s";
    Time::setScale(1);

    // Destroyed without Fechar, so the destruction itself has to clear the static state.
    destroyNow(painel.get());
    EXPECT_FALSE(PainelDaBlitz::Aberto()) << "an open card destroyed frees the HUD";
}

TEST(PainelDaBlitzMascaras, TheDiscAndTheRoundedCornersAreSoftOnlyAtTheirEdge) {
    EXPECT_FLOAT_EQ(PainelDaBlitz::AlfaDoCirculo(128, 64, 64), 1);
    EXPECT_FLOAT_EQ(PainelDaBlitz::AlfaDoCirculo(128, 0, 0), 0);
    // Side and corner radius come first here, then the pixel. (22, 22) is the corner's own centre
    // and solid; (0, 0) lies about 31 px from it, beyond the radius of 22.
    EXPECT_FLOAT_EQ(PainelDaBlitz::AlfaDoArredondado(96, 22, 0, 0), 0);
    EXPECT_FLOAT_EQ(PainelDaBlitz::AlfaDoArredondado(96, 22, 48, 0), 1) << "the straight edges are solid";
    EXPECT_FLOAT_EQ(PainelDaBlitz::AlfaDoArredondado(96, 22, 95, 95), 0);
    EXPECT_FLOAT_EQ(PainelDaBlitz::AlfaDoArredondado(96, 22, 22, 22), 1);
}

} // namespace
