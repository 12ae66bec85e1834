#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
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

    /// A police bike standing 8 m before the camera, which looks along z, on a road soaked by heavy rain.
    Ref<ZavivuvAzuv::MotoDaPolicia> bikeOnAWetRoad() {
        weather().DefinirClima(TipoDeClima::ChuvaForte);
        if (!runUntil([] { return PocasDeChuvaMobile::Molhado() > 0.9f; }, 30)) return nullptr;
        const Ref<ZavivuvAzuv::MotoDaPolicia> bike =
            ZavivuvAzuv::MontagemDaMotoPolicial::Nova({0, 0.5f, 10}, Quat::identity(), nullptr, "teste");
        run(1);
        return bike;
    }

    /// Rides it away along z at 8 m/s for that many frames, the camera keeping `behind` metres behind it.
    void rideAway(ZavivuvAzuv::MotoDaPolicia& bike, float behind, int frames) {
        bike.Colocar(bike.transform()->position(), Quat::identity(), 8);
        const Ref<Transform> camera = Camera::main()->transform();
        for (int frame = 0; frame < frames; ++frame) {
            bike.Sobrepor(0.2f, 0, 0);
            camera->setPosition(bike.transform()->position() + Vec3(0, 1.5f, -behind));
            run(1 / 60.0);
        }
    }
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

TEST_F(WeatherTest, RainFallsAheadOfAMovingCameraAndSplashesOnTheGroundItLooksAt) {
    weather().DefinirClima(TipoDeClima::ChuvaForte);
    run(3);
    const auto rain = Find::byName("Chuva leve mobile")->get<ParticleSystem>();
    const auto splashes = Find::byName("Respingos no chao")->get<ParticleSystem>();
    const Ref<Transform> camera = Camera::main()->transform();
    EXPECT_EQ(rain->shape.offset, Vec3::zero());
    EXPECT_GT(splashes->particleCount(), 10);
    // The ground's top is at 0.5; the splashes land on it before the camera, which looks along z.
    EXPECT_NEAR(splashes->transform()->position().y, 0.52f, 0.01f);
    EXPECT_GT(splashes->transform()->position().z, camera->position().z + 3);

    // Riding along x at 12 m/s, the drops are born as far ahead as he goes while they fall to his eyes.
    for (int frame = 0; frame < 120; ++frame) {
        camera->setPosition(camera->position() + Vec3::right() * (12 * 1 / 60.0f));
        run(1 / 60.0);
    }
    EXPECT_NEAR(rain->shape.offset.x, 12 * 0.45f, 0.6f);
    EXPECT_NEAR(rain->shape.offset.z, 0, 0.01f);
    // A jump to another place is no ride.
    camera->setPosition(camera->position() + Vec3::right() * 200);
    run(0.5);
    EXPECT_LT(rain->shape.offset.length(), 1);
}

// A level raised or lowered in the settings while it rains reaches the drops, the splashes, the spray, the puddles
// and the sky's light program at once, not at the town's next load.
TEST_F(WeatherTest, ALevelChosenWhileItRainsSetsEveryRainCapAtOnce) {
    weather().DefinirClima(TipoDeClima::ChuvaForte);
    run(12);
    const auto rain = Find::byName("Chuva leve mobile")->get<ParticleSystem>();
    const auto splashes = Find::byName("Respingos no chao")->get<ParticleSystem>();
    const auto spray = Find::byName("Borrifos das rodas")->get<ParticleSystem>();
    const Ref<PocasDeChuvaMobile> puddles = Find::first<PocasDeChuvaMobile>();
    const struct {
        int level, drops, splashes, spray;
        size_t puddles;
        float lightSky;
    } levels[] = {{0, 216, 50, 70, 8, 1}, {2, 850, 120, 260, 16, 0}, {1, 550, 120, 260, 12, 0}, {0, 216, 50, 70, 8, 1}};
    for (const auto& expected : levels) {
        SCOPED_TRACE(testing::Message() << "level " << expected.level);
        Quality::select(expected.level);
        run(2);
        EXPECT_EQ(rain->maxParticles, expected.drops);
        // The old level's drops have fallen, and the new level's fill its cap.
        EXPECT_LE(rain->particleCount(), expected.drops);
        EXPECT_GT(rain->particleCount(), expected.drops * 3 / 4);
        EXPECT_EQ(splashes->maxParticles, expected.splashes);
        EXPECT_EQ(spray->maxParticles, expected.spray);
        EXPECT_EQ(puddles->Pocas().size(), expected.puddles);
        EXPECT_EQ(Environment::current().sky->floatValue("_ModoLeve"), expected.lightSky);
    }
}

TEST_F(WeatherTest, APoliceBikeThrowsSprayOffAWetRoadOnlyWhileItGoes) {
    using ZavivuvAzuv::MotoDaPolicia;
    const Ref<MotoDaPolicia> bike = bikeOnAWetRoad();
    ASSERT_TRUE(bike);
    const auto spray = Find::byName("Borrifos das rodas")->get<ParticleSystem>();
    EXPECT_EQ(spray->particleCount(), 0);

    // Riding away, its wheels leave spray behind them.
    bike->DefinirModo(MotoDaPolicia::Modo::Patrulha, nullptr);
    run(0.3);
    rideAway(*bike, 8, 30);
    ASSERT_GT(spray->particleCount(), 10);
    const float rear = bike->rodaTras->position().z;
    int behind = 0;
    for (const Particle& drop : spray->particles()) behind += drop.position.z < rear + 0.1f ? 1 : 0;
    EXPECT_GT(behind, spray->particleCount() * 3 / 4);
}

// A cheap phone draws fewer, smaller puffs: each is denser, and the vehicle it follows 20 m from the camera still
// throws them.
TEST_F(WeatherTest, ACheapPhoneSeesTheSprayOfTheVehicleAheadInDenserPuffs) {
    const Ref<ZavivuvAzuv::MotoDaPolicia> bike = bikeOnAWetRoad();
    ASSERT_TRUE(bike);
    const auto spray = Find::byName("Borrifos das rodas")->get<ParticleSystem>();
    bike->DefinirModo(ZavivuvAzuv::MotoDaPolicia::Modo::Patrulha, nullptr);
    run(0.3);
    for (const auto& [level, least, most] : {std::tuple(0, 0.45f, 1.0f), {1, 0.0f, 0.3f}}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Quality::select(level);
        rideAway(*bike, 20, 60);
        ASSERT_GT(spray->particleCount(), 5);
        // The newest, which came from its wheels at this level.
        const Particle& young = *std::ranges::min_element(spray->particles(), {}, &Particle::age);
        EXPECT_GE(young.color.a, least);
        EXPECT_LE(young.color.a, most);
    }
}

} // namespace
