/*
 * Rides bikes by simulated keys over the flat track and compares speed, heading, lean, sounds and
 * marks with their tuning. Most cases spawn a bike, which also releases the keys and lets it
 * settle, then set keys or a launch speed and ride for a span of seconds turned into whole frames
 * at the current fps. Keys stay down until they are released or the next spawn, and several cases
 * depend on that. The frame rate cases repeat one manoeuvre at different rates and compare the
 * ratios of the results.
 */
#include "TestTrack.h"

#include "content/bikes/riding/BikeTuning.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/bike/physics/NaoEChaoDaMoto.h"
#include "game/bike/physics/SkidmarkController.h"

namespace {

using namespace Brivo_Pro;
using RidingTest = TestTrack;

TEST_F(RidingTest, EveryBikeRestsOnItsSagAndReachesItsTopSpeedButNoMore) {
    for (const content::BikeDimensions& size : content::allBikes()) {
        SCOPED_TRACE(size.id);
        spawn(size.id);
        // The body's origin rests on the ground once the suspension has taken the weight, so the
        // spawn's settling second must end at zero.
        EXPECT_TRUE(isNear(bike->transform()->position(), Vec3::zero(), 0.01f));
        hold(Key::W);
        float fastest = 0;
        ride(30, [&] { fastest = math::max(fastest, speed() * 3.6f); });
        // The peak over the whole ride is compared, so overshooting the top speed by more than 0.1
        // km/h fails just as falling short does.
        EXPECT_NEAR(fastest, content::bikeTuning(size.id).topKmh, 0.1f);
        EXPECT_EQ(bike->currentGear, int(bike->gearSpeeds.size()));
        EXPECT_NEAR(heading(), 0, 0.01f);
    }
}

TEST_F(RidingTest, TheLeverBrakesThenReversesWhileTheRiderPaddles) {
    spawn();
    launch(20);
    hold(Key::S);
    // The first 0.4 s lets the brake reach its full strength; the mean slowing over the next half
    // second is then the tuned figure.
    ride(0.4);
    const float before = speed();
    ride(0.5);
    EXPECT_NEAR((before - speed()) / 0.5f, content::bikeTuning("Vevir").braking, 0.7f);

    ride(3);
    EXPECT_NEAR(speed(), -bike->bikeSettings.reverseMaxSpeed, 0.01f);
    EXPECT_LT(-speed() * 3.6f, 4.5f) << "he walks it back, no faster";
    EXPECT_EQ(rider->FaseDasPernas(), BikerAnimationController::kPesDeRe);
    float leftAhead = 0, rightAhead = 0;
    // The gap changes sign as the feet swap places. Taking the smaller of the two peaks demands
    // that each leg leads by more than 10 cm at some moment.
    ride(1, [&] {
        const float gap = rider->leftLegTarget_rig->localPosition().z - rider->rightLegTarget_rig->localPosition().z;
        leftAhead = math::max(leftAhead, gap);
        rightAhead = math::max(rightAhead, -gap);
    });
    EXPECT_GT(math::min(leftAhead, rightAhead), 0.1f);

    launch(5);
    // S is still held from the start of the case, so without this flag the bike would stop and go
    // on into reverse as it did above.
    bike->externalBrakeHolds = true;
    ride(2);
    EXPECT_NEAR(speed(), 0, 0.01f);
}

TEST_F(RidingTest, LettingGoOfTheLeverTheFeetStopTheBikeWhereItStands) {
    for (const int rate : {12, 60}) {
        SCOPED_TRACE(rate);
        fps = rate;
        // Returns how far the bike creeps in the two seconds after the feet have had time to stop
        // it. Zero means braking from a roll, any other figure is the seconds spent walking
        // backwards.
        const auto stillAfter = [&](float backing) {
            spawn();
            if (backing > 0) {
                hold(Key::S);
                ride(backing);
            } else {
                launch(5);
                hold(Key::S);
                while (speed() > 0) ride(1.0 / fps);
            }
            hold(Key::S, false);
            // As briskly as the feet started it: from full pace, 0.44 s and a frame.
            ride(0.6);
            const Vec3 at = bike->transform()->position();
            EXPECT_GT(speed(), -0.05f);
            ride(2);
            return distance(at, bike->transform()->position());
        };
        EXPECT_LT(stillAfter(0), 0.02f) << "braked to a stand";
        EXPECT_LT(stillAfter(3), 0.02f) << "walked back at full pace";

        spawn();
        launch(2);
        ride(1);
        EXPECT_GT(speed(), 0.5f) << "rolling forwards, only the road slows it";
    }
}

TEST_F(RidingTest, TheThrottleLaunchesFromAStandAlikeWhicheverWayTheRestLeftIt) {
    // Rolling back with the throttle open brakes at full strength; a bike at rest must not take a hair of solver
    // drift backwards for that, or its launch depends on where the frame falls against the physics step.
    const auto launched = [&](float drift, double seconds) {
        spawn();
        // The velocity is written straight to the body because launch would ride 0.1 s first, with
        // the throttle open or not, and blur the difference between the two drifts.
        bike->bikeReferences.BikeRb->setVelocity(bike->bikeReferences.Rotator->forward() * drift);
        hold(Key::W);
        ride(seconds);
        return speed();
    };
    EXPECT_NEAR(launched(-1e-6f, 0.3), launched(1e-6f, 0.3), 0.02f);
    EXPECT_GT(launched(-1, 0.1), 0) << "a real roll back is still stopped hard";
}

TEST_F(RidingTest, ItTurnsAboutTheRearWheelAndTheLaterKeyWins) {
    spawn();
    hold(Key::D);
    launch(3);
    ride(0.6);
    const Transform& rear = *bike->bikeReferences.RearWheel;
    const Vec3 from = rear.position(), forward = bike->bikeReferences.Rotator->forward();
    ride(0.1);
    // On an arc, the straight line between two points runs along the mean of the headings at its
    // ends. The sum of both forwards gives that direction, and the rear wheel must follow it
    // within 5 degrees.
    EXPECT_LT(angle((rear.position() - from).flat(), forward + bike->bikeReferences.Rotator->forward()), 5);

    hold(Key::W);
    float deepest = 0;
    // Lean is positive to the left, so a right turn's deepest lean is a minimum.
    ride(10, [&] { deepest = math::min(deepest, lean()); });
    EXPECT_NEAR(deepest, -40, 0.1f);
    // D stays down throughout: A wins while both are held, and once A is let go the steering
    // returns to 1 without a new press.
    hold(Key::A);
    ride(1.5);
    EXPECT_NEAR(lean(), 40, 1);
    hold(Key::A, false);
    ride(0.1);
    EXPECT_EQ(bike->CurrentSteerInput, 1);
}

TEST_F(RidingTest, TheHandBrakeSkidsOnlyAtSpeed) {
    spawn();
    hold(Key::Space);
    // The bike stands still here, so the brake must give no smoke, no audible skid and not even a
    // mesh for the marks.
    ride(0.5);
    EXPECT_FALSE(bike->tireSmoke_ps->isPlaying());
    EXPECT_TRUE(bike->bikeAudio.SkidSound->muted());
    EXPECT_FALSE(bike->skidmarkController->get<MeshRenderer>());

    hold(Key::D);
    launch(25);
    const Quat wheel = bike->bikeReferences.RearWheel->localRotation();
    ride(1);
    // A locked wheel keeps its rotation while the bike slides on at speed.
    EXPECT_LT(angle(wheel, bike->bikeReferences.RearWheel->localRotation()), 0.1f);
    // The signed difference folds a full-circle angle, so 348 reads as -12. With D held, the bars
    // have to point the other way, into the slide.
    EXPECT_LT(math::deltaAngle(0, bike->bikeReferences.BikeSteering->localEulerAngles().y), -11.5f);
    EXPECT_TRUE(bike->tireSmoke_ps->isEmitting());
    EXPECT_TRUE(bike->bikeAudio.SkidSound->isPlaying() && !bike->bikeAudio.SkidSound->muted());
    EXPECT_GT(bike->skidmarkController->get<MeshRenderer>()->bounds().size().length(), 15);

    const Ref<SkidmarkController> marks = bike->skidmarkController;
    spawn();
    // The old bike was destroyed by the new spawn and its marks must go with it; a reference to a
    // destroyed object tests false.
    EXPECT_FALSE(marks);
}

TEST_F(RidingTest, ThrottleAndLeverBurnOutAndSteeringSwingsTheRear) {
    spawn();
    hold(Key::W);
    hold(Key::S);
    ride(1);
    EXPECT_TRUE(bike->isDoingBurnout && bike->tireSmoke_ps->isEmitting());
    EXPECT_NEAR(speed(), 0, 0.01f);

    const Vec3 front = bike->bikeReferences.FrontWheel->position(), rear = bike->bikeReferences.RearWheel->position();
    hold(Key::D);
    ride(3);
    EXPECT_GT(heading(), 20);
    // The bike pivots about its front: the rear wheel's path across the ground must be at least
    // twice the front's.
    EXPECT_GT(distance(rear, bike->bikeReferences.RearWheel->position()),
              2 * distance(front, bike->bikeReferences.FrontWheel->position()));
}

TEST_F(RidingTest, ThirtyFramesASecondRideLikeSixty) {
    const auto measure = [&](std::string_view id, int framesPerSecond) {
        fps = framesPerSecond;
        spawn(id);
        hold(Key::W);
        ride(3);
        const float straight = speed();
        hold(Key::D);
        ride(1.5);
        const float turned = heading(), leaned = lean(), turning = speed();
        hold(Key::D, false);
        ride(1.5);
        hold(Key::LeftShift);
        ride(1);
        return std::array{straight, turned, leaned, turning, bike->wheelieAngle};
    };
    for (const char* id : {"Vevir", "R1250", "s1000rr"}) {
        const auto smooth = measure(id, 60), choppy = measure(id, 30);
        // The 60-frame figure is the divisor, so the manoeuvre is chosen to leave none of the five
        // at zero.
        for (size_t i = 0; i < smooth.size(); ++i)
            EXPECT_NEAR(choppy[i] / smooth[i], 1, 0.05f) << id << ", figure " << i;
    }
}

TEST_F(RidingTest, ItClimbsAKerbAndSettlesAfterADropAtEitherFrameRate) {
    // The block is 0.15 m high and runs from z = 10 to 50. At about 12 m/s, the 1.9 s ridden
    // covers roughly 23 m, well onto its top.
    addBlock({0, 0.075f, 30}, {10, 0.15f, 40});
    for (const int rate : {60, 30}) {
        fps = rate;
        spawn();
        launch(12);
        ride(1.8);
        EXPECT_NEAR(bike->transform()->position().y, 0.15f, 0.01f);
        EXPECT_GT(speed(), 8);

        int takeOffs = 0;
        bike->bikeEvents.OnTakeOff.add(bike, [&] { ++takeOffs; });
        // At x = 20 the bike is clear of the block and falls 2 m to the bare field; a bounce on
        // landing must not count as a second take-off.
        bike->bikeReferences.BikeRb->setPosition({20, 2, 0});
        ride(2);
        EXPECT_EQ(takeOffs, 1);
        EXPECT_NEAR(bike->transform()->position().y, 0, 0.01f);
    }
}

TEST_F(RidingTest, AMarkedColliderIsNotGround) {
    // The beam's top is at 1.1 m. While the mark is enabled the ray passes through to the field at
    // 0; disabling the mark makes the same collider ground again.
    const Ref<NaoEChaoDaMoto> beam = addBlock({0, 1, 0}, {4, 0.2f, 0.2f})->add<NaoEChaoDaMoto>();
    RayHit hit;
    ASSERT_TRUE(NaoEChaoDaMoto::RaioDeChao({0, 2, 0}, Vec3::down(), hit, 3, Layers::kAll));
    EXPECT_NEAR(hit.point.y, 0, 0.001f);
    beam->setEnabled(false);
    ASSERT_TRUE(NaoEChaoDaMoto::RaioDeChao({0, 2, 0}, Vec3::down(), hit, 3, Layers::kAll));
    EXPECT_NEAR(hit.point.y, 1.1f, 0.001f);
}

TEST_F(RidingTest, WithNoGearsTheEngineNoteFollowsTheTopSpeed) {
    spawn();
    bike->gearSpeeds.clear();
    // Without rolling resistance the bike keeps half its top speed for the whole second, so the
    // pitch is read at a known fraction.
    bike->bikeSettings.rollingResistance = 0;
    launch(bike->bikeSettings.maxSpeed / 2);
    ride(1);
    EXPECT_NEAR(bike->bikeAudio.engineSound->pitch(), 1.25f, 0.01f);
}

TEST_F(RidingTest, ABikePutAwayInMidShiftStillDrives) {
    spawn();
    hold(Key::W);
    // The flag is false during a shift. Putting the object away at that moment interrupts the
    // shift, and the flag has to be true again on return or the bike could not drive.
    ASSERT_TRUE(runUntil([&] { return !bike->canAccelerate; }, 5));
    bike->object()->setActive(false);
    bike->object()->setActive(true);
    EXPECT_TRUE(bike->canAccelerate);
}

TEST_F(RidingTest, SkidMarksSkipShortStepsBreakAtLongOnesAndWrapRound) {
    SkidmarkController& marks = *SceneObject::create("Marks")->add<SkidmarkController>();
    const auto add = [&](float z, float opacity, int last) {
        return marks.AddSkidMark({0, 0, z}, Vec3::up(), opacity, last);
    };
    EXPECT_EQ(add(0, 0.003f, -1), -1);
    EXPECT_EQ(add(0, 1, -1), 0);
    // A step of 0.2 is too short for a new mark and hands back the last index, while the faint one
    // above gave -1.
    EXPECT_EQ(add(0.2f, 1, 0), 0);
    int last = add(5, 1, 0);
    // The jump to z = 5 starts a new strip, which has no length yet, so nothing is drawn between
    // the two marks.
    EXPECT_EQ(marks.get<MeshRenderer>()->bounds().size().z, 0);
    // Mark i takes index i, and the 0.5 steps are long enough to count; the one numbered
    // MaxSkidMarks finds the buffer full and lands on 0 again.
    for (int i = 2; i <= SkidmarkController::MaxSkidMarks; ++i) last = add(5 + 0.5f * (i - 1), 1, last);
    EXPECT_EQ(last, 0);
}

TEST_F(RidingTest, TouchWheeliesOpenTheThrottleButTheStickOnlyPulses) {
    spawn();
    input->ToqueGrau = 0.6f;
    frame();
    EXPECT_EQ(bike->bikeInput.Accelerate, 0.6f);
    EXPECT_TRUE(bike->bikeInput.AcelerandoPeloGrau);
    input->MotorDesligado = true;
    frame();
    EXPECT_EQ(bike->bikeInput.Accelerate, 0);

    input->MotorDesligado = false;
    input->ToqueGrauEhDoAnalogico = true;
    // The touch value stays at 0.6 throughout. From the stick it gives a wheelie that still acts
    // at 0.3 s and has ended by 0.5 s, and it never opens the throttle.
    ride(0.3);
    EXPECT_EQ(bike->bikeInput.Wheelie, 0.6f);
    EXPECT_EQ(bike->bikeInput.Accelerate, 0);
    ride(0.2);
    EXPECT_EQ(bike->bikeInput.Wheelie, 0);
    EXPECT_TRUE(bike->bikeInput.GrauPeloAnalogico);
}

} // namespace

TEST_F(RidingTest, KeysHeldAsLongRideAlikeAtTwelveThirtyAndSixtyFrames) {
    // Every span is a whole number of frames at each rate. A frame's input reaches the next frame's physics, so the
    // launch is read after a coast, once the throttle has acted for the whole time it was held.
    const auto measure = [&](std::string_view id, int framesPerSecond) {
        fps = framesPerSecond;
        spawn(id);
        // The throttle is used instead of launch, whose 0.1 s would be 1.2 frames at twelve a
        // second and round to one.
        hold(Key::W);
        ride(4);
        hold(Key::W, false);
        ride(0.5);
        const float launched = speed(), from = heading();
        hold(Key::D);
        // A third of a second is 4, 10 or 20 frames at 12, 30 and 60 a second.
        ride(1.0 / 3);
        const float turningIn = heading() - from;
        ride(1.0 / 3);
        const float turned = heading() - from, leaned = lean(), turning = speed();
        hold(Key::D, false);
        ride(1);
        return std::array{launched, turningIn, turned, leaned, turning, heading() - from};
    };
    // These names are matched by position to the array that measure returns, so both must change
    // together.
    const char* const figures[] = {"launch", "turn after 1/3 s", "turn after 2/3 s", "lean", "speed", "turn settled"};
    for (const char* id : {"Vevir", "XRE"}) {
        const auto smooth = measure(id, 60);
        for (const int rate : {30, 12}) {
            const auto choppy = measure(id, rate);
            for (size_t i = 0; i < smooth.size(); ++i)
                EXPECT_NEAR(choppy[i] / smooth[i], 1, 0.02f)
                    << id << " at " << rate << " frames a second, " << figures[i] << ": " << choppy[i] << " against "
                    << smooth[i];
        }
    }
}
