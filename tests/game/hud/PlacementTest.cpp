/*
 * Checks where the HUD puts its pieces: offsets from an anchor turned into screen points and back,
 * boxes held inside the safe area, and the default places of the art. Each test sets the window
 * size before asking, since the results depend on the current window. Screen points start at the
 * bottom left, so y grows upwards.
 */
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/hud/CatalogoDoHud.h"
#include "game/hud/HudNq2.h"
#include "support/GameTest.h"

using namespace KelsaHud;

namespace {

class Placement : public GameTest {
protected:
    static bool Perto(Vec2 a, Vec2 b, float tolerancia = 0.01f) { return distance(a, b) <= tolerancia; }

    static AjusteDoElemento Em(Ancora canto, float dx, float dy) {
        AjusteDoElemento a{.Id = "pe.andar", .TemPosicao = true, .Canto = canto, .Dx = dx, .Dy = dy};
        return a;
    }
};

TEST_F(Placement, StoredCornersAndOffsetsKeepTheirPlaceAcrossScreens) {
    Window::setSize(1280, 720);
    EXPECT_NEAR(AplicadorDoHud::Unidade(), 0.6667f, 1e-4f);
    // The unit is 0.6667 here. From a corner, offsets point inwards: 100 and 50 become 66.667 left
    // and 33.333 up. From the top middle, -30 goes 20 left and 15 goes 10 down.
    EXPECT_TRUE(Perto(AplicadorDoHud::CentroDoAjuste(Em(Ancora::DirBaixo, 100, 50)), {1280 - 66.667f, 33.333f}));
    EXPECT_TRUE(Perto(AplicadorDoHud::CentroDoAjuste(Em(Ancora::MeioCima, -30, 15)), {620, 710}));

    // The middle itself goes to the top right quadrant.
    AjusteDoElemento meio = Em(Ancora::EsqBaixo, 0, 0);
    // GuardarCentro replaces the anchor as well as the offsets, which are divided by the unit: 640
    // / 0.6667 = 960.
    AplicadorDoHud::GuardarCentro(meio, {640, 360});
    EXPECT_EQ(meio.Canto, Ancora::DirCima);
    EXPECT_NEAR(meio.Dx, 960, 0.01f);
    EXPECT_NEAR(meio.Dy, 540, 0.01f);

    AjusteDoElemento a = Em(Ancora::EsqBaixo, 0, 0);
    AplicadorDoHud::GuardarCentro(a, {200, 600});
    EXPECT_EQ(a.Canto, Ancora::EsqCima);
    EXPECT_TRUE(Perto(AplicadorDoHud::CentroDoAjuste(a), {200, 600}));
    // The stored offsets are 300 and 180; at a unit of 1 they give x = 300 and y = 1080 - 180 =
    // 900.
    Window::setSize(1920, 1080);
    EXPECT_TRUE(Perto(AplicadorDoHud::CentroDoAjuste(a), {300, 900}));
}

TEST_F(Placement, BoxesStayInsideTheSafeArea) {
    Window::setSize(2400, 1080);
    SimulatedDevice::current().facts.insets.left = 100;
    const Rect area = Device::current().safeArea();
    ASSERT_EQ(area.x, 100);
    EXPECT_TRUE(Perto(AplicadorDoHud::Prender({-500, 540}, {200, 100}), {200, 540}));
    // A box wider than the area cannot fit, so it is centred across; its top still stops at 1080,
    // which puts its centre at 1030.
    EXPECT_TRUE(Perto(AplicadorDoHud::Prender({0, 2000}, {3000, 100}), {area.center().x, 1030}));
    EXPECT_TRUE(Perto(AplicadorDoHud::CantoDaTela(Ancora::EsqCima), {100, 1080}));

    // Boxes that merely touch give a width of zero at the shared edge, not a negative one.
    const Rect tocando = AplicadorDoHud::Recortar({0, 0, 10, 10}, {10, 0, 10, 10});
    EXPECT_EQ(tocando.width, 0);
    EXPECT_EQ(tocando.x, 10);
    SimulatedDevice::current().facts.insets.left = 0;
}

TEST_F(Placement, TheArtsDefaultsShrinkOnNarrowScreensAndFitTheirBoxes) {
    struct Caso {
        int largura;
        float encolher;
    };
    // The factor is the width over 2200, held between 0.5 and 1: a width of 800 would give 0.36
    // and gets 0.5.
    for (const Caso caso : {Caso{1600, 1600.0f / 2200}, Caso{2400, 1}, Caso{800, 0.5f}}) {
        Window::setSize(caso.largura, 1080);
        SCOPED_TRACE(caso.largura);
        EXPECT_NEAR(HudNq2::Encolher(), caso.encolher, 1e-4f);
        const auto acelerar = HudNq2::Padrao(*CatalogoDoHud::Achar("vei.acelerar"), ContextoDoHud::Moto, {});
        ASSERT_TRUE(acelerar);
        EXPECT_EQ(acelerar->Canto, Ancora::DirBaixo);
        EXPECT_NEAR(acelerar->Dx, 266 * caso.encolher, 0.01f);
        EXPECT_NEAR(acelerar->Dy, 188.5f * caso.encolher, 0.01f);
        EXPECT_NEAR(acelerar->Escala, caso.encolher, 1e-4f);
    }

    Window::setSize(2200, 1080);
    const ElementoDoCatalogo& derrapar = *CatalogoDoHud::Achar("vei.derrapar");
    // No place on foot: it keeps its first, the bike's.
    const auto aPe = HudNq2::Padrao(derrapar, ContextoDoHud::APe, {});
    ASSERT_TRUE(aPe);
    EXPECT_NEAR(aPe->Dx, 2200 - 1591, 0.01f);
    const auto alemDoCarro = HudNq2::Padrao(derrapar, ContextoDoHud(7), {});
    ASSERT_TRUE(alemDoCarro);
    EXPECT_NEAR(alemDoCarro->Dx, 2200 - 1614, 0.01f);
    EXPECT_NEAR(HudNq2::Padrao(*CatalogoDoHud::Achar("tarja"), ContextoDoHud(-1), {})->Dx, 0, 0.01f);

    // The banner fits its box: wider on foot.
    const ElementoDoCatalogo& tarja = *CatalogoDoHud::Achar("tarja");
    const auto tarjaAPe = HudNq2::Padrao(tarja, ContextoDoHud::APe, {2188, 96});
    const auto naMoto = HudNq2::Padrao(tarja, ContextoDoHud::Moto, {2188, 96});
    ASSERT_TRUE(tarjaAPe && naMoto);
    EXPECT_EQ(tarjaAPe->Canto, Ancora::MeioBaixo);
    EXPECT_NEAR(tarjaAPe->Escala, 0.5f, 1e-4f);
    // The banner, 2188 wide, is scaled to 872 on the bike and to 1094 on foot.
    EXPECT_NEAR(naMoto->Escala, 872.0f / 2188, 1e-4f);
    EXPECT_NEAR(naMoto->Dx, 44.5f, 0.01f);
    EXPECT_NEAR(naMoto->Dy, 230, 0.01f);
}

} // namespace
