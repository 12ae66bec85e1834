#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/world/weather/PocasDeChuvaMobile.h"
#include "game/world/weather/SistemaClimatico.h"
#include "support/GameTest.h"

using namespace KelsaClima;

namespace {

class WeatherTest : public GameTest {
protected:
    WeatherTest() {
        startInEmptyCity([] {
            const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
            sun->type = LightType::Directional;
            sun->intensity = 0.9f;
            SceneObject::create("Chao")->add<BoxCollider>()->setSize({400, 1, 400});
            const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
            camera->object()->setTag(Camera::kMainTag);
            camera->transform()->setPosition({0, 2, 0});
        });
    }

    static SistemaClimatico& weather() { return *SistemaClimatico::Instancia(); }
};

TEST_F(WeatherTest, EachHourAndWeatherHasItsLightAndTheSceneGetsItsOwnBack) {
    const struct {
        TipoDeClima kind;
        float hour, sun, shadow, fog, night;
    } looks[] = {{TipoDeClima::Limpo, 12, 1.6f, 1, 0.00035f, 0},
                 {TipoDeClima::Limpo, 0, 0.12f, 0.28f, 0.0004725f, 1},
                 {TipoDeClima::ChuvaForte, 12, 0.37f, 0.34f, 0.006f, 0}};
    for (const auto& look : looks) {
        weather().DefinirClima(look.kind);
        weather().DefinirHora(look.hour);
        weather().ConcluirTransicao();
        EXPECT_NEAR(SistemaClimatico::LuzPrincipal()->intensity, look.sun, 1e-4f);
        EXPECT_NEAR(SistemaClimatico::LuzPrincipal()->shadowStrength, look.shadow, 1e-4f);
        EXPECT_NEAR(Environment::current().fog.density, look.fog, 1e-7f);
        EXPECT_EQ(SistemaClimatico::FatorDeNoite(), look.night);
        // The sky draws its sun where the light now comes from, not where it came from before the jump.
        ASSERT_TRUE(Environment::current().sky);
        const Vec4 sky = Environment::current().sky->vector("_DirecaoSol");
        EXPECT_NEAR(dot(Vec3(sky.x, sky.y, sky.z), -SistemaClimatico::LuzPrincipal()->transform()->forward()), 1,
                    1e-4f);
    }
    weather().DefinirClima(TipoDeClima::NubladoOriginal);
    EXPECT_EQ(SistemaClimatico::LuzPrincipal()->intensity, 0.9f);
    EXPECT_FALSE(Environment::current().sky);
    EXPECT_EQ(SistemaClimatico::ExposicaoDoPos(), 0);
}

TEST_F(WeatherTest, PinsHoldAgainstLaterChanges) {
    SistemaClimatico::FixarHora(25);
    SistemaClimatico::FixarClima(TipoDeClima::Limpo);
    weather().DefinirHora(15);
    weather().DefinirClima(TipoDeClima::ChuvaForte);
    run(1);
    EXPECT_EQ(SistemaClimatico::HoraAtual(), 1);
    EXPECT_FALSE(SistemaClimatico::EstaChovendo());
}

TEST_F(WeatherTest, AStormStrikesSoonAndLeavesPuddlesThatDry) {
    const auto bolt = Find::byName("Raio visual mobile")->get<LineRenderer>();
    weather().DefinirClima(TipoDeClima::ChuvaForte);
    EXPECT_FALSE(runUntil([&] { return bolt->enabled(); }, 2.9));
    EXPECT_TRUE(runUntil([&] { return bolt->enabled(); }, 5.2));
    run(12);
    const auto& puddles = Find::first<PocasDeChuvaMobile>()->Pocas();
    ASSERT_FALSE(puddles.empty());
    const PocasDeChuvaMobile::Poca puddle = puddles.front();
    const Vec3 axis = Vec3(puddle.Cosseno, 0, puddle.Seno) * puddle.RaioX;
    EXPECT_TRUE(PocasDeChuvaMobile::EmPoca(puddle.Centro + axis * 0.84f));
    EXPECT_FALSE(PocasDeChuvaMobile::EmPoca(puddle.Centro + axis * 0.86f));
    // The town's ground is as wet as the puddles, and darkens and shines with them.
    const auto groundWetness = [] { return Shader::globals().floatValue("_ChaoMolhado"); };
    EXPECT_GT(groundWetness(), 0.9f);

    weather().DefinirClima(TipoDeClima::Limpo);
    run(60);
    EXPECT_TRUE(PocasDeChuvaMobile::EmPoca(puddle.Centro));
    run(10);
    EXPECT_FALSE(PocasDeChuvaMobile::EmPoca(puddle.Centro));
    EXPECT_LT(groundWetness(), 0.22f);
    EXPECT_GT(groundWetness(), 0.0f);
    Find::first<PocasDeChuvaMobile>()->object()->setActive(false);
    EXPECT_EQ(groundWetness(), 0.0f);
}

} // namespace
