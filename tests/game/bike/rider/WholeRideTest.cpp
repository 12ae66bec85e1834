/*
 * Rides whole bikes frame by frame with keys held, to check the wheelie balance, top speed and
 * steering that the riding parts give together. Each run parks a bike, mounts it and holds the
 * throttle; `ride` then advances time, and the keys and controller readings are the way in and
 * out. The frame rate is a fixture field, so the same ride can be repeated at another rate.
 */
#include "RidingYard.h"

#include "content/bikes/riding/BikeTuning.h"

#include <deque>

namespace {

/// The gearbox, the engine, the safety shells and the player's steering settings all have a say in how a bike rides.
class WholeRide : public RidingYard {
protected:
    // Runs `eachFrame` before the frame it belongs to, so keys it sets count in that frame. At 60
    // fps, 1.5 seconds gives 90 frames; at 30 fps, 45.
    void ride(
        double seconds, const std::function<void()>& eachFrame = [] {}) {
        for (int i = 0; i < math::roundToInt(seconds * fps); ++i) {
            eachFrame();
            frame(1, 1.0 / fps);
            // The yard is too short for a fast bike.
            RigidBody& body = *bike->get<RigidBody>();
            if (body.position().z > 900) body.setPosition(body.position().withZ(-900));
        }
    }

    void setOffOn(std::string_view id) {
        park(id);
        getOn();
        hold(Key::W);
    }

    float kmh() const { return controller().localBikeVelocity.z * 3.6f; }

    int fps = 60;
};

TEST_F(WholeRide, EveryBikeHoldsAWheelieOnThrottleAndBrakeAndThenReachesItsTopSpeed) {
    for (const content::BikeDimensions& size : content::allBikes()) {
        SCOPED_TRACE(size.id);
        setOffOn(size.id);
        ASSERT_TRUE(runUntil([&] { return kmh() > 28; }, 4));
        hold(Key::LeftShift);
        ASSERT_TRUE(runUntil([&] { return controller().wheelieAngle > 10; }, 1));
        hold(Key::LeftShift, false);

        // As a player would: by what he saw a moment ago, and where it was heading.
        std::deque<float> seen(fps / 6, 0.0f);
        float lowest = 180;
        const auto balance = [&] {
            seen.push_back(controller().wheelieAngle + 0.3f * controller().wheelieAngularVelocity);
            hold(Key::W, seen.front() < 56);
            hold(Key::S, seen.front() > 72);
            seen.pop_front();
            lowest = math::min(lowest, controller().wheelieAngle);
        };
        ride(20, balance);
        EXPECT_GT(lowest, 10);
        ASSERT_TRUE(bike->Montado());

        hold(Key::W, false);
        hold(Key::S);
        ride(1);
        hold(Key::S, false);
        hold(Key::W);
        float fastest = 0;
        ride(30, [&] { fastest = math::max(fastest, kmh()); });
        EXPECT_NEAR(fastest, content::bikeTuning(size.id).topKmh, 1);
    }
}

TEST_F(WholeRide, ThirtyFramesASecondRideLikeSixty) {
    const auto measure = [&](std::string_view id, int framesPerSecond) {
        fps = framesPerSecond;
        setOffOn(id);
        ride(3);
        hold(Key::D);
        ride(1.5);
        // Read while D is still held; releasing it first would let the bike straighten.
        const float turned = bike->Rumo(), leaned = lean(), speed = kmh();
        hold(Key::D, false);
        ride(1.5);
        hold(Key::LeftShift);
        ride(1);
        return std::array{turned, leaned, speed, controller().wheelieAngle};
    };
    for (const char* id : {"Vevir", "R1250", "s1000rr"}) {
        const auto smooth = measure(id, 60), choppy = measure(id, 30);
        for (size_t i = 0; i < smooth.size(); ++i)
            EXPECT_NEAR(choppy[i] / smooth[i], 1, 0.05f) << id << ", figure " << i;
    }
}

} // namespace
