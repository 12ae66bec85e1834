/*
 * Checks where a respawn puts the player, his bike and his phone, and what becomes of traffic in
 * the way. The fixture lays flat ground and two linked waypoints, so the lane search has x = 0 and
 * x = 20 to choose from. One test asks AchouRua directly; the others pause the game, call Respawn
 * on the pause screen and let frames pass until the pause has ended.
 */
#include "game/boot/pause/BuscaDeFaixa.h"

#include "content/bikes/BikeTemplates.h"
#include "content/phone/Phone.h"
#include "content/player/Player.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/Physics.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/Pausa.h"
#include "game/boot/pause/TelaDePause.h"
#include "game/character/JogadorAtivo.h"
#include "game/phone/Celular.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"
#include "support/GameTest.h"

namespace {

using KelsaControles::Pausa;
using KelsaUI::AchouRua;

/// A lane that runs east, half a metre over the ground, through x = 0 and 20.
class RespawnTest : public GameTest {
protected:
    RespawnTest() {
        startInEmptyCity([] {
            // Two metres thick and centred at y = -1, so its top is at y = 0, the height of the
            // ground points expected below.
            box({0, -1, 0}, {200, 2, 200});
            content::addPlayer(SceneObject::create("root"), {{-3, 0, 30}, {}});
        });
        const auto first = waypoint(0);
        // The link gives the first waypoint a heading of 90 degrees, from x = 0 to x = 20. The
        // second has no next one to aim at.
        first->nextWaypoint = waypoint(20);
    }

    static Ref<Qzt_Waypoint> waypoint(float x) {
        const Ref<SceneObject> object = SceneObject::create("waypoint");
        // Yaw 80 instead of 90 tells a heading read from the waypoint apart from one worked out
        // from the link.
        object->transform()->setPose({x, 0.5f, 0}, Quat::euler(0, 80, 0));
        return object->add<Qzt_Waypoint>();
    }

    static Ref<SceneObject> box(Vec3 position, Vec3 size) {
        const Ref<SceneObject> object = SceneObject::create("box");
        object->transform()->setPosition(position);
        object->add<BoxCollider>()->setSize(size);
        return object;
    }

    static Ref<RigidBody> parked(float x) { return box({x, 0.5f, 0}, Vec3::one())->add<RigidBody>(); }

    // A body passed as own does not count as an obstacle. An empty result makes value() throw,
    // which fails the test.
    static KelsaUI::PontoDaFaixa search(Ref<RigidBody> own = nullptr) {
        return AchouRua({-3, 0, 30}, own, *KelsaPersonagem::JogadorAtivo::Raiz()).value();
    }
};

TEST_F(RespawnTest, OnlyOtherPeoplesBodiesBlockASpot) {
    // A collider without a body, covering 0.5 to 1.5 in x and z. The search still answers x = 0
    // with it there.
    box({1, 0.5f, 1}, Vec3::one());
    const Ref<RigidBody> body = parked(0);
    EXPECT_TRUE(isNear(search(body).Chao, {0, 0, 0}));
    EXPECT_NEAR(search(body).Yaw, 90, 0.01f);
    EXPECT_TRUE(isNear(search().Chao, {20, 0, 0}));
    EXPECT_NEAR(search().Yaw, 80, 0.01f) << "the last waypoint goes by its own heading";

    // Now both spots are taken: the search falls back to the first and warns once.
    parked(20);
    EXPECT_TRUE(isNear(search().Chao, {0, 0, 0}));
    EXPECT_EQ(takeLog(LogLevel::Warning, "nenhum ponto livre"), 1);
}

TEST_F(RespawnTest, TrafficMakesWayForThePlayerAndThePauseEnds) {
    const Ref<SceneObject> car = parked(0)->object();
    car->setLayer(Layers::find("Qzt_TrafficVehicle"));
    car->add<Qzt_CarController>()->setEnabled(false);

    Pausa::Pausar();
    KelsaUI::TelaDePause::Instancia()->Respawn();
    EXPECT_TRUE(isNear(KelsaPersonagem::JogadorAtivo::Raiz()->position(), {0, 0.1f, 0}));
    EXPECT_TRUE(isNear(KelsaPersonagem::JogadorAtivo::Raiz()->forward(), {1, 0, 0}));
    EXPECT_FALSE(car->activeSelf());
    // The pause is not over when Respawn returns, so it is checked two frames later.
    frame(2);
    EXPECT_FALSE(Pausa::Pausado());
}

TEST_F(RespawnTest, ThePhoneKeyWaitsForThePauseAndARespawnPutsThePhoneAway) {
    content::addPhone(*SceneObject::create("Sistemas"));
    frame(2);
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    ASSERT_TRUE(celular);
    Pausa::Pausar();
    frame();
    SimulatedInput::key(Key::Tab, true);
    frame();
    SimulatedInput::key(Key::Tab, false);
    EXPECT_FALSE(celular->Ligado());

    // Opened from code, since the key does nothing during the pause, so that the respawn has a
    // phone to put away.
    celular->Abrir();
    KelsaUI::TelaDePause::Instancia()->Respawn();
    frame(2);
    EXPECT_FALSE(Pausa::Pausado());
    EXPECT_FALSE(celular->Ligado());
}

TEST_F(RespawnTest, ARiddenBikeStandsOnTheLaneWithHimAtItsLeft) {
    using KelsaBikeIntegration::LqmBikeDriveSource;
    const auto bike =
        clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")), {-3, 0, 20}, {})->get<LqmBikeDriveSource>();
    const auto player = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
    run(1);
    // Side -1 is the left; 0.3 m further out he stands beside the bike, close enough for the key
    // to mount it.
    player->place(bike->MountPointGround(-1) - bike->LevelFrame()->right() * 0.3f, {});
    run(0.3);
    SimulatedInput::key(Key::F, true);
    frame(2);
    SimulatedInput::key(Key::F, false);
    ASSERT_TRUE(runUntil([&] { return bike->State() == LqmBikeDriveSource::RideState::Riding; }, 5));
    run(1);

    Pausa::Pausar();
    KelsaUI::TelaDePause::Instancia()->Respawn();
    frame(4);
    EXPECT_FALSE(Pausa::Pausado());
    EXPECT_EQ(bike->State(), LqmBikeDriveSource::RideState::OnFoot);
    // The lane runs east from the origin: he stands north of the bike, both facing east.
    const Vec3 atBike = bike->transform()->position();
    EXPECT_NEAR(atBike.x, 0, 0.01f);
    EXPECT_NEAR(atBike.z, 0, 0.01f);
    // A dot product over 0.99 allows a lean of about 8 degrees.
    EXPECT_GT(dot(bike->transform()->up(), Vec3::up()), 0.99f);
    EXPECT_TRUE(isNear(bike->transform()->forward().flat().normalized(), {1, 0, 0}, 0.01f));
    // Facing east, left is north, which is +z: 1.2 m from the bike at the origin.
    EXPECT_TRUE(isNear(player->position(), {0, 0, 1.2f}, 0.05f));
    EXPECT_TRUE(isNear(player->rotation() * Vec3::forward(), {1, 0, 0}, 0.01f));
}

} // namespace
