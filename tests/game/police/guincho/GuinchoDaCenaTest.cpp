/*
 * Tests GuinchoDaCena, which takes the city's parked flatbed for the impound scene and puts it
 * back afterwards. Preparar accepts a model and hides it; Mostrar brings it out, Pousar sets it on
 * the ground and rolls its wheels, PorPlataforma slides and tilts the deck, and Devolver restores
 * its parent, pose and hidden state. Positions are read in the truck's frame, with z forward and y
 * up from the road, or along the deck, where a load has a distance, a sideways offset and an
 * angle. The constants the truck is driven by are compared with the model itself, so replacing the
 * model shows up here.
 */
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "content/flatbed/Flatbed.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/LuzesDoGuincho.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"
#include "support/GameTest.h"

#include <cmath>

namespace KelsaGuincho {
namespace {

/// The city's truck parked on a flat floor, prepared as the impound finds it.
class Guincho : public GameTest {
protected:
    Guincho() {
        startInEmptyCity([] {
            const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
            chao->setCenter({0, -0.5f, 0});
            chao->setSize({400, 1, 400});
        });
        // A named parent gives Devolver something to return the truck to; at the top level a lost
        // parent would go unnoticed.
        pai = SceneObject::create("--- MUNDO ---");
        // Parked away from the origin and turned by 90 degrees, so its own pose cannot be mistaken
        // for the one set in NaEstrada.
        raiz = content::addFlatbed(pai.get(), Pose{{30, 0, 40}, Quat::euler(0, 90, 0)});
        g = GuinchoDaCena::Preparar(raiz);
    }

    /// Shown and set down at the origin facing +z.
    void NaEstrada() {
        // Some tests call this again midway: it puts the truck back at the origin with its wheels
        // unrolled, the state from which the rolling and steering checks start.
        g->Mostrar();
        g->Pousar({}, Vec3::forward(), 0);
        Physics::sync();
    }

    // Turns a world point into the truck's frame, so expected values hold wherever the truck
    // stands.
    Vec3 NoCorpo(Vec3 mundo) const { return g->transform()->inverseTransformPoint(mundo); }

    /// How far a rear wheel, which never steers, is turned from rest: 0..180 degrees.
    float Giro() const {
        const Ref<Transform> roda = raiz->transform()->findDeep("wheel_lb_dummy");
        // angle() has no sign, so this shows how far the wheel is turned but not which way; the
        // direction has its own check on the top of the tyre.
        return angle(roda->localRotation(), Quat::identity());
    }

    // A one metre cube for the truck to meet. It has no gravity, so it stays where it was put, and
    // it is not kinematic unless asked, because Obstaculo passes over kinematic bodies.
    static Ref<RigidBody> Caixote(Vec3 onde, bool cinematico = false) {
        const Ref<SceneObject> caixote = SceneObject::create("Caixote");
        caixote->transform()->setPosition(onde);
        caixote->add<BoxCollider>()->setSize({1, 1, 1});
        const Ref<RigidBody> corpo = caixote->add<RigidBody>();
        corpo->setKinematic(cinematico);
        corpo->setUsesGravity(false);
        Physics::sync();
        return corpo;
    }

    Ref<SceneObject> pai, raiz;
    Ref<GuinchoDaCena> g;
};

TEST_F(Guincho, IsPreparedOnceHiddenAndHandedBackAsItWas) {
    ASSERT_TRUE(g);
    EXPECT_EQ(takeLog(LogLevel::Info, "flatbed preparado: escala 100.0, 1 pecas escondidas (variantes, _dam, LOD), "
                                      "rodas 6/6, pivo da plataforma a 0.000 m da raiz."),
              1);
    // The first log line has been taken already, so the count of 0 below shows that the second
    // call prepared nothing again.
    EXPECT_EQ(GuinchoDaCena::Preparar(raiz), g);
    EXPECT_EQ(takeLog(LogLevel::Info, "flatbed preparado"), 0);
    EXPECT_EQ(GuinchoDaCena::Instancia(), g);
    EXPECT_TRUE(g->Pronto());
    EXPECT_FALSE(raiz->activeSelf());
    EXPECT_FALSE(g->object()->activeSelf());

    // Local values, as the truck goes back under its old parent; they are read after Preparar and
    // before anything moves it.
    const Vec3 posicao = raiz->transform()->localPosition();
    const Quat giro = raiz->transform()->localRotation();
    NaEstrada();
    EXPECT_TRUE(g->EmUso());
    EXPECT_TRUE(raiz->activeInHierarchy());
    EXPECT_TRUE(raiz->transform()->isChildOf(g->transform().get()));
    EXPECT_EQ(takeLog(LogLevel::Warning, "escala da raiz"), 0);

    // Returned with its deck tilted and slid out, the truck must still get back its exact place.
    g->PorPlataforma(12, 3);
    g->Devolver();
    EXPECT_FALSE(g->EmUso());
    EXPECT_EQ(raiz->transform()->parent(), pai->transform());
    EXPECT_TRUE(isNear(raiz->transform()->localPosition(), posicao));
    EXPECT_LT(angle(raiz->transform()->localRotation(), giro), 0.01f);
    EXPECT_FALSE(raiz->activeSelf());
    EXPECT_FALSE(g->object()->activeSelf());

    GuinchoDaCena::Zerar();
    EXPECT_FALSE(GuinchoDaCena::Instancia());
}

TEST_F(Guincho, RefusesAModelWithoutItsPlatformOrWithARigidBody) {
    const Ref<SceneObject> semPlataforma = content::addFlatbed(nullptr, Pose{{-40, 0, 0}, Quat::identity()});
    // The deck is found by name in the model, so removing this one node is enough for a refusal.
    destroyNow(semPlataforma->transform()->findDeep("plataforma_pj_0-1")->object().get());
    EXPECT_FALSE(GuinchoDaCena::Preparar(semPlataforma));
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao tem a 'plataforma_pj_0-1': apreensao sem guincho."), 1);

    const Ref<SceneObject> comCorpo = content::addFlatbed(nullptr, Pose{{-80, 0, 0}, Quat::identity()});
    // Put on a wheel deep inside the model rather than on the root, so the check has to look
    // through the children as well.
    comCorpo->transform()->findDeep("wheel_rf_dummy")->object()->add<RigidBody>();
    EXPECT_FALSE(GuinchoDaCena::Preparar(comCorpo));
    EXPECT_EQ(takeLog(LogLevel::Warning, "ganhou um corpo rigido"), 1);
    // Two refusals later the truck prepared first is still the current one.
    EXPECT_EQ(GuinchoDaCena::Instancia(), g);
}

TEST_F(Guincho, TheModelHoldsTheMeasuresItIsDrivenBy) {
    NaEstrada();
    EXPECT_TRUE(isNear(g->Posicao(), {}));
    EXPECT_TRUE(isNear(g->Frente(), Vec3::forward()));
    const Transform& modelo = *raiz->transform();
    EXPECT_NEAR(modelo.worldScale().x, 100, 0.01f);
    // The model's +y runs forward and its +z up.
    EXPECT_TRUE(isNear(modelo.rotation() * Vec3::up(), Vec3::forward()));
    EXPECT_TRUE(isNear(modelo.rotation() * Vec3::forward(), Vec3::up()));
    EXPECT_TRUE(isNear(modelo.position(), {0, GuinchoDaCena::AlturaDoPivo, 0}));
    EXPECT_TRUE(modelo.find(GuinchoDaCena::k_CaminhoDaPlataforma));

    // Each wheel stands on the road at its axle; the tandem straddles the rear axle.
    float tras = 0;
    for (size_t i = 0; i < GuinchoDaCena::k_Rodas.size(); ++i) {
        SCOPED_TRACE(GuinchoDaCena::k_Rodas[i]);
        const Ref<Transform> roda = modelo.findDeep(GuinchoDaCena::k_Rodas[i]);
        ASSERT_TRUE(roda);
        const Vec3 cubo = NoCorpo(roda->position());
        EXPECT_NEAR(cubo.y, GuinchoDaCena::RaioDaRoda, 0.001f);
        // The wheel list alternates sides, so an even index means left, where x is negative.
        EXPECT_EQ(cubo.x < 0, i % 2 == 0) << "left wheels first";
        const Bounds pneu = roda->object()->get<Renderer>()->bounds();
        EXPECT_NEAR(pneu.min().y, 0, 0.01f);
        // The first two names are the front wheels; the other four form the tandem.
        if (i < 2) {
            EXPECT_NEAR(cubo.z, GuinchoDaCena::EixoDaFrente, 0.001f);
        } else {
            // Adds a quarter of each rear wheel's z, which gives their mean. A single rear axle
            // would miss EixoDeTras, as the constant lies between the two.
            tras += cubo.z / 4;
        }
    }
    EXPECT_NEAR(tras, -GuinchoDaCena::EixoDeTras, 0.001f);

    // The deck: its surface, underside, tail and front end where the platform's numbers say.
    const Bounds leito = modelo.find(GuinchoDaCena::k_CaminhoDaPlataforma)->object()->get<Renderer>()->bounds();
    // Heights along the deck are counted from the pivot, so AlturaDoPivo is added to get the
    // height above the road.
    EXPECT_NEAR(leito.min().y, GuinchoDaCena::AlturaDoPivo + GuinchoDaCena::Fundo, 0.005f);
    EXPECT_NEAR(leito.min().z, GuinchoDaCena::Rabo, 0.03f);
    EXPECT_NEAR(NoCorpo(g->PontoDaPlataforma(0, GuinchoDaCena::Cabeceira, GuinchoDaCena::Topo)).y, 1.26f, 0.001f);
    EXPECT_LT(leito.max().x, GuinchoDaCena::MeiaLargura);
    // The whole truck fits the solid box the traffic meets.
    Bounds tudo = leito;
    // Grows from the deck's bounds to take in each part that is drawn, giving the outer size of
    // the whole truck.
    for (const Ref<Renderer>& desenho : raiz->getAllInChildren<Renderer>()) tudo.encapsulate(desenho->bounds());
    EXPECT_LT(tudo.max().z, GuinchoDaCena::Dianteira + 0.06f);
    // TraseiraDaCaixa is a positive length behind the origin, hence the minus sign; 6 cm are
    // allowed at either end for parts that stick out of the box.
    EXPECT_GT(tudo.min().z, -GuinchoDaCena::TraseiraDaCaixa - 0.06f);
    EXPECT_LT(std::max(tudo.max().x, -tudo.min().x), GuinchoDaCena::MeiaLargura);
    EXPECT_LT(tudo.max().y, 3.05f);
}

TEST_F(Guincho, SitsOnTheGroundAndTurnsItsWheelsFromItsOwnMotion) {
    NaEstrada();
    // Driving 1 m spins the wheels by 1 / r radians; driving back turns them back.
    g->Pousar({0, 0, 1}, Vec3::forward(), 0);
    // Distance over radius gives radians, and 57.29578 turns them into degrees.
    EXPECT_NEAR(Giro(), 1 / GuinchoDaCena::RaioDaRoda * 57.29578f, 0.1f);
    // Ten rounds of 40 steps, up to 14.43 m ahead and back in one jump. Ending at the same z must
    // give the same angle, so rounding may not build up over the 400 moves.
    for (int i = 0; i < 400; ++i) g->Pousar({0, 0, 1 + 0.37f * float(i % 40)}, Vec3::forward(), 0);
    g->Pousar({0, 0, 1}, Vec3::forward(), 0);
    EXPECT_NEAR(Giro(), 1 / GuinchoDaCena::RaioDaRoda * 57.29578f, 0.2f);
    // Rolling forwards, the top of the tyre runs ahead of the hub.
    NaEstrada();
    g->Pousar({0, 0, 0.05f}, Vec3::forward(), 0);
    const Transform& roda = *raiz->transform()->findDeep("wheel_lb_dummy");
    // Only the sign is checked, so the model's scale does not matter.
    EXPECT_GT((roda.transformPoint({0, 0, GuinchoDaCena::RaioDaRoda}) - roda.position()).z, 0);

    // Steering: a turn to one side forwards and the same turn reversing steer opposite ways; standing still keeps it.
    const auto esterco = [&] { return Vec3(raiz->transform()->findDeep("wheel_lf_dummy")->localEulerAngles()).z; };
    // Euler angles come as 0 to 360; 350 becomes -10, so that steering to either side gets
    // opposite signs.
    const auto assinado = [](float graus) { return graus > 180 ? graus - 360 : graus; };
    NaEstrada();
    g->Pousar({0, 0, 2}, Quat::euler(0, 5, 0) * Vec3::forward(), 0);
    const float frente = assinado(esterco());
    // The same pose twice means no distance travelled, from which no steering could be worked out;
    // the earlier angle has to stay.
    g->Pousar({0, 0, 2}, Quat::euler(0, 5, 0) * Vec3::forward(), 0);
    EXPECT_NEAR(assinado(esterco()), frente, 0.001f);
    NaEstrada();
    g->Pousar({0, 0, -2}, Quat::euler(0, 5, 0) * Vec3::forward(), 0);
    const float re = assinado(esterco());
    EXPECT_NE(frente, 0);
    // A negative product means that the two angles have opposite signs.
    EXPECT_LT(frente * re, 0);

    // Up a 10 degree ramp it leans back with the road, its reference point on the slope.
    const Ref<BoxCollider> rampa = SceneObject::create("Rampa")->add<BoxCollider>();
    // The -10 turn lifts the ramp's far end. Straight above its centre the surface is at 2.5 + 0.5
    // / cos 10°, about 3.008, the height expected below.
    rampa->transform()->setPose({0, 2.5f, 60}, Quat::euler(-10, 0, 0));
    rampa->setSize({10, 1, 30});
    Physics::sync();
    g->Mostrar();
    g->Pousar({0, 3, 60}, Vec3::forward(), 3);
    EXPECT_NEAR(angle(g->transform()->up(), Vec3::up()), 10, 0.2f);
    EXPECT_LT(g->transform()->forward().y, -0.0f + 0.2f);
    // The sine of 10 degrees is about 0.174, so the two bounds of 0.15 and 0.2 also make sure that
    // the nose points up and not down.
    EXPECT_GT(g->transform()->forward().y, 0.15f);
    EXPECT_NEAR(g->Posicao().y, 3 + 0.5f / std::cos(10 * math::kDegToRad) - 0.5f, 0.05f);
}

TEST_F(Guincho, TiltsAndSlidesItsPlatformToTheRoad) {
    NaEstrada();
    const Transform& plataforma = *raiz->transform()->find(GuinchoDaCena::k_CaminhoDaPlataforma);
    const Vec3 p0 = plataforma.localPosition();
    const Quat r0 = plataforma.localRotation();
    // With the deck level its surface is the top along its whole length, and the tail itself
    // counts as the meeting point with the road.
    for (const float f : {-4.9f, -2.f, 0.f, 1.2f}) EXPECT_EQ(g->Superficie(f), GuinchoDaCena::Topo);
    EXPECT_EQ(g->EncontroComOChao(), GuinchoDaCena::Rabo);

    // The tail of the slid, tilted platform lies where the truck's numbers put it, and the tilt that lays it on the
    // road leaves it there.
    const float theta = g->AnguloParaEncostar(4);
    // The tilt stays between 2 and 28 degrees even when the road would ask for more or less.
    EXPECT_GE(theta, 2);
    EXPECT_LE(theta, 28);
    g->PorPlataforma(theta, 4);
    // The lower edge of the tail is what touches the road, so it is measured at Fundo and not at
    // Topo.
    const Vec3 rabo = NoCorpo(g->PontoDaPlataforma(0, GuinchoDaCena::Rabo, GuinchoDaCena::Fundo));
    EXPECT_NEAR(rabo.z, GuinchoDaCena::ZDoToque(theta, 4), 0.002f);
    EXPECT_NEAR(rabo.y, 0, 0.01f);
    // NaPlataforma must undo PontoDaPlataforma on a deck that is both tilted and slid, with all
    // three coordinates away from zero.
    EXPECT_TRUE(isNear(g->NaPlataforma(g->PontoDaPlataforma(0.4f, -1, 0.2f)), {0.4f, -1, 0.2f}));
    // Behind the tail's meeting with the road the rolling surface is the road.
    EXPECT_LT(g->EncontroComOChao(), GuinchoDaCena::Rabo);
    // One metre past the meeting point the surface is given in deck coordinates; turned back into
    // the truck's frame it has to come out at road height.
    const float noChao = g->EncontroComOChao() - 1;
    EXPECT_NEAR(NoCorpo(g->PontoDaPlataforma(0, noChao, g->Superficie(noChao))).y, 0, 0.02f);
    EXPECT_EQ(g->Superficie(0), GuinchoDaCena::Topo);

    // Straight down the platform sticks out behind the box: the ramp is solid too.
    EXPECT_TRUE(g->Solidos());
    int ligadas = 0;
    for (const Ref<BoxCollider>& caixa : g->object()->getAll<BoxCollider>()) ligadas += caixa->enabled() ? 1 : 0;
    // One box for the truck itself and a second for the deck sticking out behind it.
    EXPECT_EQ(ligadas, 2);

    g->PorPlataforma(0, 0);
    // Compared with the pose read before the first tilt, so no trace of the movement may remain.
    EXPECT_EQ(plataforma.localPosition(), p0);
    EXPECT_EQ(plataforma.localRotation(), r0);

    // Without any ground the tilt still stays in its range.
    destroyNow(Find::byName("Chao").get());
    // The floor must be gone from the physics world as well before the tilt is asked for again.
    Physics::sync();
    const float semChao = g->AnguloParaEncostar(4);
    EXPECT_GE(semChao, 2);
    EXPECT_LE(semChao, 28);
    // The touching point with the deck level and not slid out, as a distance behind the truck's
    // origin.
    EXPECT_NEAR(GuinchoDaCena::ZDoToque(0, 0), -4.921f, 1e-5f);
}

TEST_F(Guincho, CarriesALoadFromWhereItStood) {
    NaEstrada();
    const Ref<SceneObject> moto =
        clone(Resources::loadTemplate("Veiculos/Vevir").get(), {0.3f, 0, -7}, Quat::euler(0, 8, 0));
    const auto carga = std::make_shared<CargaDoGuincho>(moto->add<KelsaVeiculos::VeiculoDaGaragem>());
    // Frozen before it is handed to the truck, so that physics does not move the bike while the
    // truck poses it.
    carga->Congelar();
    ASSERT_TRUE(carga->EhMoto);
    // The deck goes down first, since the load's place is worked out against the deck as it lies
    // at that moment.
    g->PorPlataforma(g->AnguloParaEncostar(4), 4);
    const auto& lqm = *moto->getInChildren<Brivo_Pro::BrivoBikeController>();
    const Vec3 antes = moto->transform()->position();
    const Quat giro = moto->transform()->rotation();
    float f = 0, lat = 0, psi = 0;
    // The last three are results: where the standing bike is along, across and turned on the deck.
    // It was put 0.3 m to the side, and that is what lat returns.
    g->Carregar(carga, f, lat, psi);
    EXPECT_TRUE(g->Carregando());
    EXPECT_NEAR(lat, 0.3f, 0.02f);
    // The load is posed during the frame, so its place is read afterwards; being taken over must
    // not make it jump.
    frame();
    EXPECT_TRUE(isNear(moto->transform()->position(), antes, 0.001f));
    EXPECT_LT(angle(moto->transform()->rotation(), giro), 0.05f);

    // A weight above 1 counts as 1, below 0 as 0: then the load sits on its platform pose.
    g->MoverCarga(f, lat, psi, 2);
    frame();
    EXPECT_TRUE(isNear(moto->transform()->position(), antes, 0.001f));
    // The weight blends between where the bike stood, at 1, and its pose on the deck, at 0. This
    // value counts as 0, so the bike has to move.
    g->MoverCarga(f, lat, psi, -1);
    frame();
    EXPECT_GT(distance(moto->transform()->position(), antes), 0.01f);

    // Up on the level deck, straight and centred, it stands as high over the deck as it stood over the road.
    g->PorPlataforma(0, 0);
    // Zero offset, angle and weight: the pose now comes from the deck alone.
    g->MoverCarga(0, 0, 0, 0);
    frame();
    const float deck = GuinchoDaCena::AlturaDoPivo + GuinchoDaCena::Topo;
    EXPECT_NEAR(moto->transform()->position().y, deck + antes.y, 0.005f);
    EXPECT_NEAR(lqm.bikeReferences.FrontWheel->position().x, 0, 0.05f);
    EXPECT_NEAR(lqm.bikeReferences.RearWheel->position().x, 0, 0.05f);
    // Both wheels on the centre line and the front one over a metre further ahead: the bike faces
    // the way the truck does.
    EXPECT_GT(lqm.bikeReferences.FrontWheel->position().z, lqm.bikeReferences.RearWheel->position().z + 1);

    // The truck lets go first, so it no longer poses the bike when Soltar puts it back on the
    // road.
    g->Descarregar();
    carga->Soltar(true);
    EXPECT_TRUE(isNear(moto->transform()->position(), antes, 0.001f));
    g->Devolver();
}

TEST_F(Guincho, SeesWhatBlocksItAndWaitsForItsFootprintToClear) {
    NaEstrada();
    // A short look still sweeps half a metre: a body 0.3 m beyond the probe's reach blocks.
    const Ref<RigidBody> carro = Caixote({0, 1.2f, 2.9f + 1.15f + 0.5f + 0.3f});
    // The cube's near face is at 4.85 - 0.5 = 4.35, which is 0.3 past 4.05. A look of 0.1 m would
    // fall short of it, while the half metre minimum reaches it.
    EXPECT_TRUE(g->Obstaculo(0.1f, false, nullptr));
    EXPECT_FALSE(g->Obstaculo(0.1f, true, nullptr));
    // The object passed in is left out of the search, so a vehicle the caller knows about does not
    // stop the truck.
    EXPECT_FALSE(g->Obstaculo(0.1f, false, carro->object()));
    carro->setKinematic(true);
    EXPECT_FALSE(g->Obstaculo(0.1f, false, nullptr));
    destroyNow(carro->object().get());

    // Switched off with a car inside its footprint, the boxes stay off; 0.4 s after it leaves they come back.
    const Ref<RigidBody> dentro = Caixote({0, 1, 0});
    g->Solido(false);
    EXPECT_EQ(takeLog(LogLevel::Info, "caixas desligadas"), 1);
    // Far longer than the 0.4 s of clear space needed, so it is the cube inside that keeps the
    // boxes off.
    run(2);
    EXPECT_FALSE(g->Solidos());
    destroyNow(dentro->object().get());
    Physics::sync();
    const float livre = Time::now();
    ASSERT_TRUE(runUntil([&] { return g->Solidos(); }, 2));
    // Accepts 0.39 to 0.81 s: no sooner than the 0.4 s rest, with room above it for the moment at
    // which the gap is noticed.
    EXPECT_NEAR(Time::now() - livre, 0.6f, 0.21f);
    EXPECT_EQ(takeLog(LogLevel::Info, "caixas religadas"), 1);
}

TEST_F(Guincho, ATrafficCarInItsWayUnseenGoesBackToThePoolInsteadOfBlocking) {
    const Ref<Qzt_TrafficSpawner> spawner = SceneObject::create("Spawner")->add<Qzt_TrafficSpawner>();
    // The spawner may add no cars of its own, so the one listed by hand is the only traffic.
    spawner->maximumActiveVehicles = 0;
    spawner->radius = 400;
    const Ref<SceneObject> camera = SceneObject::create("Camera");
    camera->setTag(Camera::kMainTag);
    camera->add<Camera>();
    // Behind the truck and turned by 180 degrees, the camera looks away from the car; in view, the
    // car would not qualify for being taken off the road.
    camera->transform()->setPose({0, 2, -30}, Quat::euler(0, 180, 0));
    NaEstrada();
    const Ref<Qzt_CarController> carro =
        clone(Resources::loadTemplate("Trafego/Hatch").get(), {0, 0.6f, 6.5f}, Quat::identity())
            ->get<Qzt_CarController>();
    // Being on this list makes the car one of the spawner's, which is why it is switched off for
    // the pool and not destroyed.
    spawner->spawnedTrafficVehicles.push_back(carro);
    Physics::sync();
    EXPECT_FALSE(g->Obstaculo(3, false, nullptr));
    EXPECT_FALSE(carro->object()->activeSelf());
    EXPECT_EQ(takeLog(LogLevel::Info, "na frente do guincho, fora da tela: de volta ao pool."), 1);
}

TEST_F(Guincho, PlaysItsEngineAndTheReversingBeep) {
    NaEstrada();
    const Ref<SoundSource> motor = g->transform()->find("Motor")->object()->get<SoundSource>();
    const Ref<SoundSource> bip = g->transform()->find("Bip de re")->object()->get<SoundSource>();
    EXPECT_TRUE(motor->clip());
    // Plays from the time the truck is shown, without a call to Motor.
    EXPECT_TRUE(motor->isPlaying());
    EXPECT_FALSE(bip->isPlaying());
    g->Re(true);
    EXPECT_TRUE(bip->isPlaying());
    g->Re(false);
    EXPECT_FALSE(bip->isPlaying());
    // The second argument turns the engine sound off.
    g->Motor(0, false);
    EXPECT_FALSE(motor->isPlaying());

    // A 1100 Hz tone for 0.45 s of each second, then silence.
    const Asset<SoundClip> clipe = BipDeRe();
    const std::span<const float> amostras = clipe->samples();
    EXPECT_EQ(clipe->frames(), 22050);
    float pico = 0;
    int cruzamentos = 0;
    // The first quarter of a second lies well inside the tone, so no silence is counted in.
    for (size_t i = 1; i < 22050 / 4; ++i) {
        pico = std::max(pico, std::abs(amostras[i]));
        cruzamentos += (amostras[i - 1] < 0) != (amostras[i] < 0) ? 1 : 0;
    }
    // A tone crosses zero twice per cycle: 1100 Hz gives about 550 crossings in 0.25 s, and 550 /
    // 0.25 / 2 = 1100.
    EXPECT_NEAR(cruzamentos / 0.25f / 2, 1100, 40);
    EXPECT_GT(pico, 0.35f);
    // Starts a millisecond after the 0.45 s mark, at sample 9944, so rounding at the tone's last
    // sample does not matter.
    for (size_t i = size_t(22050 * 0.451f); i < amostras.size(); ++i) ASSERT_EQ(amostras[i], 0) << i;
}

TEST_F(Guincho, LightsItsHeadlampsAndTailLampsWhileOutAndTheTailOfThePlatformRidesWithIt) {
    NaEstrada();
    // Gives the lamps time to come up before their level is read.
    run(0.5);
    const Ref<Transform> leito = raiz->transform()->find(GuinchoDaCena::k_CaminhoDaPlataforma);
    int farois = 0, lanternas = 0, noLeito = 0;
    for (const Ref<KelsaLuzes::LampadaDeVeiculo>& lampada :
         raiz->getAllInChildren<KelsaLuzes::LampadaDeVeiculo>(Inactive::Include)) {
        const Vec3 rumo = g->transform()->inverseTransformDirection(lampada->transform()->forward());
        const Vec3 onde = NoCorpo(lampada->transform()->position());
        SCOPED_TRACE(lampada->name());
        EXPECT_GT(lampada->Nivel(), 0.2f) << "lit";
        // Colour tells the two kinds apart: white ones are counted as headlamps, and whatever is
        // not white must face backwards.
        if (lampada->cor == KelsaLuzes::LuzesDoVeiculo::k_Branco) {
            ++farois;
            EXPECT_GT(rumo.z, 0.99f) << "ahead";
            EXPECT_NEAR(onde.z, GuinchoDaCena::Dianteira, 0.06f);
        } else {
            ++lanternas;
            EXPECT_LT(rumo.z, -0.99f) << "behind";
            // Lamps parented to the deck slide and tilt with it; the other tail lamps stay with
            // the chassis.
            if (lampada->transform()->isChildOf(leito.get())) ++noLeito;
        }
    }
    EXPECT_EQ(farois, 2);
    EXPECT_EQ(lanternas, 4);
    EXPECT_EQ(noLeito, 2);
    // The truck's own count must agree with the 2 + 4 lamps found in the model.
    EXPECT_EQ(raiz->get<LuzesDoGuincho>()->Lampadas(), 6);
}

} // namespace
} // namespace KelsaGuincho
