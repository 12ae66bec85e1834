#include "PhysicsTest.h"

namespace {

using WheelTest = PhysicsTest;

constexpr float kKmh = 1 / 3.6f;

TEST_F(WheelTest, ACarSettlesAtItsTargetHeightWithItsWeightShared) {
    ground();
    const Car car({0, 0.6f, 0});
    simulate(4);
    EXPECT_TRUE(isNear(car.body->position(), {}, 0.02f));
    EXPECT_NEAR(car.body->position().y, 0, 0.002f);
    EXPECT_TRUE(car.body->isAsleep());

    const float frontShare = (1.3f + 0.2f) / 2.6f / 2;
    EXPECT_NEAR(car.wheels[0]->sprungMass(), Car::kMass * frontShare, 1);
    EXPECT_NEAR(car.wheels[0]->groundHit()->force, Car::kMass * frontShare * kGravity, 40);
    EXPECT_NEAR(car.wheels[3]->worldPose().position.y, Car::kRadius, 0.002f);

    car.drive(300);
    simulate(1);
    EXPECT_GT(car.body->velocity().z, 1);
}

TEST_F(WheelTest, ItNeverStandsOnABodyNestedUnderItsOwn) {
    ground();
    const Car car({0, 0.6f, 0});
    // A kinematic bed over the wheels, its floor down inside the tyres' tops, as a trailer's tipping bed lies.
    const Ref<BoxCollider> bed = block({0, 0.6f, 0}, {2.2f, 0.06f, 4}, car.body->object().get());
    bed->object()->add<RigidBody>()->setKinematic(true);
    for (const Ref<BoxCollider>& own : car.body->getAllInChildren<BoxCollider>())
        if (own != bed) Physics::setIgnored(own.get(), bed.get());
    simulate(4);
    EXPECT_NEAR(car.body->position().y, 0, 0.01f);
    EXPECT_NEAR(bed->transform()->position().y, 0.6f, 0.01f) << "it rides along on the car";
    ASSERT_TRUE(car.wheels[0]->groundHit());
    EXPECT_NE(car.wheels[0]->groundHit()->collider, Ref<Collider>(bed.get()));
}

TEST_F(WheelTest, ABrakedCarStaysPutOnASlopeAndRollsWhenReleased) {
    for (const float heading : {0.0f, 45.0f, 90.0f}) {
        restart();
        const Quat slope = Quat::euler(-15, 0, 0);
        const Ref<BoxCollider> hill = block(slope * Vec3::down(), {100, 2, 100});
        hill->transform()->setRotation(slope);
        const Car car({}, slope * Quat::euler(0, heading, 0));
        car.body->setSleepEnergy(0); // the tyres must do it, not sleep
        car.brake(1000);
        simulate(3);
        const Vec3 parked = car.body->position();
        simulate(30);
        EXPECT_TRUE(isNear(car.body->position(), parked, 0.005f)) << heading;

        if (heading == 90) continue;
        car.brake(0);
        simulate(2);
        EXPECT_LT(car.body->velocity().z, -1) << heading;
    }
}

TEST_F(WheelTest, ItStopsFromAHundredWithRollingOrLockedWheels) {
    for (const float torque : {1100.0f, 5000.0f}) {
        restart();
        ground();
        const Car car({});
        car.launch(100 * kKmh);
        car.brake(torque);
        simulate(1);
        const float slip = car.wheels[0]->groundHit()->forwardSlip;
        EXPECT_TRUE(torque > 2000 ? slip == -1 : slip < 0 && slip > -0.25f) << slip;
        simulate(5);
        EXPECT_LT(car.speed(), 0.01f);
        EXPECT_GT(car.body->position().z, 35);
        EXPECT_LT(car.body->position().z, 60);
    }
}

TEST_F(WheelTest, ItCornersAtAboutNineTenthsOfAG) {
    ground();
    const Car car({});
    car.launch(20);
    float best = 0;
    float gentleSlip = 0;
    for (int i = 0; i < 600; ++i) {
        car.steer(float(i) * 0.012f);
        car.drive((20 - car.speed()) * 400);
        const Vec3 before = car.body->velocity();
        step();
        best = std::max(best, dot(car.body->velocity() - before, car.body->rotation().right()) / kStep / kGravity);
        if (i == 100) gentleSlip = car.wheels[0]->groundHit()->sidewaysSlip;
    }
    EXPECT_TRUE(gentleSlip < 0 && gentleSlip > -0.1f) << "outwards, and far from a skid: " << gentleSlip;
    EXPECT_NEAR(best, 0.92f, 0.08f);
    EXPECT_GT(car.body->rotation().up().y, 0.99f);
}

TEST_F(WheelTest, ItRunsStraightAtTwoHundredAndFiftyAndShrugsOffANudge) {
    sheet({-100, 0, -20}, 20, 150, 10);
    const Car car({});
    car.launch(250 * kKmh);
    const auto cruise = [&](float seconds) {
        for (float time = 0; time < seconds; time += kStep) {
            car.drive((250 * kKmh - car.speed()) * 300);
            step();
        }
    };
    cruise(10);
    EXPECT_NEAR(car.body->position().x, 0, 0.1f);
    EXPECT_NEAR(car.speed(), 250 * kKmh, 0.5f);
    EXPECT_NEAR(car.wheels[0]->rpm(), 2010, 30);

    car.body->addTorque({0, 0.05f, 0.1f}, Push::VelocityChange);
    cruise(8);
    EXPECT_LT(car.body->angularVelocity().length(), 0.01f);
    EXPECT_NEAR(car.body->position().y, 0, 0.01f);
}

TEST_F(WheelTest, SlipTellsGripFromWheelspinInBothDirections) {
    const struct {
        float torque, leastSlip, mostSlip;
    } cases[] = {{400, 0.01f, 0.2f}, {3000, 0.35f, 1}, {-400, -0.2f, -0.01f}, {-3000, -1, -0.35f}};
    for (const auto& [torque, leastSlip, mostSlip] : cases) {
        restart();
        ground();
        const Car car({});
        car.drive(torque);
        simulate(2);
        const float slip = car.wheels[2]->groundHit()->forwardSlip;
        EXPECT_TRUE(slip >= leastSlip && slip <= mostSlip) << torque << " N·m gives " << slip;
        EXPECT_GT(car.wheels[0]->rpm() * torque, 0);
    }
}

TEST_F(WheelTest, ItClimbsAKerbAndSurvivesADrop) {
    ground();
    block({0, 0, 30}, {20, 0.3f, 40});
    const Car car({0, 3, 0});
    simulate(3);
    car.launch(8);
    simulate(3);
    EXPECT_NEAR(car.body->position().y, 0.15f, 0.01f);
    EXPECT_GT(car.body->position().z, 18);

    car.wheels[0]->setEnabled(false);
    EXPECT_FALSE(car.wheels[0]->isGrounded());
}

// A car keeps the static shapes around its wheels between steps: a floor laid under it, or taken away, while it
// stands or rolls inside what it gathered must still count.
TEST_F(WheelTest, ItFindsAFloorLaidUnderItOrTakenAwayWhileItStands) {
    ground();
    const Car car({0, 0.6f, 0});
    car.body->setSleepEnergy(0);
    simulate(3);
    ASSERT_NEAR(car.body->position().y, 0, 0.01f);

    const Ref<BoxCollider> floor = block({0, 0.05f, 0}, {4, 0.1f, 6});
    simulate(2);
    EXPECT_NEAR(car.body->position().y, 0.1f, 0.01f);
    ASSERT_TRUE(car.wheels[0]->groundHit());
    EXPECT_EQ(car.wheels[0]->groundHit()->collider, Ref<Collider>(floor.get()));

    destroyNow(floor->object());
    simulate(2);
    EXPECT_NEAR(car.body->position().y, 0, 0.01f);

    // Rolling on and off a long mat, through many of the gathered boxes.
    const Ref<BoxCollider> mat = block({0, 0.05f, 40}, {4, 0.1f, 60});
    car.launch(12);
    simulate(4);
    EXPECT_NEAR(car.body->position().y, 0.1f, 0.02f);
    EXPECT_EQ(car.wheels[3]->groundHit()->collider, Ref<Collider>(mat.get()));
}

// Its contacts and the share of a step that it can move are found among the same gathered shapes, a wall built
// since it gathered them among them.
TEST_F(WheelTest, ItStopsAtWallsAroundItAndAtOneBuiltAfterItGatheredThem) {
    ground();
    block({0, 1, 3}, {4, 2, 0.5f});
    const Car car({0, 0.6f, 0});
    car.body->setSleepEnergy(0);
    simulate(2);
    block({0, 1, -3.2f}, {4, 2, 0.5f});
    simulate(0.5f);

    // The bumpers are 2.15 m from its origin, the walls' faces 2.75 m ahead and 2.95 m behind.
    car.launch(-10);
    simulate(1);
    EXPECT_GT(car.body->position().z, -0.85f);
    car.launch(15);
    simulate(1);
    EXPECT_LT(car.body->position().z, 0.9f);
    EXPECT_GT(car.body->position().z, 0.3f);
}

// A car keeps the triangles near its wheels' rays of each mesh that they meet, and the bodies' shapes round them in
// each step: crossing a bumpy mesh of small ones through many gathers, over a plank that is a body of its own, and
// after the mesh is lifted, each wheel stands where a ray down its suspension lands.
TEST_F(WheelTest, ItStandsWhereARayLandsOnABumpyMeshAsItCrossesIt) {
    constexpr int kCells = 60;
    constexpr float kCell = 0.5f;
    const Ref<MeshCollider> bumps = sheet(
        {-15, 0, -5}, kCells, kCells, kCell,
        [](int column, int row) { return 0.02f * std::sin(float(column) * 1.7f) * std::cos(float(row) * 1.1f); },
        "Bumps");
    const Ref<RigidBody> plank = crate({0, 0.05f, 6}, {3, 0.1f, 1.5f});
    plank->setKinematic(true);
    const Car car({0, 0.6f, 0});
    car.body->setInterpolated(false);
    simulate(1);
    car.launch(12);

    int landed = 0, onPlank = 0;
    for (int i = 0; i < 100; ++i) {
        if (i == 50) bumps->transform()->setPosition({-15, 0.1f, -5});
        const Vec3 up = car.body->rotation() * Vec3::up();
        std::array<std::optional<RayHit>, 4> rays;
        for (size_t wheel = 0; wheel < rays.size(); ++wheel)
            rays[wheel] = Physics::raycast(car.wheels[wheel]->transform()->position() + up * Car::kRadius, -up,
                                           2 * Car::kRadius + Car::kTravel);
        step();
        for (size_t wheel = 0; wheel < rays.size(); ++wheel) {
            SCOPED_TRACE(testing::Message() << "step " << i << ", wheel " << wheel);
            const std::optional<WheelHit> hit = car.wheels[wheel]->groundHit();
            ASSERT_EQ(hit.has_value(), rays[wheel].has_value());
            if (!hit) continue;
            EXPECT_EQ(hit->collider, rays[wheel]->collider);
            if (hit->collider == plank->get<Collider>()) ++onPlank;
            EXPECT_TRUE(isNear(hit->point, rays[wheel]->point, 1e-3f));
            EXPECT_TRUE(isNear(hit->normal, rays[wheel]->normal, 1e-4f));
            ++landed;
        }
    }
    EXPECT_GT(landed, 380);
    EXPECT_GT(onPlank, 12);
    EXPECT_GT(car.body->position().z, 15);
}

} // namespace
