/*
 * Plays a bike on the test track with simulated keys and checks the wheelie angle that results
 * over simulated time. Several cases call pop() to bring the front up past 10 degrees, then work
 * throttle and brake or set ceilings and crashes on the controller directly. Since pop() leaves
 * the throttle held, a case has to release it when it wants the front to drop. The last case taps
 * keys for less than a frame and reads the bike's input fields.
 */
#include "TestTrack.h"

#include "content/bikes/BikeDimensions.h"

namespace {

using namespace Brivo_Pro;

class WheelieTest : public TestTrack {
protected:
    /// Pulls the front up to where the throttle takes over, and leaves only the throttle held.
    void pop() {
        launch(8);
        hold(Key::W);
        hold(Key::LeftShift);
        // A failed assertion leaves only pop(), with both keys still held, and the calling test
        // runs on.
        ASSERT_TRUE(runUntil([&] { return bike->wheelieAngle > 10; }, 1));
        hold(Key::LeftShift, false);
    }
};

TEST_F(WheelieTest, ThrottleAndBrakeAloneHoldItForTwentySeconds) {
    for (const content::BikeDimensions& size : content::allBikes()) {
        for (const int rate : {60, 30}) {
            SCOPED_TRACE(fmt::format("{} at {}", size.id, rate));
            fps = rate;
            spawn(size.id);
            pop();
            // As a player would: by what he saw a moment ago, and where it was heading.
            std::deque<float> seen(rate / 6, 0.0f);
            // The queue starts with a sixth of a second of zeros, 10 entries at 60 fps and 5 at
            // 30, so the front value is equally old at both rates.
            const auto balance = [&] {
                // Angle 50 rising at 30 counts as 59, so the throttle is let go before the front
                // reaches 56. Between 56 and 72 neither key is held.
                seen.push_back(bike->wheelieAngle + 0.3f * bike->wheelieAngularVelocity);
                hold(Key::W, seen.front() < 56);
                hold(Key::S, seen.front() > 72);
                seen.pop_front();
            };
            // The front starts near 10 degrees, under the floor of 25 checked below, so it gets
            // time to rise before the extremes are taken.
            ride(1.5, balance);
            float lowest = 180, highest = 0, tyreGap = 0;
            ride(20, [&] {
                balance();
                lowest = math::min(lowest, bike->wheelieAngle);
                highest = math::max(highest, bike->wheelieAngle);
                tyreGap =
                    math::max(tyreGap, math::abs(bike->bikeReferences.RearWheel->position().y - size.rear.radius));
            });
            EXPECT_GT(lowest, 25);
            EXPECT_LT(highest, 80);
            EXPECT_LT(tyreGap, 0.02f);
        }
    }
}

TEST_F(WheelieTest, ItNeedsSpeedToRiseAndDropsWithoutThrottleOrOnTheBrake) {
    spawn();
    input->MotorDesligado = true;
    hold(Key::LeftShift);
    ride(1);
    EXPECT_EQ(bike->wheelieAngle, 0);

    // Each run has its own fresh bike and is timed from the release above 45 degrees, so the two
    // times can be compared.
    const auto secondsToDrop = [&](bool braking) {
        spawn();
        pop();
        EXPECT_TRUE(runUntil([&] { return bike->wheelieAngle > 45; }, 2));
        hold(Key::W, false);
        hold(Key::S, braking);
        const float start = Time::now();
        EXPECT_TRUE(runUntil([&] { return bike->wheelieAngle == 0; }, 3));
        return Time::now() - start;
    };
    const float coasting = secondsToDrop(false);
    EXPECT_LT(secondsToDrop(true), coasting);
}

TEST_F(WheelieTest, AHopCoastsToItsPeakAndStaysUnderTheThrottlesAngle) {
    // An asked peak of 30 is held to 7, while 4 passes unchanged. The check accepts 2.9 to 4.1 and
    // 5.9 to 7.1.
    for (const auto& [asked, peak] : {std::pair{4.0f, 4.0f}, {30.0f, 7.0f}}) {
        spawn();
        bike->bikeSettings.rollingResistance = 0;
        launch(8);
        ride(1);
        bike->externalHopPeak = asked;
        float highest = 0;
        ride(1, [&] { highest = math::max(highest, bike->EmPulinho ? bike->wheelieAngle : 0); });
        EXPECT_NEAR(highest, peak - 0.5f, 0.6f);
        EXPECT_FALSE(bike->EmPulinho);
    }
}

TEST_F(WheelieTest, ACeilingCountsOneHitAndAForcedLoopOutIgnoresIt) {
    spawn();
    bike->externalWheelieLimit = 20;
    pop();
    ride(2);
    // The limit lies above the 10 degrees pop() waits for. Leaning on it for two seconds with the
    // throttle open still counts as one hit.
    EXPECT_EQ(bike->wheelieAngle, 20);
    EXPECT_EQ(bike->externalLimitHits, 1);
    bike->ForceWheelieLoopOut(100, 200);
    ride(2);
    EXPECT_EQ(bike->wheelieAngle, bike->bikeWheelie.crashAngle);
    EXPECT_GT(rider->saveLerp, 0.95f);
}

TEST_F(WheelieTest, LoopingOutThrowsARagdollUntilTheBikeIsPickedUp) {
    spawn();
    bike->bikeWheelie.crashEnabled = true;
    pop();
    const Ref<RagdollActivator> ragdoll = bike->get<RagdollActivator>();
    ASSERT_TRUE(runUntil([&] { return ragdoll->isRagdollActivated; }, 5));
    EXPECT_FALSE(bike->object()->activeSelf());
    ride(6);
    for (const Ref<RigidBody>& body : ragdoll->characterRagdollInstance->getAllInChildren<RigidBody>())
        EXPECT_NEAR(body->position().y, 0.25f, 0.45f) << body->name();

    ragdoll->ReEnableBike();
    frame();
    EXPECT_FALSE(bike->wheelieCrashed || ragdoll->characterRagdollInstance);
    EXPECT_EQ(bike->wheelieAngle, 0);
}

} // namespace

namespace {

using namespace Brivo_Pro;

class ShortTapTest : public TestTrack {};

TEST_F(ShortTapTest, AKeyDownAndUpWithinOneFrameStillCountsForThatFrame) {
    fps = 15;
    spawn();
    launch(8);
    const std::pair<Key, float BikeInput::*> keys[] = {{Key::W, &BikeInput::Accelerate},
                                                       {Key::S, &BikeInput::Reverse},
                                                       {Key::Space, &BikeInput::HandBrake},
                                                       {Key::LeftShift, &BikeInput::Wheelie}};
    for (const auto& [key, field] : keys) {
        SCOPED_TRACE(fmt::format("{}", int(key)));
        hold(key);
        hold(key, false);
        // One frame at 15 fps; both key events came before it, so the field must read 1 now and 0
        // a frame later.
        ride(1.0 / fps);
        EXPECT_EQ(bike->bikeInput.*field, 1);
        ride(1.0 / fps);
        EXPECT_EQ(bike->bikeInput.*field, 0);
    }
    // The wheelie key's frame lifts the front, as the same frame held does.
    hold(Key::LeftShift);
    hold(Key::LeftShift, false);
    float highest = 0;
    ride(0.5, [&] { highest = math::max(highest, bike->wheelieAngle); });
    EXPECT_GT(highest, 0.5f);
}

} // namespace
