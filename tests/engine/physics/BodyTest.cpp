/*
 * Exercises single bodies and small piles: how pushes, damping and mass turn into motion, when a
 * body sleeps or wakes, and how its physical pose relates to the pose of its transform. A test
 * builds a scene from the fixture's helpers, advances it by steps, frames or seconds, then
 * compares the result with values worked out by hand. Two poses run through the later tests: the
 * body's own position and the one that is drawn, which may differ without the body having been
 * moved.
 */
#include "PhysicsTest.h"

namespace {

using BodyTest = PhysicsTest;

// With gravity and angular damping off, a test's own pushes are what changes the velocity, so
// expected values need no correction for either.
Ref<RigidBody> floating(Vec3 position = {}) {
    const Ref<RigidBody> body = crate(position);
    body->setUsesGravity(false);
    body->setAngularDamping(0);
    return body;
}

TEST_F(BodyTest, EachKindOfPushHasItsOwnUnit) {
    // Force is scaled by time and divided by mass, Acceleration drops the mass, Impulse drops the
    // time, and VelocityChange drops both. With 12 and a mass of 6, an Impulse gives 2 m/s and a
    // VelocityChange 12 m/s.
    const std::pair<Push, float> cases[] = {{Push::Force, 12 * kStep / 6},
                                            {Push::Acceleration, 12 * kStep},
                                            {Push::Impulse, 12.0f / 6},
                                            {Push::VelocityChange, 12}};
    for (const auto& [push, expected] : cases) {
        const Ref<RigidBody> body = floating();
        body->setMass(6); // a 1 m cube then has a moment of 1
        // The fastest spin expected is 12 * 3 = 36 rad/s, so the cap has to lie above that or it
        // would cut the result.
        body->setMaxSpin(100);
        body->addForceAt({0, 0, 12}, {0, 0.5f, 0}, push);
        // The second step shows that a push is used up by the first. One that lingered would
        // double the velocity.
        step(2);
        EXPECT_TRUE(isNear(body->velocity(), {0, 0, expected}));
        // The push acts 0.5 m above the centre. An Impulse of 12 gives 12 / 6 = 2 m/s and a
        // turning impulse of 0.5 * 12 = 6 on a moment of 1, hence 6 rad/s, three times the linear
        // figure.
        EXPECT_TRUE(isNear(body->angularVelocity(), {expected * 3, 0, 0}));
        // The next body starts at the same place, so this one must be gone or the two would
        // overlap and push each other apart.
        destroyNow(body->object());
    }
}

TEST_F(BodyTest, DampingSpinCapAndFreezesLimitMotion) {
    const Ref<RigidBody> body = crate({});
    body->setLinearDamping(5);
    // The frozen Y axis has to cancel both the upward 10 m/s set below and the pull of gravity, as
    // this crate still has its gravity.
    body->setFrozen(Freeze::PositionY | Freeze::RotationX);
    body->setVelocity({10, 10, 0});
    body->addTorque({50, 50, 0}, Push::VelocityChange);
    step();
    // Damping takes 5 * 0.02 of the speed in a step of 0.02 s: 10 * (1 - 0.1) = 9.
    EXPECT_TRUE(isNear(body->velocity(), {9, 0, 0}));
    EXPECT_NEAR(body->angularVelocity().x, 0, 1e-4);
    EXPECT_GT(body->angularVelocity().y, 1);
    EXPECT_LE(body->angularVelocity().y, body->maxSpin());
}

TEST_F(BodyTest, MassFollowsCollidersUntilItIsSet) {
    const Ref<RigidBody> body = floating();
    const Ref<BoxCollider> extra = block({2, 0, 0}, Vec3::one(), body);
    EXPECT_TRUE(isNear(body->centerOfMass(), {1, 0, 0}));
    const Inertia inertia = body->inertia();
    // Two equal cubes share a mass of 1, each 1 m from the common centre. About X the moment is
    // 1/6; about Y and Z the offset adds 1 * 1², which makes 7/6.
    EXPECT_TRUE(isNear(inertia.moments, Vec3(1, 7, 7) / 6));

    // Setting the very values that were computed changes nothing yet, but pins them. The resize
    // below would otherwise draw the centre towards the larger box at x = 2.
    body->setCenterOfMass(body->centerOfMass());
    body->setInertia(inertia);
    extra->setSize({9, 9, 9});
    EXPECT_TRUE(isNear(body->centerOfMass(), {1, 0, 0}));
    EXPECT_TRUE(isNear(body->inertia().moments, inertia.moments));
}

TEST_F(BodyTest, AStackSettlesSleepsAndFallsWhenItsFloorGoes) {
    const Ref<BoxCollider> floor = ground();
    std::vector<Ref<RigidBody>> stack;
    // Crates 1 m high start 0.1 m apart, each 0.05 m further along X. Once settled, the top one is
    // at 0.5 + 3 = 3.5 m high and 3 * 0.05 = 0.15 m along.
    for (int i = 0; i < 4; ++i) stack.push_back(crate({0.05f * float(i), 0.6f + 1.1f * float(i), 0}));
    simulate(3);
    EXPECT_TRUE(isNear(stack[3]->position(), {0.15f, 3.5f, 0}, 0.04f));
    EXPECT_TRUE(stack[0]->isAsleep() && stack[3]->isAsleep());

    // Nothing touches the sleeping crates themselves, so losing their support must wake them. A
    // free fall of 1 s covers about 4.9 m and takes the top one from 3.5 to about -1.4.
    floor->setEnabled(false);
    simulate(1);
    EXPECT_LT(stack[3]->position().y, 0);
}

TEST_F(BodyTest, AChildColliderRewrittenWithFloatNoiseLeavesItsBodyAsleep) {
    ground();
    const Ref<RigidBody> body = crate({0, 0.5f, 0});
    const Ref<BoxCollider> child = block({0, 0.2f, 0.3f}, {0.3f, 0.3f, 0.3f}, body->object().get());
    simulate(3);
    ASSERT_TRUE(body->isAsleep());
    const Vec3 at = child->transform()->localPosition();
    for (int i = 0; i < 20; ++i) {
        // Near 0.2 a float's neighbours lie about 1.5e-8 apart, so this really alters the stored
        // value and an exact comparison would see a move. Starting from the saved position keeps
        // the noise from adding up.
        child->transform()->setLocalPosition(at + Vec3::up() * (i % 2 ? 3e-8f : -3e-8f));
        frame();
    }
    EXPECT_TRUE(body->isAsleep());
    child->transform()->setLocalPosition(at + Vec3::up() * 0.01f);
    frame();
    EXPECT_FALSE(body->isAsleep());
}

TEST_F(BodyTest, EveryShapeComesToRestOnAMesh) {
    sheet({-20, 0, -20}, 40, 40, 1);
    const auto dropped = [](float x) {
        const Ref<SceneObject> object = objectAt("Dropped", {x, 2, 0.3f});
        object->transform()->setEulerAngles({25, 10, 70});
        // The strong angular damping lets the round shapes stop rolling, without which they might
        // not fall asleep in time.
        object->add<RigidBody>()->setAngularDamping(3);
        return object;
    };
    MeshData cloud;
    // The cloud holds just the eight corners of a unit cube and no triangles, so the collider
    // needs its convex setting to get a solid from it.
    for (int corner = 0; corner < 8; ++corner) cloud.positions.push_back(Bounds({}, Vec3::one()).corner(corner));
    const Ref<MeshCollider> hull = dropped(9)->add<MeshCollider>();
    hull->setMesh(Mesh::create("Cube", cloud));
    hull->setConvex(true);
    const Ref<Collider> shapes[] = {dropped(-9)->add<BoxCollider>(), dropped(-3)->add<SphereCollider>(),
                                    dropped(3)->add<CapsuleCollider>(), hull};
    simulate(6);
    for (const Ref<Collider>& shape : shapes) {
        // Half a metre is the resting height of a unit cube on a face, of the sphere, and of the
        // capsule only when it has toppled onto its side.
        EXPECT_NEAR(shape->transform()->position().y, 0.5f, 0.01f) << shape->typeName();
        EXPECT_TRUE(shape->body()->isAsleep()) << shape->typeName();
    }
}

TEST_F(BodyTest, InterpolationIsSmoothAndNeverDisturbsTheBody) {
    struct Turner : Behaviour {
        void onUpdate() { transform()->rotate(Quat::euler(0, 1, 0)); }
        // During a step the transform must stand at the physical position and not at the
        // interpolated one. The largest gap seen is kept.
        void onPhysicsStep() { lag = std::max(lag, distance(transform()->position(), get<RigidBody>()->position())); }
        float lag = 0;
    };
    const Ref<RigidBody> body = floating();
    body->setInterpolated(true);
    body->setVelocity({0, 0, 6});
    const Ref<Turner> turner = body->add<Turner>();
    frame(5);
    for (int i = 0; i < 30; ++i) {
        const float before = body->transform()->position().z;
        frame();
        ASSERT_NEAR(body->transform()->position().z - before, 6 * kFrame, 1e-3);
    }
    EXPECT_LT(turner->lag, 1e-4);

    // Turning the interpolated transform on each update must not count as a move, whereas setting
    // its position must: the body follows at once and keeps its velocity.
    body->transform()->setPosition({50, 0, 0});
    EXPECT_TRUE(isNear(body->position(), {50, 0, 0}));
    EXPECT_TRUE(isNear(body->velocity(), {0, 0, 6}));
}

TEST_F(BodyTest, ABodyShownElsewhereStaysWherePhysicsHasItAndSleepsOn) {
    ground();
    const Ref<RigidBody> body = crate({0, 0.5f, 0});
    simulate(2);
    ASSERT_TRUE(body->isAsleep());
    const Vec3 resting = body->position();
    for (int i = 0; i < 30; ++i) {
        // The angle grows by one degree a pass, so each drawn pose is new and has its own chance
        // to wake the body.
        body->showAt(resting + Vec3(0, 0.3f, 0), Quat::euler(0, float(i), 0));
        // A query between the drawing and the next step must not take the drawn pose for a move.
        EXPECT_TRUE(isNear(body->position(), resting));
        step();
    }
    EXPECT_TRUE(body->isAsleep());
    EXPECT_TRUE(isNear(body->transform()->position(), resting + Vec3(0, 0.3f, 0))) << "asleep, it is drawn as shown";

    // A move of its transform is still a move.
    body->transform()->setPosition(resting + Vec3(3, 0, 0));
    EXPECT_TRUE(isNear(body->position(), resting + Vec3(3, 0, 0)));
}

TEST_F(BodyTest, AKinematicBodyCarriesWhatRestsOnIt) {
    const Ref<RigidBody> platform = crate({0, -0.5f, 0}, {6, 1, 6});
    platform->setKinematic(true);
    const Ref<RigidBody> load = crate({0, 0.5f, 0});
    simulate(1);
    // The load has to be asleep first, so that the platform's motion alone must wake it.
    ASSERT_TRUE(load->isAsleep());
    for (int i = 0; i < 100; ++i) {
        // Each target is one step ahead at (1, 0.5) m/s. A hundred steps of 0.02 s make (2, 1),
        // which lifts the platform from -0.5 to 0.5; the load may lag by a little slip.
        platform->moveTo(platform->position() + Vec3(1, 0.5f, 0) * kStep);
        step();
    }
    EXPECT_TRUE(isNear(platform->transform()->position(), {2, 0.5f, 0}));
    EXPECT_TRUE(isNear(load->position(), {1.9f, 1.5f, 0}, 0.1f));
}

TEST_F(BodyTest, CollidersFollowTheirTransformsAndChangeBodies) {
    const Ref<RigidBody> body = objectAt("Bike", {100, 0, 0})->add<RigidBody>();
    body->setUsesGravity(false);
    const Ref<SceneObject> pivot = objectAt("Pivot", {}, body);
    const Ref<BoxCollider> nose = block({0, 0, 2}, Vec3::one(), pivot);
    pivot->transform()->setLocalEulerAngles({0, 90, 0});
    // A quarter turn about Y swings the nose from +Z to +X, so 100 + 2 = 102. No step runs in
    // between: bounds and rays must see the new pose at once.
    EXPECT_TRUE(isNear(nose->bounds().center, {102, 0, 0}));
    EXPECT_EQ(Physics::raycast({102, 5, 0}, Vec3::down())->body, body);

    const Ref<RigidBody> copy = clone(body, Vec3(200, 0, 0), Quat());
    // The clone's collider has to report the clone, not the body it was copied from.
    EXPECT_EQ(Physics::raycast({202, 5, 0}, Vec3::down())->body, copy);
    // A body that comes between takes the collider, and gives it back as it goes.
    EXPECT_EQ(nose->body(), body);
    const Ref<RigidBody> between = pivot->add<RigidBody>();
    between->setUsesGravity(false);
    EXPECT_EQ(nose->body(), between);
    EXPECT_EQ(Physics::raycast({102, 5, 0}, Vec3::down())->body, between);
    destroyNow(between);
    EXPECT_EQ(nose->body(), body);
    EXPECT_EQ(Physics::raycast({102, 5, 0}, Vec3::down())->body, body);

    pivot->transform()->setParent(nullptr);
    EXPECT_EQ(Physics::raycast({102, 5, 0}, Vec3::down())->body, nullptr);
    destroyNow(copy);
    EXPECT_EQ(Physics::raycast({202, 5, 0}, Vec3::down())->body, nullptr);
}

TEST_F(BodyTest, WhatIsNotFiniteIsRefusedByName) {
    ground();
    const Ref<RigidBody> body = crate({0, 0.5f, 0});
    body->object()->setName("Culprit");
    // This crate stands on the culprit, so a bad number that got into the solver could spread to
    // it through their contact.
    const Ref<RigidBody> neighbour = crate({0, 1.5f, 0});
    const Vec3 bad(NAN, 0, 0);
    body->addForce(bad);
    body->addForceAt(Vec3::up(), bad);
    body->addTorque({0, INFINITY, 0});
    body->setVelocity(bad);
    body->moveTo(bad);
    body->setRotation({NAN, 0, 0, 1});
    body->setMass(NAN);
    body->get<BoxCollider>()->setSize(bad);
    body->transform()->setPosition(bad); // a teleport
    body->transform()->setRotation({0, NAN, 0, 1});
    simulate(1);
    // Ten calls above carry a NaN or an infinity, and each is expected to give one warning that
    // names the object.
    EXPECT_EQ(takeLog(LogLevel::Warning, "Culprit"), 10);
    EXPECT_TRUE(isNear(neighbour->position(), {0, 1.5f, 0}, 0.01f));
    EXPECT_TRUE(isNear(body->position(), {0, 0.5f, 0}, 0.01f)) << "the refused pose left it where it was";
}

TEST_F(BodyTest, TheSameInputsGiveTheSameRun) {
    const auto play = [] {
        // Both runs must begin from the same state, so the restart belongs inside the replayed
        // part.
        restart();
        sheet({-30, 0, -30}, 30, 30, 2);
        std::vector<Ref<RigidBody>> heap;
        for (int i = 0; i < 24; ++i)
            heap.push_back(crate({float(i % 3) * 0.7f, 1 + float(i) * 1.1f, float(i % 2) * 0.6f}));
        const Car car({0, 0, -20});
        car.drive(600);
        simulate(5);
        std::vector<Vec3> places{car.body->position()};
        for (const Ref<RigidBody>& body : heap) places.push_back(body->position());
        return places;
    };
    const std::vector<Vec3> first = play();
    // The comparison uses == and not isNear, so a change in the order in which bodies or contacts
    // are handled can be enough to fail it.
    EXPECT_TRUE(first == play());
}

} // namespace
