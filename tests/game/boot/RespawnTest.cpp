#include "game/boot/pause/BuscaDeFaixa.h"

#include "content/player/Player.h"
#include "engine/physics/Physics.h"
#include "game/boot/Pausa.h"
#include "game/boot/pause/TelaDePause.h"
#include "game/character/JogadorAtivo.h"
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
            box({0, -1, 0}, {200, 2, 200});
            content::addPlayer(SceneObject::create("root"), {{-3, 0, 30}, {}});
        });
        const auto first = waypoint(0);
        first->nextWaypoint = waypoint(20);
    }

    static Ref<Qzt_Waypoint> waypoint(float x) {
        const Ref<SceneObject> object = SceneObject::create("waypoint");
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

    static KelsaUI::PontoDaFaixa search(Ref<RigidBody> own = nullptr) {
        return AchouRua({-3, 0, 30}, own, *KelsaPersonagem::JogadorAtivo::Raiz()).value();
    }
};

TEST_F(RespawnTest, OnlyOtherPeoplesBodiesBlockASpot) {
    box({1, 0.5f, 1}, Vec3::one());
    const Ref<RigidBody> body = parked(0);
    EXPECT_TRUE(isNear(search(body).Chao, {0, 0, 0}));
    EXPECT_NEAR(search(body).Yaw, 90, 0.01f);
    EXPECT_TRUE(isNear(search().Chao, {20, 0, 0}));
    EXPECT_NEAR(search().Yaw, 80, 0.01f) << "the last waypoint goes by its own heading";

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
    frame(2);
    EXPECT_FALSE(Pausa::Pausado());
}

} // namespace
