#include "game/car/handling/Vekt_Stability.h"

#include <gtest/gtest.h>

namespace {

constexpr float kStep = 0.02f, kCommit = 0.2f;

struct ErrorCase {
    const char* what;
    float yawRate, reference, demand, error; ///< rad/s
};

// The grip caps the reference at 0.38 rad/s where the steering asks 0.63.
TEST(StabilityProgram, AYawShortOfTheGripIsMeasuredAgainstWhatTheSteeringAsks) {
    const ErrorCase cases[] = {
        {"pushing wide at the grip", 0.30f, 0.38f, 0.63f, -0.33f},
        {"pushing wide to the left", -0.30f, -0.38f, -0.63f, 0.33f},
        {"far short, by no more than the capped turn", 0.05f, 0.38f, 1.5f, -0.38f},
        {"beyond the grip", 0.45f, 0.38f, 0.63f, 0.07f},
        {"under the grip, nothing capped", 0.30f, 0.50f, 0.50f, -0.20f},
        {"turning against the steering", -0.30f, 0.38f, 0.63f, -0.68f},
        {"straight ahead", 0.10f, 0, 0, 0.10f},
    };
    for (const ErrorCase& c : cases)
        EXPECT_NEAR(Vekt_Stability::YawError(c.yawRate, c.reference, c.demand), c.error, 1e-5f) << c.what;
}

TEST(StabilityProgram, AVerdictHoldsForItsCommitTimeAndNoLonger) {
    Vekt_Stability::ModeCommit mode;
    const auto feed = [&](bool oversteer, float seconds, bool sliding = false) {
        for (float t = 0; t < seconds - kStep / 2; t += kStep)
            Vekt_Stability::CommitMode(mode, oversteer, sliding, kStep, kCommit);
        return mode.oversteer;
    };

    // One step of oversteer at the turn-in, then the car pushes wide: the outer front is not braked for good.
    EXPECT_TRUE(feed(true, kStep));
    EXPECT_TRUE(feed(false, 0.1f)) << "held within the commit time";
    EXPECT_FALSE(feed(false, 0.14f)) << "let go once it has held";
    EXPECT_FALSE(feed(true, 0.1f)) << "and the new verdict holds in its turn";

    // A slide overrides the wait at once.
    mode = {false, kCommit};
    EXPECT_TRUE(feed(true, kStep, true));
}

} // namespace
