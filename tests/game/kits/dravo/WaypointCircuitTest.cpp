/*
 * Checks how a closed route turns a distance into a position and direction, and how a tracker
 * moves a target along it for the car's controller. The helpers build both objects from scratch; a
 * frame then lets the tracker read the controller's velocity, update its progress and place the
 * target. The cars have no body, so a velocity written by hand stays until the next frame reads
 * it.
 */
#include "game/kits/dravo/WaypointCircuit.h"
#include "game/kits/dravo/AiCarContrtoller.h"
#include "support/EngineTest.h"

namespace {

using namespace Dravo;

class WaypointCircuitTest : public EngineTest {
protected:
    /// A circuit through these points, built from its children as a scene builds it.
    static Ref<WaypointCircuit> circuit(std::initializer_list<Vec3> corners, bool smooth = true) {
        const Ref<SceneObject> root = SceneObject::create("Rota");
        // Inactive until the waypoints and the smoothing flag are in place, so that the route
        // wakes with its final settings.
        root->setActive(false);
        for (Vec3 corner : corners) SceneObject::create("Ponto", root.get())->transform()->setPosition(corner);
        const Ref<WaypointCircuit> route = root->add<WaypointCircuit>();
        route->smoothRoute = smooth;
        route->AddWaypointsFromChildren();
        root->setActive(true);
        return route;
    }

    /// A car with its controller and tracker on the route, without a body.
    static Ref<WaypointProgressTracker> car(const Ref<WaypointCircuit>& route, Vec3 at, ProgressStyle style) {
        const Ref<SceneObject> object = SceneObject::create("Carro");
        object->setActive(false);
        object->transform()->setPosition(at);
        object->add<AiCarContrtoller>();
        const Ref<WaypointProgressTracker> tracker = object->add<WaypointProgressTracker>();
        tracker->circuit = route;
        tracker->progressStyle = style;
        object->setActive(true);
        return tracker;
    }
};

// The loop runs out and back, so two waypoints 10 m apart give the distances 0, 10 and 20, one
// more than there are points. Distances wrap at 20: 25 - 20 = 5 and -15 + 20 = 5, the middle of
// the first side, where smooth and straight routes agree.
TEST_F(WaypointCircuitTest, TwoWaypointsMakeALoopAndDistancesWrap) {
    for (const bool smooth : {false, true}) {
        const Ref<WaypointCircuit> route = circuit({{0, 0, 0}, {10, 0, 0}}, smooth);
        EXPECT_EQ(route->numPoints, 2);
        ASSERT_EQ(route->distances.size(), 3u);
        EXPECT_FLOAT_EQ(route->distances[2], 20);
        EXPECT_TRUE(isNear(route->GetRoutePosition(25), {5, 0, 0})) << smooth;
        EXPECT_TRUE(isNear(route->GetRoutePosition(-15), {5, 0, 0})) << smooth;
        EXPECT_FLOAT_EQ(route->Length, 20);
        const RoutePoint point = route->GetRoutePoint(3);
        EXPECT_TRUE(isNear(point.direction, {1, 0, 0})) << smooth;
    }
}

TEST_F(WaypointCircuitTest, ASmoothRoutePassesThroughItsWaypointsAndRoundsTheCorners) {
    const Ref<WaypointCircuit> route = circuit({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}});
    EXPECT_TRUE(isNear(route->GetRoutePosition(20), {20, 0, 0}));
    // Halfway along a side it bulges out a little from the straight line.
    EXPECT_LT(route->GetRoutePosition(30).x, 25);
    // Distance 30 is 10 m along the second side, whose straight line has x = 20; anything above
    // that is the bulge.
    EXPECT_GT(route->GetRoutePosition(30).x, 20);
    EXPECT_EQ(route->ClosestWaypointNum(*SceneObject::create("Perto")->transform()), 0);
}

// No waypoint, one, and two in the same place each leave a loop of zero length, where wrapping the
// distance or normalising a direction would divide by zero. The direction is expected to be
// exactly zero.
TEST_F(WaypointCircuitTest, TooFewWaypointsGiveAPlaceAndNoNaN) {
    for (const auto corners : {std::initializer_list<Vec3>{}, std::initializer_list<Vec3>{{3, 0, 4}},
                               std::initializer_list<Vec3>{{3, 0, 4}, {3, 0, 4}}}) {
        const Ref<WaypointCircuit> route = circuit(corners);
        const RoutePoint point = route->GetRoutePoint(12);
        EXPECT_TRUE(std::isfinite(point.position.x + point.position.y + point.position.z));
        EXPECT_EQ(point.direction, Vec3());
    }
}

TEST_F(WaypointCircuitTest, TheTargetRunsAheadFartherTheFasterTheCarGoes) {
    const Ref<WaypointCircuit> route = circuit({{0, 0, 0}, {0, 0, 200}, {10, 0, 200}, {10, 0, 0}}, false);
    const Ref<WaypointProgressTracker> tracker = car(route, {0, 0, 0}, ProgressStyle::SmoothAlongRoute);
    const Ref<AiCarContrtoller> controller = tracker->get<AiCarContrtoller>();
    frame();
    ASSERT_TRUE(tracker->target);
    EXPECT_EQ(tracker->target->name(), "Carro Waypoint Target");
    EXPECT_EQ(controller->TargetTransform, tracker->target);

    controller->carVelocity = {0, 0, 20};
    frame();
    EXPECT_FLOAT_EQ(tracker->speed, 20);
    // The look-ahead fits 5 m plus a tenth of the speed: 5 + 2 = 7 at 20 m/s, and 5 - 2 = 3 at
    // -20.
    EXPECT_NEAR(tracker->target->position().z, tracker->progressDistance + 7, 1e-3f);
    EXPECT_TRUE(isNear(tracker->target->forward(), {0, 0, 1}));

    // Backwards the look-ahead shortens; with time frozen the speed stays as it was.
    controller->carVelocity = {0, 0, -20};
    frame();
    EXPECT_NEAR(tracker->target->position().z, tracker->progressDistance + 3, 1e-3f);
    controller->carVelocity = {0, 0, 5};
    frame(1, 0);
    EXPECT_FLOAT_EQ(tracker->speed, -20);

    // Once the car is past the progress point, progress moves on by half the gap.
    const float before = tracker->progressDistance;
    tracker->transform()->setPosition({0, 0, before + 10});
    frame();
    EXPECT_NEAR(tracker->progressDistance, before + 5, 1e-3f);
}

// The car stands about 1.4 m from waypoint 2, close enough to count as there, so the first frame
// already moves on to 0. The second part sets index and target back to the last waypoint and
// checks that the target itself moves to waypoint 0 within one frame.
TEST_F(WaypointCircuitTest, PointToPointWrapsFromTheLastWaypointToTheFirst) {
    const Ref<WaypointCircuit> route = circuit({{0, 0, 0}, {0, 0, 30}, {30, 0, 30}}, false);
    const Ref<WaypointProgressTracker> tracker = car(route, {29, 0, 29}, ProgressStyle::PointToPoint);
    frame();
    EXPECT_EQ(tracker->progressNum, 0) << "the target reached at once moves on from the nearest waypoint";
    tracker->progressNum = 2;
    tracker->target->setPosition({30, 0, 30});
    frame();
    EXPECT_EQ(tracker->progressNum, 0);
    EXPECT_TRUE(isNear(tracker->target->position(), {0, 0, 0}));
}

} // namespace
