/*
 * Drives a police chase car through an otherwise empty city and checks its driver, its handling
 * and the spawner that fields it. A test usually lays down a floor, clones the car's template and
 * disables the pursuit component, then writes the target and destination itself. It steps frames
 * and reads back the driver's state, its speed limit with the reason for it, and the throttle and
 * brake that reached the car. Handling tests go one layer lower: they disable the driver too and
 * command the car directly. A few tests call a single routine by hand without running a frame.
 */
#include "content/policecar/PoliceCars.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/CarController.h"
#include "game/police/cars/CustomGenericVehicle.h"
#include "game/police/cars/KqoPoliceSpawnManager.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "support/GameTest.h"

#include <set>

namespace ZavivuvAzuv {
namespace {

using KqoTPS::VehicleSystem::CarController;

/// A flat floor with one block on it, and a police navigation mesh over the floor around the block.
struct Patio {
    // The collider and the navigation triangles are both built from these limits, so the drivable
    // mesh ends where the floor does. Cars and targets in the tests have to stay inside them.
    static constexpr float kMinX = -60, kMaxX = 80, kMinZ = -80, kMaxZ = 90;
    // Set even when no block is built, so a test may read it only as data in that case. Its south
    // face is at z = -30 and its north face at z = 30.
    Bounds bloco = Bounds::fromMinMax({0, 0, -30}, {40, 4, 30});
    Navigation::Handle malha = 0;

    explicit Patio(bool comBloco = true) {
        const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
        // The slab is 1 m thick and centred at y = -0.5, which puts its top at y = 0, level with
        // the navigation triangles.
        chao->setCenter({(kMinX + kMaxX) / 2, -0.5f, (kMinZ + kMaxZ) / 2});
        chao->setSize({kMaxX - kMinX, 1, kMaxZ - kMinZ});
        NavGeometry geometria;
        const std::vector<Vec3> cantos{{kMinX, 0, kMinZ}, {kMaxX, 0, kMinZ}, {kMaxX, 0, kMaxZ}, {kMinX, 0, kMaxZ}};
        // The two triangles share the diagonal from corner 0 to corner 2, and both are wound so
        // that the cross product of their edges points up.
        const std::vector<uint32_t> triangulos{0, 2, 1, 0, 3, 2};
        geometria.addTriangles(cantos, triangulos, 0);
        if (comBloco) {
            const Ref<BoxCollider> parede = SceneObject::create("Bloco")->add<BoxCollider>();
            parede->setCenter(bloco.center);
            parede->setSize(bloco.size());
            // The obstacle takes the same centre and size as the collider, so the hole in the mesh
            // and the solid wall coincide.
            geometria.addObstacle(bloco.center, bloco.size());
        }
        malha = Navigation::add(NavMesh::bake(geometria, {.cellSize = 0.6f}));
    }
    // Navigation is reached through static calls, so the mesh is withdrawn by its handle when the
    // Patio leaves scope. A test must keep its Patio alive for as long as the car drives.
    ~Patio() { Navigation::remove(malha); }
};

class ChaseCar : public GameTest {
protected:
    ChaseCar() { startInEmptyCity(); }

    // The heading is in degrees about the vertical axis; 0 faces the car along +z.
    static Ref<SceneObject> viatura(Vec3 onde, float rumo = 0) {
        return clone(Resources::loadTemplate(content::kChaseCar).get(), onde, Quat::euler(0, rumo, 0));
    }

    /// A chase car with only its driver at work: the test writes what the pursuit brain would.
    static Ref<MotoristaDaViatura> motorista(Vec3 onde, float rumo = 0) {
        const Ref<SceneObject> carro = viatura(onde, rumo);
        // Disabled before a frame has run, so its per-frame work cannot overwrite the Alvo and
        // Destino that a test sets.
        carro->get<PoliceChaseForKqoVehicleAI>()->setEnabled(false);
        return carro->get<MotoristaDaViatura>();
    }

    // The target is a bare transform with no collider, so the car cannot bump into it unless a
    // test adds one.
    static Ref<Transform> alvo(Vec3 onde) {
        const Ref<Transform> alvo = SceneObject::create("Alvo")->transform();
        alvo->setPosition(onde);
        return alvo;
    }
};

TEST_F(ChaseCar, BothPoliceCarsHaveTheNodesTheRoadBlocksAndLightBarsLookUp) {
    for (const char* caminho : {content::kChaseCar, content::kPatrolCar}) {
        SCOPED_TRACE(caminho);
        const Ref<Transform> carro = clone(Resources::loadTemplate(caminho).get())->transform();
        for (const char* no : {"boot_dummy", "girofl", "door_lf_dummy", "door_rf_dummy", "door_lr_dummy",
                               "door_rr_dummy", "wheel_lf_dummy", "wheel_rb_dummy"})
            EXPECT_TRUE(carro->findDeep(no)) << no;
    }
}

// The city holds both police cars from the start: their one body is kept once, not once for each.
TEST_F(ChaseCar, ThePatrolCarDrawsWithTheChaseCarsMeshes) {
    // Meshes are compared by address: an identical but separately loaded copy would still fail the
    // test.
    std::set<const Mesh*> daViatura;
    for (const Ref<MeshRenderer>& parte :
         Resources::loadTemplate(content::kChaseCar)->getAllInChildren<MeshRenderer>(Inactive::Include))
        daViatura.insert(parte->mesh().get());
    int partes = 0;
    const Ref<SceneObject> patrulha = Resources::loadTemplate(content::kPatrolCar);
    const auto modelo = std::ranges::find_if(patrulha->transform()->children(), [](const Transform* filho) {
        return filho->object()->name().ends_with("_modelo");
    });
    // Stops the test here, because the loop below dereferences the iterator.
    ASSERT_NE(modelo, patrulha->transform()->children().end());
    // The body, not the lamps that the traffic adds around it.
    for (const Ref<MeshRenderer>& parte : (*modelo)->getAllInChildren<MeshRenderer>(Inactive::Include)) {
        // A renderer without a mesh has nothing to share, and its null pointer would make the
        // lookup meaningless.
        if (!parte->mesh()) continue;
        ++partes;
        EXPECT_TRUE(daViatura.contains(parte->mesh().get())) << parte->object()->name();
    }
    // Guards against an empty pass: a model with no meshes would leave the loop with nothing to
    // check.
    EXPECT_GT(partes, 10);
}

TEST_F(ChaseCar, DrivesRoundABlockOverTheMeshAndNeverThroughIt) {
    Patio patio;
    const Ref<MotoristaDaViatura> driver = motorista({-12, 0.1f, -40});
    // The straight line from the start to this point enters the block's west side near z = -8 and
    // leaves its north face near x = 14, so only a detour can arrive.
    const Vec3 destino{20, 0, 45};
    driver->Alvo = alvo(destino);
    driver->Destino = destino;
    Bounds parede = patio.bloco;
    // Shrinks the box slightly, so a car whose position merely grazes a face does not count as
    // inside.
    parede.expand(-0.4f);
    bool seguiuRota = false, entrou = false;
    // Stops at 9 m while the check below allows 10, so an arrival passes with a metre to spare and
    // running out of frames fails.
    for (int quadro = 0; quadro < 60 * 30 && distance(driver->transform()->position(), destino) > 9; ++quadro) {
        frame();
        // Both flags latch, because the state and position of a single frame say nothing about the
        // rest of the drive.
        seguiuRota |= driver->Estado() == "rota";
        // The height is forced to 1 m, within the box, so only the horizontal position decides. At
        // road height the car could pass beneath the shrunken box unnoticed.
        entrou |= parede.contains(driver->transform()->position().withY(1));
    }
    EXPECT_LT(distance(driver->transform()->position(), destino), 10.f);
    EXPECT_TRUE(seguiuRota);
    EXPECT_FALSE(entrou);
    EXPECT_EQ(driver->Batidas(), 0) << driver->UltimaBatida();
}

TEST_F(ChaseCar, HoldsClosedUpOnAStillTargetAndStartsFromTheSearchCeiling) {
    Patio patio(false);
    const Ref<MotoristaDaViatura> driver = motorista({0, 0.1f, -75});
    run(1);
    driver->Alvo = alvo({0, 0, -71});
    driver->Destino = {0, 0, -71};
    run(1);
    EXPECT_EQ(driver->Estado(), "encostada");
    EXPECT_EQ(driver->VelocidadeDesejada(), 0);
    // Inside the stop distance the approach already allows nothing, so the glue cap never gets below it.
    EXPECT_EQ(driver->MotivoDoLimite(), "aproximacao (cabe 0)");
    const Ref<CarController> carro = driver->get<CarController>();
    // Holding still is a light throttle against a firm brake, not a released throttle.
    EXPECT_FLOAT_EQ(carro->Vertical(), 0.11f);
    EXPECT_FLOAT_EQ(carro->Brake(), 0.6f);

    // The target jumps 156 m down the floor, so the approach no longer limits the speed and the
    // lower of the two caps set below should decide.
    driver->Alvo = alvo({0, 0, 85});
    driver->Destino = {0, 0, 85};
    driver->TetoExtraKmh = 90;
    driver->VelocidadeMaximaKmh = 200;
    driver->ReiniciarRota();
    frame(2);
    EXPECT_EQ(driver->MotivoDoLimite(), "teto da busca (cabe 90)");
    // 90 km/h / 3.6 = 25 m/s. After two frames the car has hardly moved, so the desired speed goes
    // straight to the cap instead of climbing with the car.
    EXPECT_NEAR(driver->VelocidadeDesejada(), 25, 0.01f);
}

TEST_F(ChaseCar, BacksOutWhenItsNoseIsAgainstAWall) {
    Patio patio;
    // Nose to the block's south face, with the goal behind it.
    const Ref<MotoristaDaViatura> driver = motorista({20, 0.1f, -30 - 2.6f});
    driver->Alvo = alvo({20, 0, 45});
    driver->Destino = {20, 0, 45};
    EXPECT_TRUE(runUntil([&] { return driver->Estado() == "re"; }, 3));
    EXPECT_EQ(driver->Manobras(), 1);
    EXPECT_FLOAT_EQ(driver->get<CarController>()->Vertical(), -0.9f);
}

TEST_F(ChaseCar, CountsACrashFromSixMetresASecondAndNeverTheTarget) {
    Patio patio(false);
    const Ref<MotoristaDaViatura> driver = motorista({0, 0.1f, 0});
    const Ref<BoxCollider> muro = SceneObject::create("Muro")->add<BoxCollider>();
    const Ref<Transform> jogador = alvo({0, 0, 5});
    const Ref<BoxCollider> corpoDoJogador = jogador->object()->add<BoxCollider>();
    driver->Alvo = jogador;
    const struct {
        Ref<BoxCollider> outro;
        float velocidade;
        // The running total after this contact, not what it adds: the cases share one driver, so
        // the last one expects 1 because the target's hit at 20 m/s leaves the count alone.
        int batidas;
    } casos[] = {{muro, 5.9f, 0}, {muro, 6, 1}, {corpoDoJogador, 20, 1}};
    for (const auto& caso : casos) {
        Contact contato{.otherCollider = caso.outro, .relativeVelocity = {0, 0, caso.velocidade}};
        // The contact is handed over directly, with no physics step, so the impact speed is exact
        // on either side of the 6 m/s threshold.
        driver->onContactBegin(contato);
        EXPECT_EQ(driver->Batidas(), caso.batidas) << caso.velocidade;
    }
}

TEST_F(ChaseCar, FollowsTheBendsAheadAtTheSpeedItCanTakeThem) {
    // A right-angle corner made of three mesh corners of 30 degrees each, 46, 50 and 54 m along the way.
    Patio patio(false);
    const Ref<MotoristaDaViatura> driver = motorista({0, 0.1f, 0});
    driver->AderenciaNaEsquina = 13;
    driver->Frenagem = 8;
    // Starts at the largest float so that any limit found will lower it; the reason starts as
    // "teto" so that a change shows which rule won.
    float v = std::numeric_limits<float>::max();
    const char* motivo = "teto";
    int segmento = 0;
    float restante = 0;
    const float c = 4 * math::cosDeg(30), s = 4 * math::sinDeg(30);
    // The legs head 0, 30, 60 and 90 degrees from +z. With c = 3.46 and s = 2, both middle legs
    // are 4 m long, which places the bends at 46, 50 and 54 m.
    const Vec3 rota[] = {{0, 0, 0}, {0, 0, 46}, {s, 0, 46 + c}, {s + c, 0, 46 + c + s}, {30, 0, 46 + c + s}};
    driver->CarregarRota(rota);
    // At 20 m/s the bends lie within the braking horizon.
    driver->SeguirRota({0, 0, 0}, 20, segmento, restante, v, motivo);
    EXPECT_STREQ(motivo, "esquina");
    // Follows v² = 2·a·d + r·g. Braking at 8 over 43 m gives 688; an arc of 16 m through 90
    // degrees has a radius of 10.2 m, which at a grip of 13 gives 132. The root of 820 is about
    // 28.6 m/s, against 11.5 m/s in the bend itself.
    EXPECT_NEAR(v, std::sqrt(16 * 43 + 16 / (90 * math::kDegToRad) * 13), 0.6f);
}

TEST_F(ChaseCar, OverturnedWhenOnItsSideOrHalfOverWithItsRoofOnSomething) {
    // Held 20 m up, clear of the ground, so the only thing that can touch the roof is the prop
    // placed below.
    const Ref<SceneObject> carro = viatura({0, 20, 0});
    CarController& car = *carro->get<CarController>();
    const Ref<Transform> t = carro->transform();
    const struct {
        float rolagem;
        // Contact alone is not enough when upright, nor is a 50 degree roll without contact.
        // Together they count, and at 80 degrees the angle suffices by itself.
        bool tetoApoiado, capotada;
    } casos[] = {{0, true, false}, {50, false, false}, {50, true, true}, {80, false, true}};
    for (const auto& caso : casos) {
        t->setRotation(Quat::euler(0, 0, caso.rolagem));
        const Ref<SceneObject> apoio = SceneObject::create("Apoio");
        if (caso.tetoApoiado) {
            const Ref<BoxCollider> caixa = apoio->add<BoxCollider>();
            // The offset follows the car's own up axis, so the prop stays on the roof check at
            // every roll angle.
            caixa->transform()->setPosition(t->position() + t->up() * car.OverturnCheck.CheckboxPosition.y);
        }
        // The poses were written by hand and no frame runs, so physics has to be brought up to
        // date before the check queries it.
        Physics::sync();
        car.OverturnCheck.Check(*t);
        EXPECT_EQ(car.OverturnCheck.IsOverturned, caso.capotada) << caso.rolagem << " " << caso.tetoApoiado;
        // Removed at once, or the roof prop would still be there for the next case, which expects
        // none.
        destroyNow(apoio.get());
    }
}

TEST_F(ChaseCar, ItsCarIgnoresATouchOfThrottleAndBrakesBeforeItReverses) {
    Patio patio(false);
    const Ref<SceneObject> objeto = viatura({0, 0.1f, 0});
    objeto->get<PoliceChaseForKqoVehicleAI>()->setEnabled(false);
    objeto->get<MotoristaDaViatura>()->setEnabled(false);
    CarController& carro = *objeto->get<CarController>();
    carro.UsePlayerInputs = false;
    run(1);
    carro.SetVertical(0.05f);
    run(1);
    // A throttle of 0.05 falls in the dead zone and is dropped to exactly zero, not merely too
    // weak to move the car.
    EXPECT_EQ(carro.FinalVertical, 0);
    EXPECT_NEAR(carro.ForwardSpeed(), 0, 0.05f);

    carro.SetVertical(1);
    EXPECT_TRUE(runUntil([&] { return carro.ForwardSpeed() > 12; }, 6));
    // The same command means two things in turn: brake while the car rolls forward, then reverse
    // once it has stopped.
    carro.SetVertical(-1);
    frame(30);
    EXPECT_GT(carro.FinalBrake, 0.9f);
    EXPECT_GT(carro.ForwardSpeed(), 0.1f) << "it brakes rather than driving backwards";
    EXPECT_TRUE(runUntil([&] { return carro.ForwardSpeed() < -1; }, 8)) << "and reverses once stopped";

    // The car is still rolling backwards here, so the forward command has motion to brake; it must
    // end at rest and not pull away.
    carro.IsOn = false;
    carro.SetVertical(1);
    run(2);
    EXPECT_NEAR(carro.ForwardSpeed(), 0, 0.3f) << "with the engine off it only brakes";
}

TEST_F(ChaseCar, ItsCarReachesTheFiveStarTopSpeedOnTheFlat) {
    const Ref<BoxCollider> pista = SceneObject::create("Pista")->add<BoxCollider>();
    // The track runs from z = -1000 to z = 7000. Forty seconds at 245 km/h, about 68 m/s, cover
    // some 2.7 km, so the car cannot run off the end.
    pista->setCenter({0, -0.5f, 3000});
    pista->setSize({60, 1, 8000});
    const Ref<SceneObject> objeto = viatura({0, 0.1f, -900});
    objeto->get<PoliceChaseForKqoVehicleAI>()->setEnabled(false);
    const Ref<MotoristaDaViatura> motorista = objeto->get<MotoristaDaViatura>();
    motorista->VelocidadeMaximaKmh = 245;
    // The driver has to run before it is disabled, since it is what passes the raised cap to the
    // car.
    run(0.5);
    // Its own cap, which the driver sets at twice his, leaves the car to reach what the five stars ask.
    motorista->setEnabled(false);
    CarController& carro = *objeto->get<CarController>();
    carro.SetVertical(1);
    // Clears whatever steering the driver last commanded, which would otherwise persist.
    carro.SetHorizontal(0);
    EXPECT_TRUE(runUntil([&] { return carro.ForwardSpeed() * 3.6f > 245; }, 40)) << carro.ForwardSpeed() * 3.6f;
}

// The driver steers and brakes past the tyres' peak in every tight bend: the car must still turn and stop there,
// not run straight on into the kerb with its fronts sliding or its wheels locked.
TEST_F(ChaseCar, ItsCarStillTurnsAndBrakesPastItsTyresPeak) {
    const Ref<BoxCollider> pista = SceneObject::create("Pista")->add<BoxCollider>();
    pista->setCenter({0, -0.5f, 0});
    pista->setSize({400, 1, 400});
    // Returns a new car doing just over 15 m/s, with full throttle still applied. The caller sets
    // its own controls and destroys the car, as the next one starts from the same spot.
    const auto aos15 = [&] {
        const Ref<SceneObject> objeto = viatura({0, 0.1f, -150});
        objeto->get<PoliceChaseForKqoVehicleAI>()->setEnabled(false);
        objeto->get<MotoristaDaViatura>()->setEnabled(false);
        CarController& carro = *objeto->get<CarController>();
        carro.UsePlayerInputs = false;
        carro.SetVertical(1);
        EXPECT_TRUE(runUntil([&] { return carro.ForwardSpeed() > 15; }, 10));
        return objeto;
    };
    for (const float volante : {0.6f, 1.f}) {
        const Ref<SceneObject> objeto = aos15();
        CarController& carro = *objeto->get<CarController>();
        carro.SetVertical(0.3f);
        carro.SetHorizontal(volante);
        run(1.5);
        // Speed times yaw rate is the sideways acceleration: at 15 m/s, passing 8.5 m/s² takes
        // about 0.57 rad/s. A car sliding straight on has little yaw and fails, and so does one
        // turning the wrong way.
        const float lateral = carro.Velocity.length() * objeto->get<RigidBody>()->angularVelocity().y;
        EXPECT_GT(lateral, 8.5f) << "steering " << volante;
        destroyNow(objeto.get());
    }
    for (const float freio : {0.6f, 1.f}) {
        const Ref<SceneObject> objeto = aos15();
        CarController& carro = *objeto->get<CarController>();
        carro.SetVertical(0.11f);
        carro.SetBrake(freio);
        // Past the brake's own rise.
        run(0.6);
        const float antes = carro.ForwardSpeed();
        run(0.5);
        // Mean deceleration over the half second, so the car must shed more than 3.5 m/s in that
        // time.
        EXPECT_GT((antes - carro.ForwardSpeed()) / 0.5f, 7) << "brake " << freio;
        destroyNow(objeto.get());
    }
}

TEST_F(ChaseCar, SomeoneLeavingAVehicleStandsOnTheFreeSide) {
    const Ref<SceneObject> carro = SceneObject::create("Carro");
    const Ref<KqoTPS::VehicleSystem::KqoVehicleZividizarED> saida =
        carro->add<KqoTPS::VehicleSystem::KqoVehicleZividizarED>();
    saida->ExitPosition = {-1.5f, 0.5f, 0.3f};
    const auto muro = [](float x) {
        const Ref<BoxCollider> caixa = SceneObject::create("Muro")->add<BoxCollider>();
        caixa->transform()->setPosition({x, 0.5f, 0.3f});
        return caixa->object();
    };
    EXPECT_TRUE(isNear(saida->GetExitPosition(Physics::kDefaultMask), {-1.5f, 0.5f, 0.3f}));
    muro(-1.2f);
    // With its own side blocked, the exit is mirrored across the car: x changes sign while height
    // and fore-and-aft offset stay.
    EXPECT_TRUE(isNear(saida->GetExitPosition(Physics::kDefaultMask), {1.5f, 0.5f, 0.3f}));
    muro(1.2f);
    // The first wall is still standing, so both sides are blocked and the answer is the zero
    // vector.
    EXPECT_TRUE(isNear(saida->GetExitPosition(Physics::kDefaultMask), {}));
}

/// A bike as the driver sees one.
class MotoDeTeste : public Behaviour, public IVeiculoDoMotorista {
public:
    bool Ligado() const override { return true; }
    bool NoChao() const override { return true; }
    float VelocidadeFrente() const override { return 0; }
    float FatorDeEsterco() const override { return 1; }
    float EstercoMaximo() const override { return 30; }
    float EntreEixos() const override { return 1.4f; }
    float MeiaLargura() const override { return 0.4f; }
    float FrenteZ() const override { return 1; }
    float AderenciaLateral() const override { return 11; }
    void Comandar(float, float, float) override {}
};

TEST_F(ChaseCar, UnitsCountEveryCarAndTheBikesInPairs) {
    const auto unidade = [](bool moto) {
        const Ref<SceneObject> objeto = SceneObject::create(moto ? "Moto" : "Carro");
        // Apart from the object's name, this component is all that distinguishes a bike from a car
        // here.
        if (moto) objeto->add<MotoDeTeste>();
        return objeto->add<PoliceChaseForKqoVehicleAI>();
    };
    const struct {
        // Bikes are halved and rounded up, then added to the cars: 2 cars and 3 bikes make 2 + 2 =
        // 4 units.
        int carros, motos, unidades;
    } casos[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 1}, {0, 3, 2}, {2, 3, 4}, {5, 0, 5}};
    for (const auto& caso : casos) {
        for (int i = 0; i < caso.carros; ++i) unidade(false);
        for (int i = 0; i < caso.motos; ++i) unidade(true);
        EXPECT_EQ(PoliceChaseForKqoVehicleAI::Unidades(), caso.unidades) << caso.carros << " + " << caso.motos;
        // The units are held in a local list while they are destroyed. They must be gone before
        // the next case, because the count is static and spans the whole scene.
        const std::vector<Ref<PoliceChaseForKqoVehicleAI>> ativas = PoliceChaseForKqoVehicleAI::Ativas();
        for (const Ref<PoliceChaseForKqoVehicleAI>& ativa : ativas) destroyNow(ativa->object().get());
    }
}

TEST_F(ChaseCar, TheSpawnerRecallsTheFarthestCarOutOfSightAndKeepsAReserve) {
    const Ref<SceneObject> jogador = SceneObject::create("Jogador");
    jogador->setTag("Player");
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    camera->object()->setTag(Camera::kMainTag);
    const Ref<SceneObject> policia = SceneObject::create("Police Spawn Manager");
    const Ref<KqoPoliceSpawnManager> spawner = policia->add<KqoPoliceSpawnManager>();
    spawner->enemyModelo = Resources::loadTemplate(content::kChaseCar);
    frame();

    const auto unidade = [](Vec3 onde) {
        const Ref<SceneObject> objeto = SceneObject::create("Unidade");
        objeto->transform()->setPosition(onde);
        return objeto->add<PoliceChaseForKqoVehicleAI>();
    };
    // Two in the picture, one far ahead and one behind the camera, farther still.
    const Ref<PoliceChaseForKqoVehicleAI> perto = unidade({0, 0, 20}), longe = unidade({0, 0, 200}),
                                          atras = unidade({0, 0, -300});
    frame();
    // The reference turns false once its object is destroyed, which is how the recall shows.
    EXPECT_FALSE(atras);
    EXPECT_TRUE(perto && longe);
    // Brings the count back to three, the number at which one was just recalled; this time all are
    // in view, so none may go.
    unidade({3, 0, 30});
    frame(2);
    EXPECT_EQ(PoliceChaseForKqoVehicleAI::Ativas().size(), 3u) << "every car left is on the screen";

    // The reserve fills over several frames, and its parent object may not exist at first, hence
    // the null test.
    EXPECT_TRUE(runUntil([&] { return spawner->Reserva() && spawner->Reserva()->childCount() == 2; }, 5));
    const Ref<SceneObject> tirada = KqoPoliceSpawnManager::NovaViatura(spawner->enemyModelo, {0, 0, 50}, {});
    // Checked before another frame runs, as the spawner could refill the reserve. The drop from 2
    // to 1 shows that the car came from there and was not newly cloned.
    EXPECT_EQ(spawner->Reserva()->childCount(), 1);
    EXPECT_TRUE(tirada->activeInHierarchy());
    EXPECT_TRUE(isNear(tirada->transform()->position(), {0, 0, 50}));
}

} // namespace
} // namespace ZavivuvAzuv
