/*
 * Lets Vekt_AI drive a car over a flat baked field and checks how it follows routes, slows, stops,
 * reverses and hands control back. The fixture bakes the navigation mesh before it spawns the car,
 * and tests with a driver lay the waypoints before they add it. Driving tests step the simulation
 * until a condition holds or the time given to runUntil runs out. Obstacle avoidance is tested
 * without a driver, and the corner radius without a car.
 */
#include "CarTest.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "game/car/ai/Vekt_AI.h"
#include "game/car/ai/Vekt_AIBrakeZone.h"
#include "game/car/ai/Vekt_AIDynamicObstacleAvoidance.h"
#include "game/car/ai/Vekt_AIWaypointsContainer.h"

namespace {

class AiTest : public CarTest {
protected:
    AiTest() {
        const Vec3 corners[] = {{-40, 0, -40}, {-40, 0, 200}, {200, 0, 200}, {200, 0, -40}};
        // Both triangles share the diagonal from corner 0 to corner 2 and list their corners so
        // that the normal points up.
        const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
        NavGeometry field;
        field.addTriangles(corners, triangles, 0);
        Navigation::add(NavMesh::bake(field));
        spawn("vizoduvo");
    }

    static void layRoute(std::initializer_list<Vec3> points) {
        const Ref<SceneObject> route = SceneObject::create("Route");
        for (const Vec3 point : points)
            SceneObject::create("Point", route)->add<Vekt_Waypoint>()->transform()->setPosition(point);
        // Added last, when the points already hang under the route in the order given.
        route->add<Vekt_AIWaypointsContainer>();
    }

    static Ref<BoxCollider> block(Vec3 centre, Vec3 size) {
        const Ref<BoxCollider> box = SceneObject::create("Block")->add<BoxCollider>();
        box->transform()->setPosition(centre);
        box->setSize(size);
        return box;
    }
};

TEST_F(AiTest, DrivesARouteSlowsInAZoneStopsAtTheEndAndGivesTheCarBack) {
    layRoute({{5, 0, 120}, {90, 0, 130}, {120, 0, 40}});
    // The zone spans z 30 to 90, so the speed read just past z 80 is taken while the car is still
    // inside it.
    const Ref<BoxCollider> zone = block({5, 0, 60}, {20, 10, 60});
    zone->setTrigger(true);
    zone->add<Vekt_AIBrakeZone>()->targetSpeed = 30;
    const auto driver = addAddon<Vekt_AI>();
    driver->stopAtEnd = true;
    EXPECT_FALSE(car->IsControllableByPlayer());

    ASSERT_TRUE(runUntil([&] { return position().z > 80; }, 20));
    EXPECT_LT(car->speed, 35);
    // The stop flag alone could be set while the car still rolls, so the speed must have dropped
    // as well.
    ASSERT_TRUE(runUntil([&] { return driver->stopNow && car->absoluteSpeed() < 1; }, 40));
    EXPECT_LT(distance(position(), Vec3(120, 0, 40)), 30);

    driver->setEnabled(false);
    EXPECT_TRUE(car->IsControllableByPlayer());
    EXPECT_TRUE(car->Inputs()->autoReverse);
    EXPECT_FALSE(car->Inputs()->overridePlayerInputs) << "the player's input is read again";
}

TEST_F(AiTest, ANewBehaviourClearsTheStopAndTakesTheNearestWaypointAhead) {
    layRoute({{5, 0, -60}, {40, 0, 90}, {5, 0, 40}, {-30, 0, 0}});
    const auto driver = addAddon<Vekt_AI>();
    driver->behaviour = Vekt_AI::BehaviourType::FollowTarget;
    driver->Stop();
    frame(1, Time::physicsStep());
    EXPECT_FALSE(driver->stopNow); // No target: nothing to stop for.

    driver->Stop();
    // A deliberately wrong index: the 2 expected below can then only come from a new search, which
    // prefers z 40 to z 90.
    driver->currentWaypointIndex = 0;
    driver->behaviour = Vekt_AI::BehaviourType::FollowWaypoints;
    frame(1, Time::physicsStep());
    EXPECT_FALSE(driver->stopNow);
    EXPECT_EQ(driver->currentWaypointIndex, 2);
}

TEST_F(AiTest, SmoothingMakesFivePointsOfEachOnACurveThroughThem) {
    layRoute({{0, 0, 0}, {50, 0, 0}, {50, 0, 50}});
    const auto route = Find::first<Vekt_AIWaypointsContainer>();
    route->SmoothWaypoints();
    frame();
    ASSERT_EQ(route->waypoints.size(), 15u);
    for (size_t i = 0; i < route->waypoints.size(); ++i)
        EXPECT_EQ(route->waypoints[i]->name(), "Vekt_Waypoint_" + std::to_string(i));
    // The child count must match the list too, so no point of the old route may stay behind.
    EXPECT_EQ(route->transform()->childCount(), 15);
    // Five points per waypoint put the second waypoint at index 5, and the curve must pass through
    // it.
    EXPECT_TRUE(isNear(route->waypoints[5]->transform()->position(), {50, 0, 0}, 0.001f));
}

TEST_F(AiTest, BacksAwayFromAWall) {
    layRoute({{5, 0, 120}});
    block({5, 1, 7.6f}, {20, 2, 1});
    const auto driver = addAddon<Vekt_AI>();
    ASSERT_TRUE(runUntil([&] { return driver->reverseNow; }, 8));
    EXPECT_TRUE(runUntil([&] { return car->speed < -3; }, 1.5));
}

TEST_F(AiTest, ARouteThatLiesWhollyWithinReachDoesNotHang) {
    layRoute({{5, 0, 6}});
    addAddon<Vekt_AI>();
    // Nothing is expected but that this returns: the only point is so near that a search for a
    // farther one could go on for ever.
    run(0.2);
}

TEST_F(AiTest, AvoidanceSteersAwayFromWhatLiesAhead) {
    const auto avoidance = addAddon<Vekt_AIDynamicObstacleAvoidance>();
    EXPECT_EQ(takeLog(LogLevel::Warning, "Dynamic Obstacle Layers is set to Nothing"), 1);
    // Set only after the component was added with an empty mask, which is what logs the warning.
    avoidance->dynamicObstacleLayers = Layers::mask({"Vekt_Obstacle"});
    const Ref<BoxCollider> first = block({6, 1, 40}, {2, 2, 2});
    first->object()->setLayer(Layers::find("Vekt_Obstacle"));
    drive({.throttleInput = 0.6f});
    ASSERT_TRUE(runUntil([&] { return avoidance->steerInput != 0; }, 12));
    EXPECT_LT(avoidance->steerInput, 0);
    EXPECT_GT(avoidance->brakeInput, 0);
    // The block's near face is at z 39.
    EXPECT_LT(position().z, 37);

    // A wall far wider than it can see costs no more than the block did, and is still steered from.
    destroyNow(first->object());
    const float ahead = position().z + 30;
    block({6, 1, ahead}, {2000, 2, 1})->object()->setLayer(Layers::find("Vekt_Obstacle"));
    run(1);
    ASSERT_TRUE(runUntil([&] { return avoidance->steerInput != 0; }, 12));
    EXPECT_GT(avoidance->brakeInput, 0);
    EXPECT_LT(position().z, ahead - 3);
}

TEST(AiCornerTest, AStraightHasNoLimitAndTheSharperTheCornerTheTighter) {
    // Twenty metres up to the corner, then away at each turning angle.
    const auto radius = [](float turn) {
        const Vec3 away = Quat::euler(0, turn, 0) * Vec3::forward();
        return Vekt_AI::CornerRadius({0, 0, -20}, {}, away * 20);
    };
    EXPECT_FALSE(radius(0)) << "a straight";
    EXPECT_FALSE(radius(0.5f)) << "too slight to tell";
    float before = math::kInfinity;
    for (const float turn : {10.0f, 45.0f, 90.0f, 135.0f, 175.0f}) {
        const std::optional<float> r = radius(turn);
        ASSERT_TRUE(r) << turn;
        // Two legs of 20 m that turn by t lie on a circle of radius 10 / sin(t / 2): 90 degrees
        // gives about 14.1 m, 175 degrees about 10.01 m.
        EXPECT_NEAR(*r, 10 / std::sin(turn / 2 * math::kDegToRad), 0.01f) << turn;
        EXPECT_LT(*r, before) << turn;
        before = *r;
    }
    EXPECT_NEAR(before, 10, 0.1f) << "a hairpin: the circle of its two ends";
    EXPECT_FALSE(Vekt_AI::CornerRadius({}, {0, 0, 0.05f}, {0, 0, 20})) << "points too close to tell";
}

} // namespace
