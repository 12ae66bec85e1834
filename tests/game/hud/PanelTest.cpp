/*
 * Checks the bike's instrument panel: the stored odometer, the ignition cycle, the glass over a
 * dark display, the display chosen from a bike's name and the readings attached to a bike. Tests
 * that need a bike start an empty city first, park a clone of a template in it, and then call the
 * panel classes directly. The odometer test also goes through the settings and a restart, because
 * the running total is ahead of the stored one between saves.
 */
#include "content/bikes/BikeTemplates.h"
#include "engine/platform/Settings.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/hud/panels/CicloDeIgnicao.h"
#include "game/hud/panels/PainelDaMoto.h"
#include "game/hud/panels/TelaDaMt.h"
#include "game/hud/panels/TelaDaVevir.h"
#include "game/world/weather/SistemaClimatico.h"
#include "support/GameTest.h"

using namespace KelsaPainel;

namespace {

class Panels : public GameTest {
protected:
    static Ref<Moto> parkBike(std::string_view id) {
        return clone(Resources::loadTemplate(content::bikeTemplatePath(id)), Vec3(), Quat())->get<Moto>();
    }
};

TEST_F(Panels, TheOdometerCountsSmallStepsOnALongTotal) {
    // A frame at walking pace is far below a float's resolution at twenty thousand kilometres.
    Settings::setFloat("KelsaPainel.km", 20000);
    restartGame();
    startInEmptyCity();
    constexpr float dt = 1.0f / 64;
    // 36 km/h is 10 m/s, so a step adds about 0.16 m and 29 s add 0.29 km. Floats near 20,000 lie
    // about 2 m apart, so a float total would not move at all.
    for (int i = 0; i < 64 * 29; ++i) PainelDaMoto::Hodometro::Somar(36, dt);
    EXPECT_NEAR(PainelDaMoto::Hodometro::Km(), 20000.29, 1e-4);
    EXPECT_EQ(Settings::getFloat("KelsaPainel.km"), 20000) << "written only every 30 s of riding";

    for (int i = 0; i < 64; ++i) PainelDaMoto::Hodometro::Somar(36, dt);
    // An hour at 0.5 km/h would add half a kilometre, yet the total stays at 20,000.3: such a
    // crawl is not counted.
    PainelDaMoto::Hodometro::Somar(0.5f, 3600);
    EXPECT_NEAR(Settings::getFloat("KelsaPainel.km"), 20000.3f, 0.002f);
    restartGame();
    EXPECT_NEAR(PainelDaMoto::Hodometro::Km(), 20000.3, 0.002);
}

TEST_F(Panels, TheIgnitionCycleEndsWithItsBike) {
    startInEmptyCity();
    CicloDeIgnicao ciclo;
    const Ref<Moto> tiger = parkBike("Tiger");
    // True marks the first sight of a bike; asking again about the same one gives false.
    EXPECT_TRUE(ciclo.Acompanhar(tiger));
    EXPECT_TRUE(ciclo.Teste());
    EXPECT_FALSE(ciclo.Acompanhar(tiger));

    destroyNow(tiger->object());
    // Following no bike clears the bike, the sound and the ignition time, so the next bike gets
    // its own test.
    EXPECT_FALSE(ciclo.Acompanhar(nullptr));
    EXPECT_FALSE(ciclo.DaMoto);
    EXPECT_FALSE(ciclo.Som);
    EXPECT_EQ(ciclo.IgnicaoEm, k_Nunca);
    EXPECT_FALSE(ciclo.Teste());

    // The next one begins afresh.
    run(2);
    EXPECT_TRUE(ciclo.Acompanhar(parkBike("Tiger")));
    EXPECT_TRUE(ciclo.Teste());
}

// With the engine off the screen is dark, but under a glass that throws back the daylight, so that it never reads as a
// black hole; the glass lies over every part of the display, takes no touches, and fades at night.
TEST_F(Panels, ADisplayThatIsOffLiesUnderAGlassThatFadesAtNight) {
    startInEmptyCity();
    const Ref<Moto> vevir = parkBike("Vevir");
    TelaDaVevir tela(vevir, Lugar{vevir->transform(), {}, {0.1338f, 0.055f}});
    // Each call refreshes the display before looking. The last child is drawn over its siblings,
    // so a glass anywhere else gives null and fails the test.
    const auto vidro = [&] {
        tela.Atualizar(vevir, nullptr);
        const Ref<Transform> raiz = Find::byName("Painel da Vevir (primeira pessoa)")->transform();
        const Ref<Transform> ultimo = raiz->child(raiz->childCount() - 1);
        return ultimo->name() == "Vidro" ? ultimo->get<VidroDoPainel>() : nullptr;
    };
    KelsaClima::SistemaClimatico::FixarHora(12);
    ASSERT_TRUE(vidro());
    EXPECT_FALSE(vidro()->touchable());
    // The place is 0.1338 wide and the panel counts 1,000 units to one of those: 133.8.
    EXPECT_NEAR(vidro()->get<UiRect>()->width(), 133.8f, 0.1f);
    const float deDia = vidro()->Forca();
    KelsaClima::SistemaClimatico::FixarHora(23);
    run(1);
    EXPECT_GT(deDia, 0.9f);
    EXPECT_LT(vidro()->Forca(), deDia / 2);
    tela.Apagar();
}

TEST_F(Panels, TheNameOfTheBikeChoosesItsDisplay) {
    using Desenho = PainelDaMoto::Desenho;
    // Case does not matter and extra text around the match is allowed, but the match itself must
    // be whole: AfricaTwin is found, Africa Twin is not, and s1000 alone is too short.
    const std::pair<const char*, std::optional<Desenho>> casos[] = {
        {"Moto XRE vevir", Desenho::Xre}, {"ZJ6 600", Desenho::Zj6},  {"xj6(Clone)", Desenho::Zj6},
        {"S1000RR", Desenho::Race},       {"s1000", std::nullopt},    {"AfricaTwin", Desenho::Africa},
        {"Africa Twin", std::nullopt},    {"MT07 azul", Desenho::Mt}, {"", std::nullopt},
    };
    for (const auto& [nome, desenho] : casos) {
        const PainelDaMoto::Encaixe* encaixe = PainelDaMoto::EncaixeDe(nome);
        EXPECT_EQ(encaixe ? std::optional(encaixe->Planta) : std::nullopt, desenho) << nome;
    }
    EXPECT_GT(PainelDaMoto::EncaixeDe("africatwin")->Lcd.Face.x, 0);
    EXPECT_EQ(PainelDaMoto::EncaixeDe("tiger")->Lcd.Face, Vec2());
}

TEST_F(Panels, TheReadingsABikeBringsForItsDisplayTravelWithItsCopies) {
    startInEmptyCity();
    const Ref<Moto> mt = parkBike("MT07");
    const Ref<DadosDoPainelMt> readings = mt->object()->add<DadosDoPainelMt>();
    EXPECT_TRUE(std::isnan(readings->Combustivel) && std::isnan(readings->Temperatura)) << "sensors it lacks";
    readings->Combustivel = 0.4f;
    readings->GiroDaTroca = 8000;
    const Ref<DadosDoPainelMt> copied = clone(mt->object().get())->get<DadosDoPainelMt>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->Combustivel, 0.4f);
    EXPECT_EQ(copied->GiroDaTroca, 8000);
    // NaN compares unequal even to itself, so only isnan can show that the copy kept it.
    EXPECT_TRUE(std::isnan(copied->Temperatura));
}

} // namespace
