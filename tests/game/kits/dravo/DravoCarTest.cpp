/*
 * Runs the Dravo kit's car components in a small physics scene and checks the numbers they write.
 * The fixture builds a floating car with a target 20 m ahead; the tests then change settings or
 * velocities and either advance whole physics steps or call a component's update by hand, which
 * keeps the inputs just written. Sensors feed the controller, which turns target and obstacle into
 * drive, steering and braking on the shared body. The reversing works by disabling that controller
 * and must enable it again.
 */
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/kits/dravo/AiCarContrtoller.h"
#include "game/kits/dravo/ReverseWhenStuck.h"
#include "game/kits/dravo/Sensors.h"
#include "game/kits/dravo/SkidMarksAi.h"
#include "game/kits/dravo/WaypointCircuit.h"
#include "support/EngineTest.h"

namespace {

using namespace Dravo;

constexpr float kStep = 0.02f;

/// A bare car body floating 0.9 m over flat ground, facing +z, with the controller's three points, a target and
/// two sensors; nothing pulls it down, so a step shows only what the controller pushes.
class DravoCarTest : public EngineTest {
protected:
    DravoCarTest() {
        Physics::install();
        const Ref<SceneObject> ground = SceneObject::create("Chao");
        // The box is 2 m high, so a centre at -1 puts its top at y = 0, 0.4 m below the underside
        // of the car's 1 m high collider.
        ground->transform()->setPosition({0, -1, 0});
        ground->add<BoxCollider>()->setSize({400, 2, 400});

        car = SceneObject::create("Carro");
        car->transform()->setPosition({0, 0.9f, 0});
        body = car->add<RigidBody>();
        body->setMass(1000);
        body->setUsesGravity(false);
        car->add<BoxCollider>()->setSize({1.6f, 1, 4});
        sensors = car->add<Sensors>();
        sensors->sensorLength = 10;
        // Left to right, so index 0 of sensorArray is the left ray, 1 the centre and 2 the right;
        // the sensor test relies on this. At z = 2.1 the points lie 0.1 m ahead of the 4 m long
        // collider, so the rays start outside the car.
        for (float x : {-0.5f, 0.f, 0.5f}) {
            const Ref<SceneObject> point = SceneObject::create("Sensor", car.get());
            point->transform()->setLocalPosition({x, 0, 2.1f});
            sensors->sensorArray.push_back({.sensorPoint = point->transform()});
        }
        target = SceneObject::create("Alvo")->transform();
        target->setPosition({0, 0.9f, 20});

        controller = car->add<AiCarContrtoller>();
        controller->groundCheck = point("Ground", {0, -0.3f, 0});
        controller->fricAt = point("Fric", {0, -0.3f, 0});
        controller->CenterOfMass = point("Massa", {0, -0.2f, 0});
        controller->TargetTransform = target;
        controller->sensorScript = sensors;
        for (Curve* curve : {&controller->accelerationCurve, &controller->frictionCurve, &controller->turnCurve,
                             &controller->driftCurve, &controller->engineCurve, &controller->ReverseCurve})
            *curve = Curve::constant(1);
        controller->turnCurve = Curve::linear(0, 0, 1, 1);
    }

    Ref<Transform> point(const char* name, Vec3 at) const {
        const Ref<SceneObject> object = SceneObject::create(name, car.get());
        object->transform()->setLocalPosition(at);
        return object->transform();
    }

    /// A box in the way, its centre at `at`.
    static Ref<SceneObject> block(Vec3 at, std::string tag = {}) {
        const Ref<SceneObject> box = SceneObject::create("Bloco");
        box->transform()->setPosition(at);
        box->add<BoxCollider>()->setSize({1, 2, 1});
        box->setTag(std::move(tag));
        return box;
    }

    /// Frames of exactly one physics step each.
    static void steps(int count = 1) { frame(count, kStep); }

    Ref<SceneObject> car;
    Ref<RigidBody> body;
    Ref<Sensors> sensors;
    Ref<AiCarContrtoller> controller;
    Ref<Transform> target;
};

// The loop runs no physics step: it writes the inputs and calls onUpdate alone, so velocity, angle
// and obstacle flag reach the decision as the row gives them. Neighbouring rows bracket a
// threshold: 3 m and 6 m behind for the drive, 15 and 15.5 m/s for the brake.
TEST_F(DravoCarTest, TheAiDrivesTurnsAndBrakesByWhereItsTargetLies) {
    steps();
    struct Case {
        Vec3 target;
        float forwardSpeed;
        bool obstacle;
        // The rows that expect the drive to stay as it was start at -1, where a stray write of 1
        // would show; the 6 m row starts there too, so its change is visible.
        float speedBefore;
        float speedAfter;
        bool turns;
        float brake;
    } cases[] = {
        {{0.5f, 0.9f, 0.3f}, 0, false, -1, -1, false, 0}, // closer than 1 m: no steering, drive left alone
        {{0, 0.9f, -3}, 0, false, -1, -1, true, 0},       // 3 m behind keeps the drive it had
        {{0, 0.9f, -6}, 0, false, -1, 1, true, 0},        // 6 m behind drives on
        {{20, 0.9f, 0}, 15, false, 1, 1, true, 0},        // 90 degrees off at 15 m/s: no braking yet
        {{20, 0.9f, 0}, 15.5f, false, 1, 1, true, -1},    // above 15 m/s it brakes
        {{0, 0.9f, 20}, 16, true, 1, 1, false, -1},       // straight ahead, but something in the way
    };
    for (const Case& test : cases) {
        target->setPosition(test.target);
        controller->SpeedAI = test.speedBefore;
        controller->carVelocity = {0, 0, test.forwardSpeed};
        controller->desiredTurning = angle(Vec3::forward(), projectOnPlane(test.target - Vec3(0, 0.9f, 0), Vec3::up()));
        sensors->obstacleInPath = test.obstacle;
        controller->onUpdate();
        EXPECT_EQ(controller->SpeedAI, test.speedAfter) << test.target.x << " " << test.target.z;
        EXPECT_EQ(controller->TurnAI != 0, test.turns) << test.target.x << " " << test.target.z;
        EXPECT_EQ(controller->brakeAI, test.brake) << test.target.x << " " << test.target.z;
    }
    // Positive steers right: a target on the right gives a positive request.
    controller->desiredTurning = 30;
    target->setPosition({20, 0.9f, 10});
    controller->onUpdate();
    EXPECT_GT(controller->TurnAI, 0);
    target->setPosition({-20, 0.9f, 10});
    controller->onUpdate();
    EXPECT_LT(controller->TurnAI, 0);
}

TEST_F(DravoCarTest, SteeringFollowsTheSensorsAndRollingBackwardsTurnsItTheOtherWay) {
    target->setPosition({20, 0.9f, 20});
    steps(3);
    const float toTarget = controller->turnValue;
    EXPECT_GT(toTarget, 0);

    // An obstacle seen on the right: the steering takes the sensors' side, with its sign inverted.
    const Ref<SceneObject> wall = block({0.6f, 0.9f, 6});
    // The 1 m wide box covers x from 0.1 to 1.1, so the ray at 0.5 meets it while those at 0 and
    // -0.5 pass by.
    steps();
    ASSERT_TRUE(sensors->obstacleInPath);
    EXPECT_EQ(sensors->turnmultiplyer, 1);
    EXPECT_LT(controller->turnValue, 0);
    destroyNow(wall.get());
    steps();

    // Rolling forwards the torque turns it right, backwards left, and between -0.1 and 0.1 m/s not at all, though
    // the drive still pushes.
    for (const float speed : {5.f, -5.f, 0.05f}) {
        // Spin left from the previous speed would carry over; zeroed, the value read after the
        // step is that step's torque alone.
        body->setAngularVelocity({});
        body->setVelocity({0, 0, speed});
        steps();
        const float spin = body->angularVelocity().y;
        if (speed > 0.1f)
            EXPECT_GT(spin, 0);
        else if (speed < -0.1f)
            EXPECT_LT(spin, 0);
        else
            EXPECT_NEAR(spin, 0, 1e-4f);
        EXPECT_GT(body->velocity().z, speed) << "the drive pushes forwards at " << speed;
    }
}

// Without a cap, so large a force would carry the body through zero and out to the other side. The
// two bounds pin that cap: the sideways speed has to drop below 0.4 m/s, yet end no lower than
// zero within a small tolerance.
TEST_F(DravoCarTest, GripNeverPushesTheCarTheOtherWay) {
    controller->frictionForce = 1e6f; // far more than stops it in one step
    controller->SpeedAI = 0;
    body->setVelocity({0.4f, 0, 0});
    steps();
    const float sideways = body->velocity().x;
    EXPECT_GE(sideways, -1e-3f);
    EXPECT_LT(sideways, 0.4f);
}

TEST_F(DravoCarTest, AStoppedCarBrakesWithItsFullForceAndHeavyDamping) {
    steps();
    controller->stop_Vehicle();
    body->setVelocity({0, 0, 8});
    steps();
    EXPECT_FLOAT_EQ(controller->brakeInput, controller->brakeForce * kStep * 1000);
    EXPECT_FLOAT_EQ(body->linearDamping(), 5);
    EXPECT_EQ(controller->speedValue, 0);
    EXPECT_LT(body->velocity().z, 8);

    // In the air the damping and the centre of mass go back.
    car->transform()->setPosition({0, 5, 0});
    steps();
    EXPECT_FALSE(controller->grounded);
    EXPECT_FLOAT_EQ(body->linearDamping(), 0.1f);
    EXPECT_TRUE(isNear(body->centerOfMass(), {0, -0.2f, 0}));
}

TEST_F(DravoCarTest, WithoutATargetOnlyTheWheelsAndSoundsMove) {
    const Ref<SceneObject> engineSound = SceneObject::create("Motor", car.get());
    const Ref<SceneObject> skidSound = SceneObject::create("Derrapagem", car.get());
    controller->engineSounds = {engineSound->add<SoundSource>(), skidSound->add<SoundSource>()};
    controller->TargetTransform = nullptr;
    body->setVelocity({0, 0, 10});
    // Read before the steps because a grounded car with a target gets its damping rewritten, to 5
    // when stopped; an unchanged value shows that this part was skipped.
    const float damping = body->linearDamping();
    steps(3);
    EXPECT_NEAR(body->velocity().z, 10, 0.05f);
    EXPECT_EQ(body->linearDamping(), damping);
    EXPECT_FLOAT_EQ(controller->engineSounds[0]->pitch(), 2);
    EXPECT_TRUE(controller->engineSounds[1]->muted());
}

// The first target coincides with the car's starting place, so the direction to it has no length;
// the others lie straight above and below, where the flattened direction vanishes. The checks add
// values up first, which is enough because one NaN or infinity makes the whole sum non-finite.
TEST_F(DravoCarTest, DegenerateTargetsWriteNoNaN) {
    for (const Vec3 at : {Vec3(0, 0.9f, 0), Vec3(0, 30, 0), Vec3(0, -30, 0)}) {
        target->setPosition(at);
        steps(5);
        const Pose pose = car->transform()->pose();
        EXPECT_TRUE(std::isfinite(pose.position.x + pose.position.y + pose.position.z)) << at.y;
        EXPECT_TRUE(pose.rotation.isFinite()) << at.y;
        EXPECT_TRUE(std::isfinite(controller->TurnAI + controller->desiredTurning + controller->turnValue)) << at.y;
    }
}

// Each message must appear exactly once in twenty steps, so a lack is reported the first time and
// not on every step. The tracker complains about its short route but still hands the controller a
// target, so a missing target is not what keeps the car still.
TEST_F(DravoCarTest, ACarWithoutItsPiecesSaysWhatItLacksAndStandsStill) {
    // A body with the kit's components and none of their pieces, on a route of one waypoint.
    const Ref<SceneObject> route = SceneObject::create("Rota");
    SceneObject::create("Ponto", route.get())->transform()->setPosition({0, 0.9f, 30});
    route->add<WaypointCircuit>()->AddWaypointsFromChildren();
    const Ref<SceneObject> bare = SceneObject::create("Nu");
    bare->transform()->setPosition({10, 0.9f, 0});
    bare->add<RigidBody>()->setUsesGravity(false);
    bare->add<BoxCollider>()->setSize({1.6f, 1, 4});
    const Ref<Sensors> blind = bare->add<Sensors>();
    blind->sensorArray.push_back({});
    const Ref<AiCarContrtoller> driver = bare->add<AiCarContrtoller>();
    driver->sensorScript = blind;
    bare->add<WaypointProgressTracker>()->circuit = route->get<WaypointCircuit>();
    steps(20);

    for (const char* says : {"Nu has no acceleration curve", "Nu has no friction curve", "Nu has no turn curve",
                             "Nu has no drift curve", "Nu has no engine curve", "Nu has no ground check",
                             "Nu lacks its engine or skid sound", "Sensors on Nu has fewer than two sensors",
                             "Sensors on Nu: sensor 0 has no point", "Sensors on Nu has no sensor length",
                             "WaypointProgressTracker on Nu follows a circuit of fewer than two waypoints"})
        EXPECT_EQ(takeLog(LogLevel::Warning, says), 1) << says;
    EXPECT_EQ(takeLog(LogLevel::Error), 0);
    EXPECT_TRUE(isNear(bare->transform()->position(), {10, 0.9f, 0}));
    EXPECT_TRUE(driver->TargetTransform);
}

// The rows share one Sensors and run in order: the centre row follows one that ended at side 1, so
// a kept side reads 1 there. A hit on the right counts 1 towards SensorTurnAmount and one on the
// left -1.
TEST_F(DravoCarTest, SensorsChooseTheSideAwayFromWhatTheySee) {
    struct Case {
        std::vector<Vec3> blocks;
        std::string tag;
        bool obstacle;
        float amount;
        float side;
    } cases[] = {
        {{{0.5f, 0.9f, 5}}, "", true, 1, 1},         // right: turn left
        {{{0, 0.9f, 5}}, "", true, 0, 1},            // on the centre line: seen, adds nothing, keeps the side
        {{{-0.5f, 0.9f, 5}}, "", true, -1, -1},      // left: turn right
        {{{0.5f, 0.9f, 5}}, "Ignorar", false, 0, 1}, // ignored
        {{}, "", false, 0, 1},                       // nothing: +1
    };
    sensors->IgnoreSensorTag = "Ignorar";
    for (const Case& test : cases) {
        std::vector<Ref<SceneObject>> made;
        for (Vec3 at : test.blocks) {
            // A narrow post, so that it lies across one ray only.
            made.push_back(block(at, test.tag));
            made.back()->get<BoxCollider>()->setSize({0.3f, 2, 0.3f});
        }
        steps();
        EXPECT_EQ(sensors->obstacleInPath, test.obstacle);
        EXPECT_EQ(sensors->SensorTurnAmount, test.amount);
        EXPECT_EQ(sensors->turnmultiplyer, test.side);
        for (const Ref<SceneObject>& box : made) destroyNow(box.get());
    }

    // Right and left both hit: the normal at sensor 1 decides. A wall turned to face the car's right sends it left.
    const Ref<SceneObject> wall = block({0, 0.9f, 5});
    wall->transform()->setRotation(Quat::euler(0, -30, 0));
    wall->get<BoxCollider>()->setSize({6, 2, 0.3f});
    // The 6 m wall crosses all three rays, so right and left cancel, 1 - 1 = 0, and the amount
    // alone no longer names a side.
    steps();
    EXPECT_EQ(sensors->SensorTurnAmount, 0);
    EXPECT_TRUE(sensors->obstacleInPath);
    EXPECT_GT(sensors->ObstacleAngle, 0);
    EXPECT_EQ(sensors->turnmultiplyer, -1);
}

// The first step switches the body's own gravity off, and the speed gathered in it is thrown away.
// The second then measures the custom pull alone: 30 * 0.02 = 0.6 m/s downwards. At 50 m and with
// no target, neither ground nor drive interferes.
TEST_F(DravoCarTest, CustomGravityReplacesTheWorlds) {
    body->setUsesGravity(true);
    const Ref<GravityCustom> gravity = car->add<GravityCustom>();
    gravity->rb = body;
    car->transform()->setPosition({0, 50, 0});
    controller->TargetTransform = nullptr;
    steps();
    body->setVelocity({});
    steps();
    EXPECT_FALSE(body->usesGravity());
    EXPECT_NEAR(body->velocity().y, -30 * kStep, 1e-3f);
}

// reverseStartTime keeps its default here, and the step counts bracket it: no reversing after 150
// slow steps, or 3 s, but reversing after 152.
TEST_F(DravoCarTest, ItReversesOnlyAfterStayingSlowLongEnough) {
    const Ref<ReverseWhenStuck> reverse = car->add<ReverseWhenStuck>();
    reverse->groundCheck = controller->groundCheck;
    // The defaults never count the car as stuck.
    steps(250);
    EXPECT_FALSE(reverse->TakingReverse);
    EXPECT_TRUE(controller->enabled());

    reverse->minVelocityToReverse = 1;
    reverse->reverseTime = 0.5f;
    controller->stop_Vehicle(); // which switches the reversing off
    EXPECT_FALSE(reverse->enabled());
    controller->start_Vehicle();
    controller->TargetTransform = nullptr; // so that nothing but the reversing pushes
    body->setVelocity({});
    // A step at the threshold starts the count again.
    steps(100);
    // Exactly the minimum velocity counts as fast enough, so the 2 s gathered in the last 100
    // steps are dropped. If they were kept, the reversing would begin during the 150 steps below.
    body->setVelocity({0, 0, 1});
    steps(1);
    EXPECT_EQ(reverse->timeToStartReverse, 0);
    body->setVelocity({});
    steps(150);
    EXPECT_FALSE(reverse->TakingReverse);
    steps(2);
    EXPECT_TRUE(reverse->TakingReverse);
    EXPECT_FALSE(controller->enabled());
    steps(5);
    EXPECT_LT(body->velocity().z, 0) << "pushed backwards";
    steps(30);
    EXPECT_FALSE(reverse->TakingReverse);
    EXPECT_TRUE(controller->enabled());

    // With no reverse time a stall hands control straight back and pushes nothing.
    reverse->reverseTime = 0;
    body->setVelocity({});
    // More steps than the earlier stall needed, so this one does come due; its zero length is what
    // leaves the car unmoved.
    steps(155);
    EXPECT_FALSE(reverse->TakingReverse);
    EXPECT_TRUE(controller->enabled());
    EXPECT_NEAR(body->velocity().z, 0, 1e-3f);
}

// Reverses start near 1, 2, 3 and 4 s and end near 2.5, 3.5, 4.5 and 5.5 s. The loop looks just
// after 2, 3 and 4 s: by the second look the first reverse has ended, and that must not have
// enabled the controller.
TEST_F(DravoCarTest, OverlappingReversesHandBackOnlyWhenTheLastEnds) {
    const Ref<ReverseWhenStuck> reverse = car->add<ReverseWhenStuck>();
    reverse->minVelocityToReverse = 1000; // slow whatever it does
    reverse->reverseStartTime = 1;
    reverse->reverseTime = 1.5f;
    controller->TargetTransform = nullptr;
    steps(52);
    ASSERT_TRUE(reverse->TakingReverse);
    // Each lasts 1.5 s and another starts every second, so as one ends the next keeps the controller off.
    for (int second = 0; second < 3; ++second) {
        steps(50);
        EXPECT_TRUE(reverse->TakingReverse);
        EXPECT_FALSE(controller->enabled());
    }
    // Fast again, the last one runs out and control comes back.
    reverse->minVelocityToReverse = 0;
    steps(80);
    EXPECT_FALSE(reverse->TakingReverse);
    EXPECT_TRUE(controller->enabled());
    reverse->minVelocityToReverse = 1000;
    steps(52);
    ASSERT_TRUE(reverse->TakingReverse);

    // Switching the car off while it backs gives the controller back, which then brakes.
    controller->stop_Vehicle();
    EXPECT_FALSE(reverse->TakingReverse);
    EXPECT_TRUE(controller->enabled());
}

TEST_F(DravoCarTest, SkidTrailsAndSmokeStartPastTheSkidLimit) {
    const Ref<SceneObject> wheel = SceneObject::create("Roda", car.get());
    wheel->add<SphereCollider>()->setRadius(0.3f);
    const Ref<SceneObject> pivot = SceneObject::create("Pivo", wheel.get());
    const Ref<SceneObject> skid = SceneObject::create("Marca", pivot.get());
    skid->add<TrailRenderer>();
    skid->add<ParticleSystem>()->playsOnEnable = false;
    // Inactive while its fields are filled, so that activation finds controller, width and wheel
    // ready; the results are checked right after it, with no frame run.
    skid->setActive(false);
    const Ref<SkidMarksAi> marks = skid->add<SkidMarksAi>();
    marks->carController = controller;
    controller->skidWidth = 0.2f;
    controller->SkidEnable = 4;
    skid->setActive(true);
    // The mark sits at the bottom of the wheel, raised by 0.03 m: 0.03 - 0.3 = -0.27. The radius
    // belongs to the wheel, two levels above the mark.
    EXPECT_TRUE(isNear(skid->transform()->localPosition(), {0, 0.03f - 0.3f, 0}));
    EXPECT_FLOAT_EQ(marks->skidMark->width, 0.2f);

    controller->grounded = true;
    // The limit of 4 is exclusive and applies to either side: 4 gives no skid, 4.2 and -4.2 do.
    // The last row shows trail and smoke stopping again.
    for (const auto& [sideways, skids] : {std::pair{4.f, false}, {4.2f, true}, {-4.2f, true}, {1.f, false}}) {
        controller->carVelocity = {sideways, 0, 10};
        marks->onUpdate();
        EXPECT_EQ(marks->skidMark->emitting, skids) << sideways;
        EXPECT_EQ(marks->smoke->isEmitting(), skids) << sideways;
    }
}

// The rows run in order on one readout, so the gear carries over: it climbs 1, 2, 3 and stays at 3
// when the speed falls to 0. Calling the hooks by hand keeps the speed just set: 25 m/s reads 25 *
// 3.6 = 90 km/h.
TEST_F(DravoCarTest, TheReadoutGivesSpeedAndGear) {
    const Ref<GetReference> readout = car->add<GetReference>();
    readout->gearShifts = {{7, 0.1f}, {9, 0.2f}};
    readout->RenumberShifts();
    ASSERT_EQ(readout->gearShifts[1].GearShiftNumber, 2);
    controller->TargetTransform = nullptr;
    steps();
    for (const auto& [speed, gear] : {std::pair{5.f, 1}, {10.f, 2}, {25.f, 3}, {0.f, 3}}) {
        body->setVelocity({0, 0, speed});
        readout->onPhysicsStep();
        readout->onUpdate();
        EXPECT_EQ(readout->currentGear, gear) << speed;
        EXPECT_FLOAT_EQ(readout->CurrentSpeedKmph, speed * 3.6f);
    }
}

// VehicleEditorAI and ReferencesAI take turns: while the references are disabled the layout writes
// wheel positions, joint drives and ray length, and enabling them switches it off. Left wheels lie
// at negative x, rear wheels at negative z.
TEST_F(DravoCarTest, TheLayoutPlacesTheWheelsUntilTheReferencesTakeOver) {
    const Ref<SceneObject> holder = SceneObject::create("Rodas", car.get());
    const Ref<ReferencesAI> references = car->add<ReferencesAI>();
    references->setEnabled(false);
    references->wheels = holder->transform();
    Ref<Transform>* slots[] = {&references->wheelFL, &references->wheelFR, &references->wheelRL, &references->wheelRR};
    for (Ref<Transform>* slot : slots) {
        const Ref<SceneObject> wheel = SceneObject::create("Roda", holder.get());
        wheel->add<SphereCollider>();
        wheel->add<Joint>()->setConnectedBody(body);
        *slot = wheel->transform();
    }
    const Ref<VehicleEditorAI> layout = car->add<VehicleEditorAI>();
    frame();
    EXPECT_FLOAT_EQ(controller->maxRayLength, 0.94f);
    EXPECT_TRUE(isNear(holder->transform()->localPosition(), {0, -0.5f, 0}));
    EXPECT_TRUE(isNear(references->wheelRL->localPosition(), {-1, 0, -1.5f}));
    EXPECT_TRUE(isNear(references->wheelFR->localPosition(), {1, 0, 1.5f}));
    for (Ref<Transform>* slot : slots) {
        EXPECT_FLOAT_EQ((*slot)->get<Joint>()->settings()[JointAxis::Y].drive.spring, 10000);
        EXPECT_FLOAT_EQ((*slot)->get<Joint>()->settings()[JointAxis::Y].drive.damper, 100);
    }

    // A new radius is picked up on the next frame and reaches both the wheel's collider and the
    // controller's ray, which grows from 0.94 to 1.0.
    layout->wheelRadious = 0.4f;
    frame();
    EXPECT_FLOAT_EQ(references->wheelFL->get<SphereCollider>()->radius(), 0.4f);
    EXPECT_FLOAT_EQ(controller->maxRayLength, 1.0f);

    references->setEnabled(true);
    EXPECT_FALSE(layout->enabled());
    references->setEnabled(false);
    EXPECT_TRUE(layout->enabled());
}

} // namespace
