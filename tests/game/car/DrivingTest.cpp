/*
 * Drives whole cars through simulated time and checks what a player would notice: starting,
 * shifting, reversing, steering, skidding, righting, parking and losing a wheel. A test puts a car
 * on the fixture's road, feeds it key presses or direct inputs, lets time run for a fixed span or
 * until a condition holds, and then reads the car's state. Time moves on only through the run
 * helpers, so a value set between two of them is seen by the next step. Gravity, the road and the
 * presets are shared by the whole scene, and a test that reuses them has to put them back itself.
 */
#include "CarTest.h"

#include "engine/audio/SoundSource.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/Terrain.h"
#include "game/car/Vekt_Events.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_BodyTilt.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/settings/Vekt_GroundMaterials.h"
#include "game/vehicles/services/DesvirarVeiculo.h"

namespace {

using DrivingTest = CarTest;

TEST_F(DrivingTest, TheKeyStartsTheEngineAfterASecondAndItIdlesInPlace) {
    spawn("sabre", false);
    const Vec3 parked = position();
    SimulatedInput::key(Key::I, true);
    run(0.9);
    EXPECT_TRUE(car->engineStarting);
    EXPECT_FALSE(car->engineRunning);
    run(0.2);
    EXPECT_TRUE(car->engineRunning);
    // Tilting gravity by 3 degrees stands in for a slope. At 9.81 m/s² it pulls with about 0.51
    // m/s², which would carry a free body some 9 m in the 6 s below. The body is woken because a
    // sleeping one would not feel the change.
    Physics::setGravity(Quat::euler(3, 0, 0) * Physics::gravity());
    car->Rigid()->wake();
    run(6);
    EXPECT_NEAR(car->engineRPM, 750, 80);
    EXPECT_TRUE(isNear(position(), parked, 0.02f));

    SimulatedInput::key(Key::W, true);
    SimulatedInput::key(Key::D, true);
    run(2);
    EXPECT_GT(car->speed, 10);
    EXPECT_GT(position().x, parked.x + 1);
}

TEST_F(DrivingTest, ShiftsUpThroughNeutralAtTheRightRevsAndSpeed) {
    spawn("sabre");
    const Ref<Vekt_Gearbox> gearbox = car->Gearbox();
    drive({.throttleInput = 1});
    float lastShift = 0;
    // Gears count from 0, so the loop watches the four shifts out of gears 0 to 3, and gear + 1 is
    // the one engaged afterwards. The target speed is that of the gear being left: with a target
    // of 50 the shift must begin between 39.75 and 42.25.
    for (int gear = 0; gear < 4; ++gear) {
        ASSERT_TRUE(runUntil([&] { return gearbox->shiftingNow; }, 30));
        const float start = Time::now();
        EXPECT_GE(car->engineRPM, 5500);
        EXPECT_NEAR(car->speed / gearbox->TargetSpeeds()[gear], 0.82f, 0.025f);
        EXPECT_GT(start - lastShift, 0.95f);
        EXPECT_EQ(gearbox->gearInput, 0);
        // The result of this wait is not checked here. A shift still going after 1 s would show
        // below as a duration near 1 instead of 0.2.
        runUntil([&] { return !gearbox->shiftingNow; }, 1);
        lastShift = Time::now();
        EXPECT_NEAR(lastShift - start, 0.2f, 0.04f);
        EXPECT_EQ(gearbox->currentGear, gear + 1);
    }
    // The speed is written straight into the car and no frame follows, so the gearbox chooses from
    // exactly 400.
    car->speed = 400;
    EXPECT_EQ(gearbox->FindEligibleGear(), 5);
}

// Stopped dead by a post at full throttle, the engine slips free of the wheels rather than stall and revs over the
// down-shift point; the box truck held third gear there and could not pull away up a steep street.
TEST_F(DrivingTest, HeldAtAStandUnderThrottleTheAutomaticDropsToFirst) {
    spawn("yankee");
    const Ref<BoxCollider> wall = SceneObject::create("Wall")->add<BoxCollider>();
    wall->transform()->setPosition(position() + car->transform()->forward() * 30 + Vec3::up());
    wall->transform()->setRotation(car->transform()->rotation());
    wall->setSize({8, 3, 1});
    drive({.throttleInput = 1});
    // The truck must first have reached third gear, index 2, and only then be stopped. The
    // slow-speed condition would also hold before it had moved, and the drop to first would then
    // prove nothing.
    ASSERT_TRUE(runUntil([&] { return car->currentGear >= 2; }, 20));
    ASSERT_TRUE(runUntil([&] { return car->absoluteSpeed() < 0.5f; }, 20));
    EXPECT_GT(car->engineRPM, car->Gearbox()->shiftDownRPM);
    EXPECT_TRUE(runUntil([&] { return car->Gearbox()->currentGear == 0 && !car->Gearbox()->shiftingNow; }, 3));
    // Two more seconds at full throttle show that the gearbox stays in first and does not hunt
    // upwards again.
    run(2);
    EXPECT_EQ(car->Gearbox()->currentGear, 0);
}

TEST_F(DrivingTest, TheBrakeReversesNearRestAndLettingGoReturnsToFirst) {
    spawn("vizoduvo");
    // The pedal position that asks for reverse lies between the two values used here: 0.7 for a
    // second does nothing, 0.8 engages it. Speed is signed, so driving backwards reads below zero.
    drive({.brakeInput = 0.7f});
    run(1);
    EXPECT_FALSE(car->reversingNow);
    drive({.brakeInput = 0.8f});
    run(3);
    EXPECT_EQ(car->direction, -1);
    EXPECT_LT(car->speed, -10);

    drive({.throttleInput = 1}); // Which brakes, in reverse.
    ASSERT_TRUE(runUntil([&] { return car->speed > -3; }, 3));
    drive({});
    run(0.5);
    EXPECT_FALSE(car->reversingNow);
    EXPECT_EQ(car->currentGear, 0);
}

TEST_F(DrivingTest, SteeringIsQuickAtRestSmallAtSpeedAndNeverBeyondFullLock) {
    spawn("sabre");
    const Ref<Vekt_Axle> front = car->FrontAxle();
    front->steerSpeed = 1;
    front->maxSteerAngle = 40;
    drive({.steerInput = 1});
    // The clock starts at the first movement of the wheels, which keeps the delay of the input out
    // of the measurement. Reaching 39.9 degrees in 0.27 s is about 148 degrees per second.
    runUntil([&] { return front->steerAngle > 0; }, 1);
    const float start = Time::now();
    ASSERT_TRUE(runUntil([&] { return front->steerAngle >= 39.9f; }, 1));
    EXPECT_NEAR(Time::now() - start, 0.27f, 0.04f);
    EXPECT_GT(front->rightWheelCollider->WheelCollider()->steerAngle(),
              front->leftWheelCollider->WheelCollider()->steerAngle());

    ASSERT_TRUE(reach(100));
    hold(101, 0, 2);
    hold(101, 1, kFrame);
    EXPECT_NEAR(car->Inputs()->steerInput, 0.2f, 0.01f);

    const Ref<Vekt_BodyTilt> tilt = car->OtherAddonsManager()->BodyTilt();
    tilt->sidewaysTiltMultiplier = 100;
    hold(100, 1, 2);
    // Euler angles may come back as 353.1 instead of -6.9. deltaAngle folds both to the short way
    // round, so a lean to either side measures 6.9.
    EXPECT_NEAR(math::abs(math::deltaAngle(0, tilt->_tiltRoot()->localEulerAngles().z)), 6.9f, 0.11f);

    car->Inputs()->steeringCurve = Curve::constant(40);
    frame();
    EXPECT_EQ(car->Inputs()->steerInput, 1);
}

TEST_F(DrivingTest, TyresSquealOnlyWhileTheySlip) {
    spawn("sabre");
    const Ref<Vekt_WheelCollider> rear = car->RearAxle()->leftWheelCollider;
    ASSERT_TRUE(reach(60));
    hold(60, 0, 1);
    EXPECT_FALSE(rear->isSkidding);
    EXPECT_FALSE(rear->skidAudioSource->isPlaying());

    drive({.handbrakeInput = 1});
    run(0.8);
    EXPECT_TRUE(rear->isSkidding);
    EXPECT_TRUE(rear->skidAudioSource->isPlaying());
    EXPECT_GT(rear->skidAudioSource->volume(), 0.3f);
    EXPECT_GT(rear->totalWheelTemp, 25);
}

TEST_F(DrivingTest, AnOverturnedCarIsLiftedAndRighted) {
    // The town's own service would turn it over first.
    Find::first<KelsaVeiculos::DesvirarVeiculo>()->setEnabled(false);
    spawn("journey");
    Vekt::Transport(car, {0, 1.2f, 0}, Quat::euler(0, 30, 180));
    // The car must still lie on its roof after 2.9 s and be upright by 3.2 s, which places the
    // righting at about 3 s. The height is read just before it, as the base for the 3 m lift.
    run(2.9);
    EXPECT_GT(roll(), 170);
    const float height = position().y;
    ASSERT_TRUE(runUntil([&] { return roll() < 1; }, 0.3));
    EXPECT_NEAR(position().y, height + 3, 0.1f);
    run(3);
    EXPECT_TRUE(car->IsGrounded());
    EXPECT_NEAR(car->transform()->eulerAngles().y, 30, 3);
}

TEST_F(DrivingTest, ACarThatThePlayerLeftIgnoresKeysAndHoldsOnAHill) {
    for (const char* id : {"vizoduvo", "yankee"}) {
        road->transform()->setRotation({});
        spawn(id);
        int changes = 0;
        // The listener holds a reference to the local counter, so it is removed before this pass
        // of the loop ends. It listens only around the deregistering, which must raise the event
        // exactly once.
        const ListenerToken token = Vekt_Events::OnVehicleChanged.add([&] { ++changes; });
        Vekt::DeRegisterPlayerVehicle();
        Vekt_Events::OnVehicleChanged.remove(token);
        EXPECT_EQ(changes, 1);

        Physics::setGravity(Quat::euler(10, 0, 0) * Vec3(0, -9.81f, 0));
        car->Rigid()->wake();
        for (const Key key : {Key::W, Key::I}) SimulatedInput::key(key, true);
        run(1);
        // The first second lets the car settle on the tilted pull, so only real creeping in the
        // next five counts against the 2 cm.
        const Vec3 parked = position();
        run(5);
        EXPECT_EQ(car->handbrakeInput_V, 1);
        EXPECT_TRUE(car->engineRunning);
        EXPECT_TRUE(isNear(position(), parked, 0.02f));

        // Keys, gravity and car are all put back because the next vehicle is spawned into the same
        // scene.
        for (const Key key : {Key::W, Key::I}) SimulatedInput::key(key, false);
        Physics::setGravity({0, -9.81f, 0});
        destroyNow(car->object());
    }
}

TEST_F(DrivingTest, AParkedCarIsNotThePlayersAndFallsAsleep) {
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Instance();
    const float step = Time::physicsStep();
    // The car is cloned from its template instead of going through spawn, so nothing makes it the
    // player's. It still has to appear in the manager's list, and the physics step read beforehand
    // must not change.
    car = clone(templateOf("windsor"), Vec3(0, 0.8f, 0), Quat());
    run(6);
    EXPECT_EQ(manager->allVehicles.size(), 1u);
    EXPECT_FALSE(manager->activePlayerVehicle);
    EXPECT_EQ(Time::physicsStep(), step);
    EXPECT_TRUE(car->Rigid()->isAsleep());
    EXPECT_NEAR(position().y, 0.7f, 0.01f);
    EXPECT_NEAR(car->AllWheelColliders()[0]->wheelModel->position().y, 0.37f, 0.01f);
    EXPECT_TRUE(*Vekt_SceneManager::multithreadingSupported);
}

TEST_F(DrivingTest, TheDriftPresetLetsTheTailOutAndRaceTakesItBack) {
    spawn("sabre");
    // Each preset starts from the same place and heading and has its largest slide recorded over
    // two seconds of full steering, so the results can be compared.
    const auto mostSlide = [&](const char* preset) {
        Vekt::SetBehavior(preset);
        Vekt::Transport(car, {5, 0.7f, 5}, {});
        run(1);
        reach(55);
        float most = 0;
        hold(200, 1, 2, [&] { most = math::max(most, slide()); });
        return most;
    };
    // Drift may peak anywhere from 18 to 52 and Race must stay under 15, so the two ranges cannot
    // overlap. The ESP is checked in between, while the drift preset is still in force.
    EXPECT_NEAR(mostSlide("drift"), 35, 17);
    EXPECT_FALSE(car->Stability()->ESP);
    EXPECT_LT(mostSlide("Race"), 15);
    Vekt::SetBehavior("Rally");
    EXPECT_EQ(takeLog(LogLevel::Warning, "Behavior preset 'Rally' not found."), 1);
}

TEST_F(DrivingTest, TyresKnowTheirGroundByMaterialAndByTerrainLayer) {
    const auto grounds = Vekt_GroundMaterials::Instance();
    grounds->terrainFrictions = {{PhysicsMaterial::create("Campo"), {{2}, {3}}}};
    const auto data = road->add<Terrain>()->data = makeAsset<TerrainData>();
    data->size = {20, 1, 20};
    data->columns = 2;
    data->rows = 1;
    data->weights = {1, 0, 0.5f, 0.5f};
    // This material comes from a second create call with the same name as the terrain entry's, and
    // the two must still be matched.
    road->setMaterial(PhysicsMaterial::create("Campo"));
    spawn("sabre");
    const Ref<Vekt_WheelCollider> wheel = car->AllWheelColliders()[0];
    EXPECT_EQ(wheel->groundIndex, 2);
    // The terrain is 20 wide in two columns, so x = 15 lies in the second one, where the second
    // layer's ground, 3, is expected.
    Vekt::Transport(car, {15, 0.6f, 5}, {});
    run(0.3);
    EXPECT_EQ(wheel->groundIndex, 3);

    road->setMaterial(PhysicsMaterial::create("Grama"));
    run(0.3);
    EXPECT_EQ(wheel->groundIndex, 1);
    EXPECT_FLOAT_EQ(wheel->WheelCollider()->forwardFriction().stiffness, 0.75f * wheel->grip);
}

TEST_F(DrivingTest, AWheelGoesFlatComesOffAndIsPutBack) {
    spawn("sabre");
    const Ref<Vekt_WheelCollider> wheel = car->AllWheelColliders()[0];
    const float radius = wheel->WheelCollider()->radius();
    wheel->Deflate(1);
    run(0.5);
    EXPECT_NEAR(wheel->WheelCollider()->radius(), radius * 0.9f, 0.005f);

    // The bodies are counted before the wheel comes off, because the loose wheel must appear as
    // exactly one more while the car's own wheel model is hidden.
    const size_t bodies = Find::all<RigidBody>().size();
    wheel->DetachWheel();
    run(1);
    EXPECT_EQ(Find::all<RigidBody>().size(), bodies + 1);
    EXPECT_FALSE(wheel->wheelModel->object()->activeSelf());
    // One repair has to undo both injuries: the radius is compared exactly, so nothing of the 0.9
    // factor may remain.
    wheel->OnRepair();
    run(1);
    EXPECT_EQ(wheel->WheelCollider()->radius(), radius);
    EXPECT_TRUE(wheel->isGrounded);
}

} // namespace
