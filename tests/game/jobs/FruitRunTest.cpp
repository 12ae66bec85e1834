/*
 * Plays the fruit delivery job: crates are loaded at a point, carried by car to a client's stop
 * and handed over, and the run is paid once the car is back. The fixture builds the point, the
 * stop and the car and reads the manager through m_job. FrutasTeste writes the manager's private
 * route and counts and moves it to a chosen state, so a test can begin at a stop or on the way
 * back without playing the steps before. The tests then compare state, crate counts, messages,
 * wallet and stored run id.
 */
#include "JobsTest.h"

#include "content/cars/driving/CarAssets.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/economy/Carteira.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/fruit/FrutasManager.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaFrutas {

/// Reaches into a run, to set it where a test begins and read what the player does not see.
struct FrutasTeste {
    static int Id(const FrutasManager& job) { return job.m_IdDaVolta; }
    // Makes a route of a single stop. The three lists get one entry each and are replaced together
    // before the transition, so the new state starts with a whole route. No crate is moved.
    static void NaRota(FrutasManager& job, Ref<KelsaDelivery::DeliveryDestination> parada, EstadoDaFruta estado,
                       int caixas = 1, std::string cliente = "Dona Maria") {
        job.m_Paradas = {parada};
        job.m_Quantidades = {caixas};
        job.m_Clientes = {std::move(cliente)};
        job.Transicionar(estado);
    }
    // Makes loaded, delivered and total agree, with the one stop holding the whole load, so that
    // the return is all that is left of the run.
    static void Voltando(FrutasManager& job) {
        job.m_Carregadas = job.m_CaixasEntregues = job.m_Total;
        job.m_Quantidades = {job.m_Total};
        job.Transicionar(EstadoDaFruta::Voltando);
    }
    static void MedirAMala(FrutasManager& job, Ref<Transform> tampa) {
        job.m_Mala = tampa;
        job.MedirAMala();
    }
    static Vec3 CentroDaMala(const FrutasManager& job) { return job.CentroDaMala(); }
    // Fills the hands without going through the trunk. The state changes after Pegar succeeds, so
    // a refusal leaves the job as it was.
    static bool LevandoUma(FrutasManager& job) {
        if (!job.m_Maos || !job.m_Maos->Pegar(job.m_Molde, false)) return false;
        job.Transicionar(EstadoDaFruta::LevandoCaixa);
        return true;
    }
};

} // namespace KelsaFrutas

namespace {

using namespace KelsaTrabalhos;
using KelsaCarIntegration::VektDriveSource;
using KelsaDelivery::DeliveryDestination;
using KelsaEconomia::Carteira;
using KelsaFrutas::FrutasManager;
using KelsaFrutas::FrutasTeste;
using enum KelsaFrutas::EstadoDaFruta;

constexpr Vec3 kPoint{20, 0, 0};
constexpr Vec3 kStop{220, 0, 0};

/// The stall with its crates and the journey's slot, one client's door, by day.
class FruitRunTest : public JobsTest {
protected:
    // gtest calls this once for a test, but the test of a quit calls it again after restartGame,
    // so everything is built here from an empty city.
    void SetUp() override {
        startInEmptyCity([] {
            const Ref<SceneObject> ground = put("Ground", {0, -0.5f, 0});
            ground->add<BoxCollider>()->setSize({4000, 1, 4000});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
            content::addCarServices(nullptr);
            // The jobs' step puts the crates under the point, so the point comes first.
            put("Ponto de Fruta", kPoint, SceneObject::create("Lugares").get());
            put("Rua 1, 10", kStop)->add<DeliveryDestination>()->Configurar("Rua 1, 10", 5);
            content::addJobs(*SceneObject::create("--- SISTEMAS ---"));
        });
        frame(2);
        takeLog(LogLevel::Warning);
        KelsaClima::SistemaClimatico::FixarClima(KelsaClima::TipoDeClima::Limpo);
        KelsaClima::SistemaClimatico::FixarHora(12);
        frame();
        m_job = FrutasManager::Instancia();
        ASSERT_TRUE(m_job && m_job->Montado());
    }

    /// From the point's own banner, standing that far from it.
    void startFrom(float metres) {
        movePlayer(kPoint + Vec3(0, 0, -metres));
        run(0.3);
        m_job->Iniciar();
        frame();
    }

    VektDriveSource& car() const { return *m_job->m_Carro; }

    /// The car parked by the client's stop, and the player that far from the stop, as the route reaches it.
    void atTheStop(Vec3 player, int crates = 1, std::string client = "Dona Maria") {
        Transform& body = *car().transform();
        body.setPosition(kStop + Vec3(0, body.position().y, 8));
        movePlayer(kStop + player);
        run(1);
        // The state is set once the car stands 8 m from the stop, inside its radius. Set earlier,
        // the job could find the car far away and go back to IndoParaParada.
        FrutasTeste::NaRota(*m_job, Find::first<DeliveryDestination>(), NaParada, crates, std::move(client));
    }

    /// In by the driver's door, the one furthest to the left.
    void getIn() {
        pressAtDriversDoor(*car().transform());
        ASSERT_TRUE(runUntil([&] { return car().Dirigindo(); }, 6));
    }

    // A crate is on the ground, in the trunk, in the hands or delivered. The total must stay at 6
    // while crates move, so a lost or doubled one shows here.
    int sum() const {
        const FrutasManager::Contagem c = m_job->Contar();
        return c.Chao + c.Mala + c.Maos + c.Entregues;
    }

    Ref<FrutasManager> m_job;
};

TEST_F(FruitRunTest, ItStartsWithinItsSlackEachRunTakesTheNextIdAndAPaidIdIsNeverPaidAgain) {
    const int first = Settings::getInt(FrutasManager::k_ChaveDoId, 1);
    // 8 m times 1.35: 10.8 m.
    startFrom(11);
    EXPECT_EQ(m_job->Estado(), Livre);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Vá até o ponto de coleta de frutas.");
    EXPECT_FALSE(Trabalhos::Ocupado());
    EXPECT_EQ(Settings::getInt(FrutasManager::k_ChaveDoId, 1), first);

    startFrom(10);
    ASSERT_EQ(m_job->Estado(), Carregando);
    EXPECT_EQ(FrutasTeste::Id(*m_job), first);
    EXPECT_EQ(Trabalhos::Dono(), "Frutas");
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Serviço iniciado. Coloque as 6 caixas na mala.");
    m_job->Encerrar();
    EXPECT_FALSE(Trabalhos::Ocupado());

    run(2.6);
    startFrom(10);
    ASSERT_EQ(m_job->Estado(), Carregando);
    EXPECT_EQ(FrutasTeste::Id(*m_job), first + 1);
    // The stored value is the next id to hand out. The runs took first and first + 1, so first + 2
    // is waiting.
    EXPECT_EQ(Settings::getInt(FrutasManager::k_ChaveDoId, 1), first + 2);

    // Back at the point with every crate given: paid once, and the id is spent.
    FrutasTeste::Voltando(*m_job);
    car().transform()->setPosition(kPoint + Vec3(0, car().transform()->position().y, -6));
    run(0.5);
    const int before = Carteira::Centavos();
    const int pay = m_job->CentavosDaVolta();
    EXPECT_GE(pay, 52000);
    m_job->Devolver();
    EXPECT_EQ(m_job->Estado(), Livre);
    EXPECT_EQ(Carteira::Centavos(), before + pay);
    EXPECT_FALSE(Carteira::CreditarServico("Frutas", first + 1, pay, "Entrega de Frutas"));
    EXPECT_EQ(Carteira::Centavos(), before + pay);
    EXPECT_FALSE(Trabalhos::Ocupado());
}

TEST_F(FruitRunTest, ARunCutShortByAQuitIsLeftUnpaidAndTheNextStartIsClean) {
    startFrom(3);
    ASSERT_EQ(m_job->Estado(), Carregando);
    const int id = FrutasTeste::Id(*m_job);
    const int before = Carteira::Centavos();
    // The quit comes in the middle of loading. Id and balance were noted before it because both
    // must outlive the restart: the next run takes id + 1, not the number already used.
    restartGame();
    SetUp();
    EXPECT_EQ(m_job->Estado(), Livre);
    EXPECT_FALSE(Trabalhos::Ocupado());
    EXPECT_EQ(Carteira::Centavos(), before);
    EXPECT_EQ(m_job->Contar().Chao, 6);
    EXPECT_EQ(m_job->Contar().Mala, 0);
    startFrom(3);
    ASSERT_EQ(m_job->Estado(), Carregando);
    EXPECT_EQ(FrutasTeste::Id(*m_job), id + 1);
    EXPECT_EQ(sum(), 6);
}

TEST_F(FruitRunTest, ACarLostMidRunEndsItWithItsReasonHeldAfterTheEndAndFreesTheLock) {
    startFrom(3);
    ASSERT_EQ(m_job->Estado(), Carregando);
    run(2.6);
    // No method of the manager is called here: the job has to notice by itself that its car is
    // gone, end the run and put all 6 crates back on the ground.
    destroyNow(car().object());
    run(0.3);
    EXPECT_EQ(m_job->Estado(), Livre);
    EXPECT_FALSE(Trabalhos::Ocupado());
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "O Carro das Frutas sumiu. Serviço de frutas encerrado.");
    EXPECT_TRUE(AvisoDeAcao::Segurando());
    EXPECT_EQ(m_job->Contar().Chao, 6);
    // The point's own banner waits until the reason has been read.
    run(2);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "O Carro das Frutas sumiu. Serviço de frutas encerrado.");
}

TEST_F(FruitRunTest, AGroundCrateTakenIntoTheCarGoesBackToTheGround) {
    startFrom(3);
    run(2.6);
    const Ref<SceneObject> crate = m_job->CaixasNoChao().back();
    movePlayer(crate->transform()->position() + Vec3(0.8f, 0, 0));
    run(0.3);
    m_job->PegarDoChao();
    ASSERT_TRUE(m_job->Maos()->Segurando());
    // The crate is hidden while he holds it, not destroyed, so the same object can be shown again
    // when he gets into the car.
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_EQ(sum(), 6);
    getIn();
    EXPECT_FALSE(m_job->Maos()->Segurando());
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_EQ(m_job->Estado(), Carregando);
    EXPECT_EQ(m_job->Contar().Chao, 6);
    EXPECT_EQ(sum(), 6);
}

TEST_F(FruitRunTest, DrivingOffFromAStopAtFiveKilometresAnHourIsBackOnTheWayInsideTheRadius) {
    startFrom(3);
    const Ref<DeliveryDestination> stop = Find::first<DeliveryDestination>();
    Ref<RigidBody> body = car().object()->get<RigidBody>();
    if (!body) body = car().object()->getInChildren<RigidBody>();
    ASSERT_TRUE(body);
    body->transform()->setPosition(kStop + Vec3(0, body->transform()->position().y, 8));
    run(1);
    FrutasTeste::NaRota(*m_job, stop, NaParada);
    run(0.3);
    ASSERT_EQ(m_job->Estado(), NaParada);
    // 4 km/h still counts as stopped; 5 does not, 8 m from a stop of 16.
    const auto rolling = [&](float kmh) {
        return runUntil(
            [&] {
                // The speed is set again at each check, so that friction cannot bring the car
                // below the value under test. In 0.4 s it covers about 0.39 m at 3.5 km/h and 0.56
                // m at 5, so it is still within about 9 m of the stop: the state changes because
                // of speed, not distance.
                body->setVelocity(body->transform()->forward() * (kmh / 3.6f));
                return m_job->Estado() != NaParada;
            },
            0.4);
    };
    EXPECT_FALSE(rolling(3.5f));
    EXPECT_TRUE(rolling(5));
    EXPECT_EQ(m_job->Estado(), IndoParaParada);
}

TEST_F(FruitRunTest, AStopsOwnRadiusCountsWhenLargerAndItsSlackHoldsTheCarThere) {
    startFrom(3);
    const Ref<DeliveryDestination> wide = put("Praça, 1", kStop + Vec3(0, 0, 300))->add<DeliveryDestination>();
    wide->Configurar("Praça, 1", 25);
    Transform& body = *car().transform();
    const float height = body.position().y;
    // Each call goes on from the state the last one left, so the order matters. Arriving takes 25
    // m: 30 is too far, 20 arrives. From then on the limit is 25 * 1.35 = 33.75 m, so 33 holds the
    // car and 34.5 lets it go.
    const auto parkedAt = [&](float metres) {
        body.setPosition(wide->Posicao() + Vec3(metres, height, 0));
        run(0.4);
        return m_job->Estado();
    };
    FrutasTeste::NaRota(*m_job, wide, IndoParaParada);
    // 16 m is the job's own; the stop's 25 is larger, and 1.35 times it holds a car that has arrived.
    EXPECT_EQ(parkedAt(30), IndoParaParada);
    EXPECT_EQ(parkedAt(20), NaParada);
    EXPECT_EQ(parkedAt(33), NaParada);
    EXPECT_EQ(parkedAt(34.5f), IndoParaParada);
}

TEST_F(FruitRunTest, TheTrunkLidOpensUpwardsAndASideDoorTowardsTheBack) {
    const Ref<SceneObject> vehicle = VeiculosDeTrabalho::Garantir("Frutas");
    ASSERT_TRUE(vehicle);
    std::vector<std::string> missing;
    m_job->ResolverCarro(&missing, vehicle);
    ASSERT_TRUE(missing.empty());
    Transform& body = *car().transform();
    // Once the car is turned by 90 degrees its axes no longer match the world's, so an axis worked
    // out in the wrong space fails the checks below.
    body.setRotation(Quat::angleAxis(90, Vec3::up()));
    frame();

    struct Case {
        const char* what;
        Vec3 leaf;   ///< where the lid's panel lies from its hinge, in the car's space
        Quat turned; ///< the hinge's own turn within the car
        bool side;   ///< a door hung on a vertical hinge
    };
    const Case cases[] = {
        {"a lid hinged at the roof, reaching back", {0, 0, -0.5f}, Quat::identity(), false},
        {"a tailgate hanging from the roof", {0, -0.5f, -0.1f}, Quat::angleAxis(180, Vec3::up()), false},
        {"a door hung on its left", {0.6f, 0, -0.05f}, Quat::identity(), true},
        {"a door hung on its right, its hinge turned", {-0.6f, 0, -0.05f}, Quat::angleAxis(30, Vec3::right()), true},
    };
    for (const Case& c : cases) {
        const Ref<SceneObject> hinge = SceneObject::create("Dobradica de teste", body.object().get());
        hinge->transform()->setLocalPose({0, 1.2f, -2}, c.turned);
        const Ref<SceneObject> leaf = SceneObject::create("Folha", hinge.get());
        // The panel gets a world position worked out from the car's space, so the hinge's own turn
        // does not shift it and leaf means the same in every row of the table.
        leaf->transform()->setPosition(body.transformPoint(Vec3(0, 1.2f, -2) + c.leaf));
        leaf->transform()->setLocalScale(Vec3::one() * 0.2f);
        MeshRenderer::addTo(*leaf, primitives::cube(), {});

        FrutasTeste::MedirAMala(*m_job, hinge->transform());
        const Vec3 axis = m_job->EixoDaMala();
        const Vec3 shut = FrutasTeste::CentroDaMala(*m_job);
        const auto swung = [&](float degrees) {
            // The axis is in the hinge's own space, so the swing applies before the resting turn.
            // For the same reason worldAxis passes through c.turned and then the body's rotation.
            hinge->transform()->setLocalRotation(c.turned * Quat::angleAxis(degrees, axis));
            return FrutasTeste::CentroDaMala(*m_job);
        };
        // A panel 0.5 m behind its hinge, swung by an angle a, ends 0.5 * sin(a) above or below
        // it, so the direction of the axis decides which way a positive angle opens. The shut
        // centre was read first because swung leaves the hinge turned.
        const Vec3 open = swung(m_job->m_AnguloDaMala), wrongWay = swung(-m_job->m_AnguloDaMala);
        const Vec3 worldAxis = body.rotation() * c.turned * axis;
        // Of the two ways round, the one taken lifts a lid higher, and a door further back.
        if (c.side) {
            // The axis may point up or down depending on which way the door opens, hence the
            // absolute value.
            EXPECT_NEAR(std::abs(dot(worldAxis, body.up())), 1, 0.01f) << c.what;
            EXPECT_LT(dot(open - shut, body.forward()), -0.1f) << c.what;
            EXPECT_LT(dot(open - wrongWay, body.forward()), -0.1f) << c.what;
        } else {
            EXPECT_NEAR(std::abs(dot(worldAxis, body.right())), 1, 0.01f) << c.what;
            EXPECT_GT(dot(open - shut, body.up()), 0.1f) << c.what;
            EXPECT_GT(dot(open - wrongWay, body.up()), 0.1f) << c.what;
        }
        destroyNow(hinge);
    }
}

TEST_F(FruitRunTest, EveryTextNamesTheCarAsAPlayerReadsIt) {
    std::vector<std::string> texts;
    const auto read = [&](double seconds) {
        // Time passes first, so the stored text is the one showing at the end of the wait. A wait
        // of 0 picks up the message left by the call just before.
        run(seconds);
        texts.emplace_back(AvisoDeAcao::MensagemAtual());
    };
    movePlayer(kPoint + Vec3(0, 0, -3));
    read(0.5);
    EXPECT_EQ(texts.back(), "Ponto de coleta de frutas: 6 caixas para levar no Carro das Frutas.");
    startFrom(3);
    read(3);
    atTheStop({20, 0, 0});
    read(0.3);
    m_job->PegarDaMala();
    read(0);
    run(3);
    FrutasTeste::Voltando(*m_job);
    read(0.3);
    destroyNow(car().object());
    read(0.3);
    EXPECT_EQ(texts.back(), "O Carro das Frutas sumiu. Serviço de frutas encerrado.");
    expectNoModelNames(texts, {"journey"}, {"Carro das Frutas"});
}

/// A client's name that ends in an initial's full stop takes no second one before the next sentence.
TEST_F(FruitRunTest, ACrateHandedToAnInitialledClientReadsWithOneFullStop) {
    startFrom(3);
    run(3);
    // With two crates ordered, one is still owed after the first, so the message goes on with
    // another sentence and the name's own full stop has to close the one before it.
    atTheStop({0, 0, 6}, 2, "Rafael S.");
    run(0.3);
    ASSERT_TRUE(FrutasTeste::LevandoUma(*m_job));
    movePlayer(Find::first<DeliveryDestination>()->Posicao());
    run(0.5);
    m_job->Entregar();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(),
              "Caixa 1 de 2 entregue para Rafael S. Volte ao Carro das Frutas e pegue a próxima.");
}

} // namespace
