/*
 * Puts each car in the table through the same five manoeuvres and holds the results against
 * limits. Acceleration, stopping and cornering limits come from the car's own row, while those for
 * roll and slide are shared by all. Every test starts with a newly spawned car, brings it to
 * speed, and samples it while a steady speed and steering are held.
 */
#include "CarTest.h"

namespace {

struct Expectation {
    const char* id;
    float quickest, slowest; ///< Seconds to 100 km/h.
    float stoppingDistance;  ///< From there.
    float cornering;         ///< g
};

// googletest takes the test's name from this text, so ids must be unique and made of letters,
// digits and underscores.
void PrintTo(const Expectation& expected, std::ostream* out) {
    *out << expected.id;
}

class HandlingTest : public CarTest, public testing::WithParamInterface<Expectation> {
protected:
    HandlingTest() { spawn(GetParam().id); }

    /// Shown by --gtest_output, for tuning.
    static float measured(const char* what, float value) {
        // Recording a name twice in one test keeps the last value.
        RecordProperty(what, std::to_string(value));
        return value;
    }
};

TEST_P(HandlingTest, AcceleratesAndStopsLikeWhatItIs) {
    const float start = Time::now();
    ASSERT_TRUE(reach(100));
    const float seconds = measured("to100", Time::now() - start);
    EXPECT_GT(seconds, GetParam().quickest);
    EXPECT_LT(seconds, GetParam().slowest);

    const Vec3 from = position();
    drive({.brakeInput = 1});
    // Ends just short of standstill, because a brake held on a standing car puts it into reverse.
    ASSERT_TRUE(runUntil([&] { return car->speed < 3; }, 8));
    EXPECT_LT(measured("stop", distance(position(), from)), GetParam().stoppingDistance);
    EXPECT_NEAR(position().x, 5, 1);
}

TEST_P(HandlingTest, DriveEndsAtItsTopSpeed) {
    drive({.throttleInput = 1});
    run(120);
    // With a maximum of 200, the car must end between 176 and 201.
    EXPECT_GT(measured("top", car->speed), car->Engine()->maximumSpeed * 0.88f);
    EXPECT_LT(car->speed, car->Engine()->maximumSpeed + 1);
}

TEST_P(HandlingTest, HoldsACircle) {
    ASSERT_TRUE(reach(60));
    // Four seconds for the car to settle into the circle before anything is measured.
    hold(60, 1, 4);
    float least = math::kInfinity;
    hold(60, 1, 3, [&] {
        // Speed times yaw rate is the sideways acceleration: 16.7 m/s at 0.5 rad/s is 8.3 m/s², or
        // 0.85 g. The least is kept, so the grip must last throughout.
        least = math::min(least, car->Rigid()->velocity().length() * car->Rigid()->angularVelocity().y / 9.81f);
    });
    EXPECT_GT(measured("g", least), GetParam().cornering);
    EXPECT_LT(measured("slide", slide()), 10);
    EXPECT_LT(measured("roll", roll()), 7);
}

TEST_P(HandlingTest, NeitherRollsNorSpinsInAViolentLaneChange) {
    float mostRoll = 0, mostSlide = 0;
    // The cap keeps the last speed within a slow car's reach: a maximum of 150 gives 127.5.
    for (const float kmh : {60.0f, 100.0f, math::min(140, car->Engine()->maximumSpeed * 0.85f)}) {
        ASSERT_TRUE(reach(kmh));
        for (const float steer : {1.0f, -1.0f, -1.0f, 1.0f, 0.0f, 0.0f}) {
            hold(kmh, steer, 0.7, [&] {
                mostRoll = math::max(mostRoll, roll());
                mostSlide = math::max(mostSlide, slide());
            });
        }
    }
    EXPECT_LT(measured("roll", mostRoll), 9);
    EXPECT_LT(measured("slide", mostSlide), 18);
}

TEST_P(HandlingTest, StaysOnItsWheelsOverABevelledKerb) {
    constexpr float kHeight = 0.1f, kBevelDegrees = 22;
    const float bevelWidth = kHeight / math::tanDeg(kBevelDegrees);
    const Ref<Transform> kerb = SceneObject::create("Kerb")->transform();
    const auto addSlab = [&](Pose nearEdge, float depth) {
        const Ref<BoxCollider> slab = SceneObject::create("Slab", kerb)->add<BoxCollider>();
        slab->transform()->setLocalPose(nearEdge.position, nearEdge.rotation);
        // Puts the slab's upper face on the pose's plane, reaching forward from its near edge.
        slab->setCenter({0, -0.05f, depth / 2});
        slab->setSize({200, 0.1f, depth});
    };
    addSlab({{}, Quat::euler(-kBevelDegrees, 0, 0)}, std::hypot(kHeight, bevelWidth));
    addSlab({{0, kHeight, bevelWidth}, Quat::identity()}, 3);

    float mostRoll = 0;
    for (const float degreesOffSquare : {0, 25, 40, 55, 70}) {
        // Sunk out of the way while the car recovers and regains its speed.
        kerb->setPosition({0, -5, 0});
        hold(65, 0, 3);
        ASSERT_TRUE(reach(65));
        hold(65, -0.7f, 1);
        // The direction of travel, not the heading, so that the kerb lies in the path of a sliding
        // car too.
        const Vec3 course = car->Rigid()->velocity().flat().normalized();
        kerb->setPose((position() + course * 6).withY(0), Quat::euler(0, degreesOffSquare, 0) * Quat::look(course));
        hold(65, -0.7f, 2, [&] { mostRoll = math::max(mostRoll, roll()); });
    }
    EXPECT_LT(measured("roll", mostRoll), 14);
}

const Expectation kCars[] = {
    {"vizoduvo", 9, 15, 55, 0.75f}, {"sabre", 4.5f, 8, 50, 0.85f}, {"windsor", 5.5f, 10, 55, 0.75f},
    {"SW4NQ", 8, 14, 60, 0.65f},    {"journey", 9, 14, 55, 0.7f},  {"monsterb", 6, 11, 60, 0.6f},
    {"burrito", 13, 22, 62, 0.6f},  {"yankee", 22, 45, 75, 0.5f},
};

INSTANTIATE_TEST_SUITE_P(EveryCar, HandlingTest, testing::ValuesIn(kCars), testing::PrintToStringParamName());

} // namespace
