/*
 * Drives whole cars to check their add-ons: limiter, speed zone, nitrous, fuel, trailer and
 * replay, and the messages given when a part is absent. A test spawns a car, sets inputs with
 * drive or hold, lets time run and reads the result from the car or its parts. Trailers are built
 * by hand, so that their gap and their angle to the car are known exactly.
 */
#include "CarTest.h"

#include "engine/core/Json.h"
#include "engine/physics/Joint.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "game/car/Vekt_Events.h"
#include "game/car/addons/Vekt_FuelTank.h"
#include "game/car/addons/Vekt_Limiter.h"
#include "game/car/addons/Vekt_Nos.h"
#include "game/car/drivetrain/Vekt_Clutch.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/replay/Vekt_RecordIO.h"
#include "game/car/replay/Vekt_Recorder.h"
#include "game/car/trailer/Vekt_TrailerAttacher.h"
#include "game/car/trailer/Vekt_TrailerController.h"
#include "game/car/zones/Vekt_SpeedLimiter.h"

namespace {

class AddonsTest : public CarTest {
protected:
    /// Behind the car, with its hitch on the tow ball.
    Ref<Vekt_TrailerController> parkTrailer(float gap) {
        const Vec3 ball = car->OtherAddonsManager()->TrailAttacher()->transform()->position();
        const Ref<SceneObject> root = SceneObject::create("Trailer");
        // The hitch is 2.5 m ahead of the root, so the gap is the free distance between hitch and
        // ball.
        root->transform()->setPosition(ball - Vec3(0, 0, 2.5f + gap));
        root->add<BoxCollider>()->setSize({1.6f, 0.2f, 3});
        const auto trailer = root->add<Vekt_TrailerController>();
        trailer->Reset();
        trailer->legs = SceneObject::create("Legs", root);
        for (const Vec2 place : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
            const auto wheel = SceneObject::create("Wheel", root)->add<WheelCollider>();
            // The root is at the height of the ball, so taking ball.y away puts the wheels 0.45 m
            // above y = 0, with a radius of 0.3.
            wheel->transform()->setLocalPosition({place.x * 0.9f, 0.45f - ball.y, place.y * 0.5f});
            wheel->setRadius(0.3f);
            trailer->trailerWheels.push_back({wheel});
        }
        return trailer;
    }
};

TEST_F(AddonsTest, TheLimiterHoldsItsSpeedByFuelAlone) {
    spawn("sabre");
    const auto limiter = addAddon<Vekt_Limiter>();
    limiter->limitSpeedAtGear = {30};
    // Without this force, cutting the fuel is all that can hold the speed.
    limiter->applyDownhillForce = false;
    drive({.throttleInput = 1});
    run(6);
    EXPECT_NEAR(car->speed, 30, 1.5f);
    // Zero means no limit: the same car now goes past 60.
    limiter->limitSpeedAtGear = {0};
    run(3);
    EXPECT_GT(car->speed, 60);
}

TEST_F(AddonsTest, ASpeedZoneGivesEachCarItsOwnDampingBack) {
    const auto zone = SceneObject::create("Zone")->add<BoxCollider>();
    zone->setTrigger(true);
    // The zone reaches from z = 35 to 45. The car is read in its middle at 40 and again at 55,
    // when it is well clear.
    zone->setCenter({5, 0, 40});
    zone->setSize({10, 10, 10});
    zone->add<Vekt_SpeedLimiter>();
    // Two values, so that a fixed number, or the value of the first car, put back on leaving would
    // fail.
    for (const float damping : {0.01f, 0.03f}) {
        spawn("sabre");
        car->Rigid()->setLinearDamping(damping);
        drive({.throttleInput = 1});
        ASSERT_TRUE(runUntil([&] { return position().z > 40; }, 10));
        EXPECT_GT(car->Rigid()->linearDamping(), 0.3f);
        ASSERT_TRUE(runUntil([&] { return position().z > 55; }, 10));
        EXPECT_EQ(car->Rigid()->linearDamping(), damping);
        destroyNow(car->object());
    }
}

TEST_F(AddonsTest, NitrousAndFuelEachRunOutOnce) {
    spawn("sabre");
    int nosEmpty = 0, fuelEmpty = 0;
    Vekt_Events::OnVektNosEmpty.add(car, [&](auto) { ++nosEmpty; });
    Vekt_Events::OnVektFuelEmpty.add(car, [&](auto) { ++fuelEmpty; });
    drive({.throttleInput = 1, .nosInput = 1});
    // Long enough to empty the bottle with the button still held, and the event must not come
    // again while it stays empty.
    run(4.5);
    EXPECT_EQ(nosEmpty, 1);
    drive({});
    // With the button released the bottle fills up again to 1, its full amount.
    run(5);
    EXPECT_EQ(car->OtherAddonsManager()->Nos()->amount, 1);

    const Ref<Vekt_FuelTank> tank = car->OtherAddonsManager()->FuelTank();
    tank->stopEngine = true;
    // So little that the running engine uses it up within the two seconds, which then stops the
    // engine.
    tank->fuelTankCapacity = 0.0001f;
    run(2);
    EXPECT_EQ(fuelEmpty, 1);
    EXPECT_FALSE(car->engineRunning);
}

TEST_F(AddonsTest, AFarCarLosesItsAids) {
    spawn("sabre");
    const auto camera = SceneObject::create("Camera")->add<Camera>();
    camera->object()->setTag(Camera::kMainTag);
    // One distance on each side of the 64 m limit. The far one comes first, so the aids must also
    // come back.
    for (const float away : {70.0f, 60.0f}) {
        camera->transform()->setPosition(position() + Vec3::right() * away);
        frame(2);
        EXPECT_EQ(car->Stability()->enabled(), away < 64);
    }
}

TEST_F(AddonsTest, ATrailerCouplesByTouchFollowsAndWaitsASecondAfterDetaching) {
    spawn("SW4NQ");
    const Ref<Vekt_TrailerController> trailer = parkTrailer(1);
    run(1.5);
    // Uncoupled, the trailer stands on its own brakes.
    EXPECT_EQ(trailer->trailerWheels[0].wheelCollider->brakeTorque(), 5000);
    // The trailer stands behind, and the brake held at a standstill backs the car onto the hitch.
    drive({.brakeInput = 0.8f});
    ASSERT_TRUE(runUntil([&] { return trailer->attached; }, 5));
    EXPECT_FALSE(trailer->legs->activeSelf());

    hold(40, 0.2f, 8);
    ASSERT_EQ(car->ConnectedTrailer(), trailer);
    EXPECT_GT(car->speed, 30);
    const auto gap = [&] {
        return distance(trailer->attacher->transform()->position(),
                        car->OtherAddonsManager()->TrailAttacher()->transform()->position());
    };
    EXPECT_LT(gap(), 0.3f);
    drive({});
    // A moved car has to take its trailer along, or the joint would be stretched over the whole
    // distance.
    Vekt::Transport(car, {100, position().y, 0}, Quat::euler(0, 200, 0));
    EXPECT_LT(gap(), 0.3f);

    Vekt_InputManager::TrailDetach();
    EXPECT_TRUE(trailer->legs->activeSelf());
    run(0.9);
    // 0.9 s after the release coupling is refused without an error; at 1.1 s it is accepted.
    trailer->AttachTrailer(car);
    EXPECT_FALSE(trailer->attached);
    run(0.2);
    trailer->AttachTrailer(car);
    EXPECT_TRUE(trailer->attached);

    const Vec3 left = trailer->transform()->position();
    // The car goes while coupled: the trailer must stay about where it was and put its legs down.
    destroyNow(car->object());
    run(1);
    EXPECT_TRUE(trailer->legs->activeSelf());
    EXPECT_TRUE(isNear(trailer->transform()->position(), left, 1));
}

TEST_F(AddonsTest, ATrailerStartsUncoupledAndIsTurnedBackFromAJackknife) {
    spawn("SW4NQ");
    // Coupled as it was built, and folded 100 degrees to the right of the car.
    const Ref<SceneObject> root = SceneObject::create("Trailer");
    // 20 m up and without gravity, the trailer touches nothing that could turn it.
    root->transform()->setPose(position() + Vec3(0, 20, -30), car->transform()->rotation() * Quat::euler(0, 100, 0));
    const auto trailer = root->add<Vekt_TrailerController>();
    trailer->Reset();
    trailer->Rigid()->setUsesGravity(false);
    trailer->legs = SceneObject::create("Legs", root);
    // Legs up and the joint connected look like a coupled trailer; the first frame must undo both.
    trailer->legs->setActive(false);
    trailer->Joint()->setConnectedBody(car->Rigid());
    frame();
    EXPECT_FALSE(trailer->attached);
    EXPECT_EQ(trailer->Joint()->connectedBody(), nullptr);
    EXPECT_TRUE(trailer->legs->activeSelf());

    // Towed without the joint, so that only the limit turns it: 5 rad/s² for each of the 10 degrees too far.
    trailer->carController = car;
    const auto spinAfterAStep = [&] {
        // The spin is cleared first, so what is read afterwards comes from one physics step alone.
        trailer->Rigid()->setAngularVelocity(Vec3::zero());
        frame(1, Time::physicsStep());
        return trailer->Rigid()->angularVelocity().y;
    };
    // The sign is minus because the trailer is folded to plus 100 and has to turn back. At -80 it
    // is within the 90 degrees allowed, and nothing turns it.
    EXPECT_NEAR(spinAfterAStep(), -50 * Time::physicsStep(), 0.1f);
    root->transform()->setRotation(car->transform()->rotation() * Quat::euler(0, -80, 0));
    EXPECT_NEAR(spinAfterAStep(), 0, 0.01f);
}

TEST_F(AddonsTest, AReplayFromDiskRetracesTheDrive) {
    spawn("sabre");
    Vekt::StartStopRecord(car);
    hold(60, 0.3f, 4);
    Vekt::StartStopRecord(car);
    const Vec3 end = position();
    // Takes the car away from the end of the recording, so that the replay has to bring it back.
    hold(0, 0, 2);

    const std::vector<RecordedClip> clips = Vekt_RecordIO::LoadAll();
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].recordName, "0_sabre");
    Vekt::StartStopReplay(car, std::make_shared<RecordedClip>(clips[0]));
    const Ref<Vekt_Recorder> recorder = car->OtherAddonsManager()->Recorder();
    // The drive lasted 4 s, so its replay must be over shortly after that.
    ASSERT_TRUE(runUntil([&] { return recorder->mode == Vekt_Recorder::RecorderMode::Neutral; }, 4.2));
    EXPECT_TRUE(isNear(position(), end, 2));
    // The replay chooses the gears itself and must hand them back when it ends.
    EXPECT_FALSE(car->Gearbox()->overrideGear);
}

TEST_F(AddonsTest, BadReplayFilesAreRefusedOrClamped) {
    const auto write = [](const char* name, const char* text) {
        Files::writeText(Files::join(Vekt_RecordIO::Dir(), name), text);
    };
    write("cut.json", R"({"inputs":[{)");
    write("nan.json", R"({"rigids":[{"velocity":{"x":"NaN"}}]})");
    // Valid JSON, but 1e300 is too large for a float.
    write("huge.json", R"({"inputs":[{"throttleInput":1e300}]})");
    // This one is loaded: a gear out of range is clamped, and 99 becomes 5 on the car.
    write("gear.json", R"({"inputs":[{"currentGear":99,"gearState":7}]})");
    const std::vector<RecordedClip> clips = Vekt_RecordIO::LoadAll();
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(takeLog(LogLevel::Warning, "skipped the damaged replay"), 3) << "the cut file, the NaN and the overflow";

    spawn("sabre");
    Vekt::StartStopReplay(car, std::make_shared<RecordedClip>(clips[0]));
    EXPECT_EQ(car->Gearbox()->currentGear, 5);
    // The slash and the colon turn into underscores and the dots stay, so the name cannot lead to
    // another folder.
    EXPECT_EQ(Vekt_RecordIO::MakeSafeFileName("../a:b"), ".._a_b");
}

TEST_F(AddonsTest, MissingPiecesAreReported) {
    // A clutch with no car above it switches itself off as it is added.
    EXPECT_FALSE(SceneObject::create("Lost")->add<Vekt_Clutch>()->enabled());
    EXPECT_EQ(takeLog(LogLevel::Error, "this component named Lost is disabled!"), 1);

    spawn("sabre");
    // Cuts the link from clutch to gearbox, which the wiring check then has to name.
    car->Clutch()->outputEvent.clearAll();
    car->CheckTorqueChainWiring();
    EXPECT_EQ(takeLog(LogLevel::Warning, "Clutch→Gearbox torque link is not wired on 'sabre'"), 1);
    destroyNow(car->Gearbox());
    Vekt::SetAutomaticGear(car, true);
    EXPECT_EQ(takeLog(LogLevel::Warning, "Vekt.SetAutomaticGear skipped: no Gearbox on 'sabre'."), 1);
    // The car must get through a second of driving with no gearbox.
    hold(50, 0, 1);
}

} // namespace
