/*
 * Checks the drone's on-screen display: how it formats numbers, where it puts compass letters and
 * key marks, how it fits narrow windows and what a new showing resets. The fixture creates the
 * display in an empty city and shows it with no flight running, so the readings come from the
 * arguments passed through Atualizar. The tests then read labels, bars and positions back from the
 * display. Language and window size outlive it, so the tests that change them put them back.
 */
#include "game/crime/TelaDoDrone.h"

#include "engine/platform/Window.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiRect.h"
#include "game/boot/language/Idioma.h"
#include "game/crime/RegistroDoDrone.h"
#include "support/GameTest.h"

namespace {

using KelsaDrone::RegistroDoDrone;
using KelsaDrone::TelaDoDrone;

TEST(DroneScreenTexts, TimesDistancesAndBars) {
    // Minutes run on past the hour, so 3725 s is 62 min 5 s, and part seconds are cut off: 59.9
    // stays 00:59.
    for (const auto& [segundos, texto] : {std::pair{3725.0f, "REC 62:05"}, {59.9f, "REC 00:59"}, {0.0f, "REC 00:00"}})
        EXPECT_EQ(TelaDoDrone::TextoDoTempo(segundos), texto);
    // Whole metres round a half to the even number: 2.5 gives 2, 3.5 gives 4. The unit is picked
    // before rounding, so 999.6 reads 1000 m and not 1.0 km.
    for (const auto& [metros, texto] :
         {std::pair{1500.0f, "1.5 km"}, {999.6f, "1000 m"}, {2.5f, "2 m"}, {3.5f, "4 m"}, {999.4f, "999 m"}})
        EXPECT_EQ(TelaDoDrone::TextoDaDistancia(metros), texto) << metros;
    // The signal times five, rounded up: 0.21 * 5 = 1.05 lights two bars, and 0.15 * 5 = 0.75
    // still lights one.
    for (const auto& [sinal, barras] : {std::pair{0.2f, 1}, {0.21f, 2}, {0.0f, 0}, {1.0f, 5}, {0.15f, 1}})
        EXPECT_EQ(TelaDoDrone::BarrasAcesas(sinal), barras) << sinal;
}

class DroneScreenTest : public GameTest {
protected:
    void SetUp() override {
        startInEmptyCity();
        tela = TelaDoDrone::Criar();
        ASSERT_TRUE(tela);
        tela->Mostrar(true);
    }

    void Atualizar(float rumo, float sinal = 1) {
        tela->Atualizar(&chaves, &pegas, nullptr, 61.5f, 12.25f, 2.5f, 46.8f, sinal, rumo, {});
    }

    bool Ligado(const SceneEntity* e) const { return e->object()->activeSelf(); }
    float X(const SceneEntity* e) const { return e->get<UiRect>()->position().x; }

    Ref<TelaDoDrone> tela;
    std::vector<Vec3> chaves{{0, 0, 100}, {0, 0, -100}, {100, 0, 0}, {0, 0, 50}, {-100, 0, 0}};
    std::vector<bool> pegas{false, false, false, true, false};
};

TEST_F(DroneScreenTest, TheDisplayReadsTheFlightAndPlacesTheCompass) {
    RegistroDoDrone::Pegar(3);
    Atualizar(90);
    EXPECT_EQ(tela->Rec()->text(), "REC 01:01");
    // 12.25 is exact in binary, so its half goes to the even digit and gives 12.2.
    EXPECT_EQ(tela->Telemetria()->text(), "ALT 12.2 m   DIST 2 m   VEL 47 km/h");
    EXPECT_EQ(tela->Chaves()->text(), "CHAVES 1 / 5");

    // Heading east: "L" sits in the middle and "N", 90 degrees off, is hidden.
    EXPECT_TRUE(Ligado(tela->Letras()[2].get()));
    EXPECT_FLOAT_EQ(X(tela->Letras()[2].get()), 0);
    EXPECT_FALSE(Ligado(tela->Letras()[0].get()));
    // The key east lies ahead; the one west, behind, is pinned at the edge; a taken key has no mark.
    EXPECT_FLOAT_EQ(X(tela->Marcas()[2].get()), 0);
    EXPECT_TRUE(Ligado(tela->Marcas()[4].get()));
    // West is 180 degrees off, so the mark may land on either side; it is held at 57 degrees on a
    // strip where 120 degrees span 560 units, which is 266 from the middle.
    EXPECT_NEAR(std::abs(X(tela->Marcas()[4].get())), 57.0f / 120 * 560, 0.01f);
    EXPECT_FALSE(Ligado(tela->Marcas()[3].get()));
    // Without a camera no key marker shows.
    for (const Ref<UiRect>& alvo : tela->Alvos()) EXPECT_FALSE(Ligado(alvo.get()));

    // One red bar at the edge of the signal.
    Atualizar(90, 0.2f);
    EXPECT_EQ(tela->Barra(0)->color(), TelaDoDrone::Vermelho);
    EXPECT_EQ(tela->Barra(1)->color().a, 0.22f);
}

TEST_F(DroneScreenTest, TheCompassNamesItsDirectionsInTheLanguageShown) {
    using KelsaIdioma::Idioma;
    using KelsaIdioma::Lingua;
    const auto letras = [&] {
        std::string todas;
        for (const Ref<Label>& letra : tela->Letras()) todas += letra->shownText() + " ";
        return todas;
    };
    EXPECT_EQ(letras(), "N NE L SE S SO O NO ");
    Idioma::Mudar(Lingua::Espanhol);
    EXPECT_EQ(letras(), "N NE E SE S SO O NO ");
    Idioma::Mudar(Lingua::Ingles);
    EXPECT_EQ(letras(), "N NE E SE S SW W NW ");
    Idioma::Mudar(Lingua::Portugues);
}

TEST_F(DroneScreenTest, OnANarrowScreenTheCompassShrinksClearOfTheSignalGauge) {
    const Vec2 antes = Window::size();
    const auto caixa = [&](std::string_view nome) {
        return tela->transform()->findDeep(nome)->object()->get<UiRect>()->screenRect();
    };
    const Ref<Transform> bussola = tela->transform()->findDeep("Bussola");
    for (const Vec2i t : {Vec2i{2200, 1080}, Vec2i{1920, 1080}, Vec2i{1440, 1080}, Vec2i{1280, 1024}}) {
        Window::setSize(t.x, t.y);
        // Shown afresh at each size, as for a new flight, and updated before anything is measured.
        tela->Mostrar(false);
        tela->Mostrar(true);
        Atualizar(90);
        EXPECT_FALSE(caixa("Fundo").overlaps(caixa("Rotulo sinal"))) << t.x << "x" << t.y;
        // Only the two widest sizes must keep full scale; at 1440 and 1280 across the compass may
        // shrink, as long as it clears the gauge and stays centred.
        if (t.x >= 1920) {
            EXPECT_EQ(bussola->localScale().x, 1) << "room enough: as laid out";
        }
        EXPECT_NEAR(caixa("Bussola").center().x, t.x / 2.0f, 0.5f) << "still centred";
    }
    Window::setSize(int(antes.x), int(antes.y));
}

TEST_F(DroneScreenTest, TheLandingButtonAndTheLostSignalView) {
    tela->Pousando(true);
    EXPECT_TRUE(tela->EstaPousando());
    tela->SinalPerdido(true);
    EXPECT_TRUE(Ligado(tela->Perdido().get()));
    // Shown again for the next flight, it starts over: no static, no message, the landing state.
    tela->Avisar("DRONE NO AR", 1.6f);
    tela->Mostrar(true);
    EXPECT_FALSE(tela->EstaPousando());
    EXPECT_FALSE(Ligado(tela->Perdido().get()));
    EXPECT_EQ(tela->AvisoAtual()->text(), "");
    // With no flight it hides itself.
    frame();
    // The fixture starts no flight, so one frame is enough for the display to switch its object
    // off.
    EXPECT_FALSE(tela->object()->activeSelf());
}

} // namespace
