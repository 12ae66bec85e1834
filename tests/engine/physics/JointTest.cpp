/*
 * Checks that joints hold what is locked, stop at their limits, follow their drives and pass loads
 * between bodies as configured. Simple scenes tie one body to the world and compare its rest
 * position with a worked value. The larger ones join a panel or a trailer to a car, then drive,
 * steer, teleport, crash or brake it while checking that the joined parts stay in place.
 */
#include "PhysicsTest.h"

#include "engine/physics/Joint.h"

namespace {

using JointTest = PhysicsTest;

/// How far a body has moved, or turned in degrees, along one of a world-aligned joint's axes.
float travelOf(const RigidBody& body, int axis) {
    if (axis < 3) return body.position()[axis];
    float degrees = 0;
    Vec3 about;
    body.rotation().toAngleAxis(degrees, about);
    // An angle above 180° is the same turn the short way round: 340° about +X becomes -20. The
    // axis component then gives the share about the wanted axis, along with its sign.
    return (degrees > 180 ? degrees - 360 : degrees) * about[axis - 3];
}

TEST_F(JointTest, EachAxisHasItsLimitsAndItsDrive) {
    for (int axis = 0; axis < JointSettings::kAxes; ++axis) {
        restart();
        SCOPED_TRACE(axis);
        Physics::setGravity({});
        // One unit is a centimetre for the three sliding axes and a degree for the three turning
        // ones, so the same numbers serve both.
        const float unit = axis < 3 ? 0.01f : 1;
        const Ref<RigidBody> body = crate({});
        const Ref<Joint> joint = body->add<Joint>();
        joint->setAllMotions(JointMotion::Locked);
        // The limits come after the locking, since locking all motions afterwards would close this
        // axis again.
        joint->setLimits(JointAxis(axis), -20 * unit, 120 * unit);
        const auto shove = [&](float sign) {
            for (int i = 0; i < 100; ++i) {
                // The push acts on all six axes at once, so the five locked ones must resist while
                // the limited one runs to its stop.
                body->addForce(Vec3::one() * sign * 5);
                body->addTorque(Vec3::one() * sign);
                step();
            }
        };
        shove(1);
        EXPECT_NEAR(travelOf(*body, axis), 120 * unit, unit);
        shove(-1);
        EXPECT_NEAR(travelOf(*body, axis), -20 * unit, unit);

        // The target lies between the limits, and the body starts from the lower stop where the
        // last shove left it.
        joint->setDrive(JointAxis(axis), {.spring = 200, .damper = 30, .target = 45 * unit});
        simulate(2);
        EXPECT_NEAR(travelOf(*body, axis), 45 * unit, unit);
    }
}

TEST_F(JointTest, ASpringSagsByItsLoad) {
    const Ref<RigidBody> body = crate({});
    body->setMass(50);
    const Ref<Joint> joint = body->add<Joint>();
    joint->setDrive(JointAxis::Y, {.spring = 5000, .damper = 600});
    simulate(3);
    // At rest the spring carries the weight, so it sags by 50 * 9.81 / 5000, about 0.098 m. The
    // damper makes the swing die out well within 3 s.
    EXPECT_NEAR(body->position().y, -50 * kGravity / 5000, 0.003f);
}

TEST_F(JointTest, HingesAndShouldersSwingOnlyAsAllowed) {
    const Ref<RigidBody> flap = crate({0, 0, 1});
    flap->setAngularDamping(8);
    flap->add<HingeJoint>()->setAnchor({0, 0, -1});
    // The shove points along the hinge's axis, so the hinge has to absorb it and leave the flap to
    // swing down below its anchor at the origin.
    flap->setVelocity({5, 0, 0});

    const Ref<RigidBody> arm = crate({11, 0, 0});
    const Ref<SwingTwistJoint> shoulder = arm->add<SwingTwistJoint>();
    shoulder->setAnchor({-1, 0, 0});
    shoulder->setSwingLimits(10, 30);
    simulate(10);
    EXPECT_TRUE(isNear(flap->position(), {0, -1, 0}, 0.05f));
    // The anchor is at x = 10 and the arm drops until the 30° limit holds it: 10 + cos 30° =
    // 10.866 and -sin 30° = -0.5.
    EXPECT_TRUE(isNear(arm->position(), {10.866f, -0.5f, 0}, 0.02f));
}

TEST_F(JointTest, ANestedPanelRidesAlongUnfeltUntilItIsFreed) {
    ground();
    const Car car({});
    const Ref<RigidBody> panel = block({0.8f, 0.9f, 1.5f}, {1, 0.1f, 1}, car.body)->add<RigidBody>();
    panel->setMass(300);
    const Ref<Joint> joint = panel->add<Joint>();
    joint->setConnectedBody(car.body);
    // The zero scale on the connected side keeps the panel's 300 kg off the car, which the height
    // check after settling confirms.
    joint->setMassScales(1, 0);
    joint->setAllMotions(JointMotion::Locked);
    const auto expectInPlace = [&](float tolerance = 0.02f) {
        EXPECT_TRUE(isNear(panel->transform()->localPosition(), {0.8f, 0.9f, 1.5f}, tolerance));
    };
    simulate(2);
    EXPECT_NEAR(car.body->position().y, 0, 0.002f);

    car.drive(500);
    car.steer(4);
    run(5);
    EXPECT_GT(car.speed(), 8);
    expectInPlace();

    // A teleport of the car must carry the panel along, without the joint having to drag it across
    // the gap.
    car.body->setPosition({500, 0, 500});
    run(0.5);
    expectInPlace();

    car.steer(0);
    const Pose ahead = car.body->transform()->pose();
    block(ahead.transformPoint({0, 1, 12}), {40, 4, 1})->transform()->setRotation(ahead.rotation);
    for (int i = 0; i < 100; ++i) {
        step();
        // The crash may stretch the joint for a moment, so the tolerance is wider than in normal
        // driving.
        expectInPlace(0.05f);
    }
    ASSERT_LT(car.speed(), 1);

    joint->setAllMotions(JointMotion::Free);
    run(2);
    // Once freed, the panel lies flat on the ground, its centre at half its 0.1 m thickness.
    EXPECT_NEAR(panel->position().y, 0.05f, 0.02f);
    // The joint still refers to the car's body here, so the steps that follow must cope with its
    // loss.
    destroyNow(car.body);
    run(0.1);
}

TEST_F(JointTest, ATrailerFollowsRoundACircleAndWeighsOnTheCar) {
    ground();
    const Car car({});
    const Car trailer({0, 0, -5.5f});
    const Ref<Joint> hitch = trailer.body->add<Joint>();
    // The trailer stands at z = -5.5, which puts the anchor at -2.5, level with the ball behind
    // the car.
    hitch->setAnchor({0, 0.5f, 3});
    hitch->setAllMotions(JointMotion::Locked);
    hitch->setLimits(JointAxis::AboutX, -20, 20);
    hitch->setMotion(JointAxis::AboutY, JointMotion::Free);
    hitch->setLimits(JointAxis::AboutZ, -10, 10);
    hitch->setConnectedBody(car.body);

    car.drive(400);
    simulate(4);
    // The torque of 800 is twice the 400 passed to drive(). Dividing by the radius gives the
    // force, and the doubled mass shows that the car must feel the trailer.
    EXPECT_NEAR(car.speed(), 4 * 800 / Car::kRadius / (2 * Car::kMass), 0.4f);
    car.steer(12);
    simulate(15);
    const Vec3 ball = Pose{car.body->position(), car.body->rotation()}.transformPoint({0, 0.5f, -2.5f});
    EXPECT_TRUE(
        isNear(Pose{trailer.body->position(), trailer.body->rotation()}.transformPoint({0, 0.5f, 3}), ball, 0.02f));
    // An upward part of 0.98 allows a lean of about 11°.
    EXPECT_GT(trailer.body->rotation().up().y, 0.98f);

    // As on a 10° slope, with only the car's brakes to hold both.
    Physics::setGravity(Quat::angleAxis(10, car.body->rotation().right()) * Physics::gravity());
    car.drive(0);
    car.brake(3000);
    simulate(12);
    // Both asleep means that the pair doesn't creep downhill, although the trailer itself is given
    // no brakes.
    EXPECT_TRUE(car.body->isAsleep() && trailer.body->isAsleep());
}

} // namespace
