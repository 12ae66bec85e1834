#include "game/police/guincho/caminhao/TransitoDaCena.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_DontSpawnAround.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "support/GameTest.h"

namespace KelsaGuincho {
namespace {

using Carro = Qzt_CarController;

/// A flat floor far from every road-block place, a spawner that wakes nothing by itself, and the closure round a
/// flatbed at the origin facing +z: with no place and no vehicle, the zone runs from 9.921 m behind it to 96 m ahead
/// and from 2.5 m left to 2.3 m right.
class Transito : public GameTest {
protected:
    Transito() {
        startInEmptyCity([this] {
            const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
            chao->setCenter({0, -1, 0});
            chao->setSize({800, 2, 800});
            spawner = SceneObject::create("Spawner")->add<Qzt_TrafficSpawner>();
        });
        spawner->maximumActiveVehicles = 0;
        spawner->radius = 400;
        t = SceneObject::create("Guincho")->add<TransitoDaCena>();
    }

    Ref<Carro> NovoCarro(float along, float lateral = 0, float rumo = 0, float kmh = 36) {
        const Ref<Carro> carro =
            clone(Resources::loadTemplate("Trafego/Hatch").get(), {lateral, 0.6f, along}, Quat::euler(0, rumo, 0))
                ->get<Carro>();
        spawner->spawnedTrafficVehicles.push_back(carro);
        carro->currentSpeed = kmh;
        return carro;
    }

    /// A car driving along +z whose nose is `folga` metres short of the zone.
    Ref<Carro> Chegando(float folga) { return NovoCarro(-9.921f - folga - std::max(Frente(), 0.5f)); }

    float Frente() const { return Resources::loadTemplate("Trafego/Hatch")->get<Carro>()->bounds.front; }

    /// A camera behind the zone looking away from it.
    static void CameraDeCostas() {
        const Ref<SceneObject> camera = SceneObject::create("Camera");
        camera->setTag(Camera::kMainTag);
        camera->add<Camera>();
        camera->transform()->setPose({0, 2, -40}, Quat::euler(0, 180, 0));
    }

    Ref<Qzt_TrafficSpawner> spawner;
    Ref<TransitoDaCena> t;
};

TEST_F(Transito, WithoutAPlaceOrAVehicleTheZoneFollowsTheFlatbed) {
    t->Abrir({}, {0, 0.3f, 2});
    EXPECT_TRUE(t->Aberta());
    EXPECT_EQ(t->Via(), "fora da blitz");
    EXPECT_NEAR(t->AIni(), -9.921f, 1e-4f);
    EXPECT_NEAR(t->AFim(), 96, 1e-4f);
    EXPECT_NEAR(t->LatMin(), -2.5f, 1e-4f);
    EXPECT_NEAR(t->LatMax(), 2.3f, 1e-4f);
    EXPECT_TRUE(isNear(t->Mundo(10, -1), {-1, 0, 10}));
    const Ref<Qzt_DontSpawnAround> semNascer = Find::first<Qzt_DontSpawnAround>();
    ASSERT_TRUE(semNascer);
    EXPECT_NEAR(semNascer->radius, (96 + 9.921f) / 2 + 15, 1e-3f);
    EXPECT_EQ(takeLog(LogLevel::Info, "via fora da blitz fechada de -10 a 96 m (lat -2.5 a 2.3, veiculo em 60)"), 1);

    // Reopening closes first; closing lets the no-spawn zone go.
    t->Abrir({0, 0, 5}, Vec3::forward());
    EXPECT_EQ(takeLog(LogLevel::Info, "transito solto (reaberta)"), 1);
    t->Fechar("fim da cena");
    EXPECT_FALSE(t->Aberta());
    EXPECT_FALSE(semNascer->object()->activeSelf());
    t->Fechar("fim da cena");
    EXPECT_EQ(takeLog(LogLevel::Info, "transito solto (fim da cena)"), 1);
}

TEST_F(Transito, AtTheCutACarTooCloseToStopGoesBackAndOneThatCanStopIsHeld) {
    // At 10 m/s a car stops in 100/14 + 1 = 8.14 m at full braking; it is held from 100/12 + 3 = 11.33 m.
    const struct {
        float folga;
        bool tirado, segurado;
    } casos[] = {{8, true, false}, {9, false, true}, {12, false, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.folga);
        const Ref<Carro> carro = Chegando(caso.folga);
        t->Abrir({}, Vec3::forward());
        EXPECT_EQ(!carro->object()->activeSelf(), caso.tirado);
        EXPECT_EQ(t->NoCorte(), caso.tirado ? 1 : 0);
        EXPECT_EQ(carro->waitingAtWaypoint >= TransitoDaCena::k_Espera, caso.segurado);
        t->Fechar("fim da cena");
        EXPECT_LE(carro->waitingAtWaypoint, 0);
        destroyNow(carro->object().get());
    }

    // Cars inside at the cut go back to the pool; a car the spawner does not list is held instead.
    const Ref<Carro> dentro = NovoCarro(30, 1, 90, 0);
    const Ref<Carro> deFora = NovoCarro(50, -1, 180, 0);
    std::erase(spawner->spawnedTrafficVehicles, deFora);
    t->Abrir({}, Vec3::forward());
    EXPECT_FALSE(dentro->object()->activeSelf());
    EXPECT_TRUE(deFora->object()->activeSelf());
    EXPECT_GE(deFora->waitingAtWaypoint, TransitoDaCena::k_Espera);
}

TEST_F(Transito, HeldCarsAreLetGoFarAwayAndUnseenOnesInsideGoBackToThePool) {
    CameraDeCostas();
    const Ref<Carro> parado = Chegando(9);
    t->Abrir({}, Vec3::forward());
    ASSERT_EQ(t->Segurados().size(), 1u);
    run(1);
    EXPECT_GE(parado->waitingAtWaypoint, 0.4f) << "the hold is refreshed every pass";
    parado->transform()->setPosition({0, 0.6f, 96 + 81});
    run(0.25f);
    EXPECT_TRUE(t->Segurados().empty());

    // Cars that come into the zone after the cut where the camera does not look: back to the pool, four logged.
    for (int i = 0; i < 5; ++i) {
        const Ref<Carro> carro = NovoCarro(20 + 12 * float(i), 0, 0, 20);
        run(0.25f);
        EXPECT_FALSE(carro->object()->activeSelf()) << i;
    }
    EXPECT_EQ(t->Depois(), 5);
    EXPECT_EQ(takeLog(LogLevel::Info, "entrou na zona da cena fora da tela: de volta ao pool."), 4);
}

TEST_F(Transito, ACarBlockingTheFlatbedInViewIsLetGoThenRemovedAfterThreeSeconds) {
    // Without any camera every car counts as seen.
    const Ref<Carro> carro = NovoCarro(12, 0, 180, 0);
    std::erase(spawner->spawnedTrafficVehicles, carro);
    t->Abrir({}, Vec3::forward());
    spawner->spawnedTrafficVehicles.push_back(carro);
    ASSERT_TRUE(carro->object()->activeSelf());
    const Ref<RigidBody> corpo = carro->getInChildren<RigidBody>();
    EXPECT_FALSE(t->TirarDaFrente(corpo));
    EXPECT_EQ(takeLog(LogLevel::Info, "na frente do guincho, na tela: solto para sair da frente"), 1);
    EXPECT_LE(carro->waitingAtWaypoint, 0);
    for (int i = 0; i < 14; ++i) {
        run(0.3f);
        if (t->TirarDaFrente(corpo)) break;
    }
    EXPECT_FALSE(carro->object()->activeSelf());
    EXPECT_EQ(t->DaFrente(), 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "travando o guincho ha 3 s na tela: de volta ao pool."), 1);
    EXPECT_FALSE(t->TirarDaFrente(nullptr));
}

TEST_F(Transito, OpensForAtMostOneHundredAndFiftySeconds) {
    const Ref<Carro> parado = Chegando(9);
    t->Abrir({}, Vec3::forward());
    run(TransitoDaCena::k_TempoMaximo - 1);
    EXPECT_TRUE(t->Aberta());
    EXPECT_GT(parado->waitingAtWaypoint, 0);
    run(1.5f);
    EXPECT_FALSE(t->Aberta());
    EXPECT_LE(parado->waitingAtWaypoint, 0);
    EXPECT_EQ(takeLog(LogLevel::Warning, "transito da cena aberto ha 150 s: solto."), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "transito solto (tempo maximo)"), 1);

    t->Abrir({}, Vec3::forward());
    t->object()->setActive(false);
    EXPECT_FALSE(t->Aberta());
    EXPECT_EQ(takeLog(LogLevel::Info, "transito solto (guincho desligado)"), 1);
}

} // namespace
} // namespace KelsaGuincho
