#include "game/bike/rider/RidingYard.h"

#include "game/bike/falls/FrenteNaParede.h"
#include "game/bike/stunts/TempoDeGrau.h"

namespace {

using KelsaBikeIntegration::FrenteNaParede;

/// Writes a wheelie ceiling every frame just before the front-wall probe, as the fender does.
class TetoDoParaBarro : public Behaviour {
public:
    static constexpr int kOrder = 14900;
    Ref<Brivo_Pro::BrivoBikeController> moto;
    float teto = math::kInfinity;
    void onUpdate() {
        if (moto) moto->externalWheelieLimit = teto;
    }
};

class FrontWall : public RidingYard {
protected:
    /// Lifts the front to that angle and lets the controller go on from there.
    void lift(float degrees) {
        controller().wheelieAngle = degrees;
        controller().wheelieAngularVelocity = 0;
        frame();
    }
    const FrenteNaParede::Estado& estado() const { return *FrenteNaParede::Instancia()->EstadoDe(bike->Controlador()); }
};

TEST_F(FrontWall, AnotherSystemsLowerCeilingStaysInForceEveryFrame) {
    getOn();
    // A wall ahead keeps the probe measuring, so that its own ceiling is infinite while the fender's is 20.
    const Ref<SceneObject> wall = addBlock({0, 1.5f, 4}, {6, 3, 0.5f});
    const Ref<TetoDoParaBarro> fender = SceneObject::create("Para-barro")->add<TetoDoParaBarro>();
    fender->moto = bike->Controlador();
    fender->teto = 20;
    for (int i = 0; i < 10; ++i) {
        frame();
        EXPECT_EQ(controller().externalWheelieLimit, 20) << "frame " << i;
    }
    // Once the fender lifts its ceiling, nothing of it is left.
    fender->teto = math::kInfinity;
    frame(2);
    EXPECT_EQ(controller().externalWheelieLimit, math::kInfinity);
    destroyNow(wall);
}

TEST_F(FrontWall, AFrontHeldUpOnAWallSlidesAndABikeLeftOutOfTheListIsNoLongerPushed) {
    getOn();
    const float front = bike->Controlador()->bikeReferences.FrontWheel->position().z;
    const Ref<SceneObject> wall = addBlock({0, 1.5f, front + 0.2f}, {6, 3, 0.4f});
    lift(40);
    ASSERT_TRUE(runUntil([&] { return estado().Segurando; }, 1));
    EXPECT_TRUE(FrenteNaParede::Segurando(bike->Controlador()));
    EXPECT_GT(controller().externalWheelieMin, 1);
    ASSERT_TRUE(runUntil([&] { return estado().Descendo; }, 2));
    // Switched off mid-slide, its bridge leaves the list: the record must stop pushing the bike back.
    bike->setEnabled(false);
    frame();
    EXPECT_FALSE(estado().Descendo);
    bike->get<RigidBody>()->setVelocity({});
    run(0.2);
    EXPECT_NEAR(bike->get<RigidBody>()->velocity().z, 0, 0.05f);
    bike->setEnabled(true);
    destroyNow(wall);
}

TEST_F(FrontWall, ADestroyedBikesRecordIsDropped) {
    getOn();
    const Ref<Brivo_Pro::BrivoBikeController> moto = bike->Controlador();
    run(0.2);
    ASSERT_TRUE(FrenteNaParede::Instancia()->EstadoDe(moto));
    destroyNow(bike->object());
    frame(2);
    EXPECT_FALSE(FrenteNaParede::Instancia()->EstadoDe(moto));
}

TEST_F(FrontWall, AFloorAboveTheFendersCeilingDoesNotHoldTheFront) {
    getOn();
    const float front = bike->Controlador()->bikeReferences.FrontWheel->position().z;
    const Ref<SceneObject> wall = addBlock({0, 1.5f, front + 0.2f}, {6, 3, 0.4f});
    const Ref<TetoDoParaBarro> fender = SceneObject::create("Para-barro")->add<TetoDoParaBarro>();
    fender->moto = bike->Controlador();
    lift(40);
    ASSERT_TRUE(runUntil([&] { return estado().Segurando; }, 1));
    // The tail resting on the road stops the wheelie below where the wall would hold the front.
    fender->teto = 3;
    frame(2);
    EXPECT_FALSE(estado().Segurando);
    EXPECT_EQ(controller().externalWheelieMin, 0);
    EXPECT_EQ(controller().externalWheelieLimit, fender->teto);
    destroyNow(wall);
}

TEST_F(FrontWall, AnOverhangCapsTheWheelieBelowIt) {
    getOn();
    const Vec3 front = bike->Controlador()->bikeReferences.FrontWheel->position();
    const Ref<SceneObject> bar = addBlock({0, front.y + 0.9f, front.z - 0.2f}, {6, 0.2f, 1});
    lift(10);
    ASSERT_TRUE(runUntil([&] { return std::isfinite(controller().externalWheelieLimit); }, 1));
    EXPECT_GE(controller().externalWheelieLimit, 1);
    EXPECT_LT(controller().externalWheelieLimit, 40);
    destroyNow(bar);
    frame(2);
    EXPECT_EQ(controller().externalWheelieLimit, math::kInfinity);
}

TEST_F(FrontWall, OnTheThrottleAgainstAWallTheFrontIsNoWheelieAndPastBalanceTheBikeDoesNotStandOnItsTail) {
    using KelsaBikeIntegration::TempoDeGrau;
    ASSERT_TRUE(TempoDeGrau::Instancia());
    // Below balance the wall holds the front up while the throttle pushes the bike into it, at a standstill.
    getOn();
    const float front = bike->Controlador()->bikeReferences.FrontWheel->position().z;
    Ref<SceneObject> wall = addBlock({0, 1.5f, front + 0.3f}, {6, 3, 0.4f});
    hold(Key::W);
    lift(40);
    ASSERT_TRUE(runUntil([&] { return controller().externalWheelieMin > 1; }, 1));
    run(2);
    EXPECT_GT(controller().externalWheelieMin, 1);
    EXPECT_GT(controller().wheelieAngle, 8);
    EXPECT_LT(math::abs(controller().localBikeVelocity.z), 1);
    EXPECT_EQ(TempoDeGrau::Atual(), 0) << "the timer counted a front resting on a wall";
    hold(Key::W, false);
    destroyNow(wall);
    park("Vevir");

    // Past balance, with the tail on the road, a gate the front leans on held him there, ridden, for good.
    getOn();
    wall = addBlock({0, 0.65f, front + 0.5f}, {6, 1.3f, 0.1f});
    hold(Key::W);
    lift(70);
    const float balance = controller().bikeWheelie.balanceAngle;
    const auto offItsTail = [&] { return bike->State() == RideState::Falling || controller().wheelieAngle < balance; };
    EXPECT_TRUE(runUntil(offItsTail, 2));
    run(2);
    EXPECT_TRUE(offItsTail()) << "on its tail at " << controller().wheelieAngle << " degrees";
    hold(Key::W, false);
    destroyNow(wall);
}

TEST_F(FrontWall, AskedOffWithTheFrontUpOnAWallHeLetsItDownAndGetsOff) {
    getOn();
    const float front = bike->Controlador()->bikeReferences.FrontWheel->position().z;
    const Ref<SceneObject> wall = addBlock({0, 1.5f, front + 0.3f}, {6, 3, 0.4f});
    hold(Key::W);
    lift(40);
    ASSERT_TRUE(runUntil([&] { return controller().externalWheelieMin > 1; }, 1));
    run(1);
    // Still on the throttle, as a player who presses F against a gate is.
    tap(Key::F);
    EXPECT_TRUE(reaches(RideState::Dismounting, 3)) << "still riding at " << controller().wheelieAngle << " degrees";
    hold(Key::W, false);
    EXPECT_TRUE(reaches(RideState::OnFoot, 5));
    destroyNow(wall);
}

} // namespace
