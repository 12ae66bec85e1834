/*
 * Checks the character's movement against simple boxes: speeds, jumps, steps, slopes, walls,
 * moving ground, low roofs and the camera that steers him. The shared yard supplies the floor, the
 * motor and the basic abilities, and each test adds its own obstacles. The stick keeps its last
 * value between calls, so he goes on walking through later frames until it is set again. Without a
 * camera forward means the way he faces, so a test steers him by placing him with a new rotation.
 */
#include "Yard.h"

#include "framework/onfoot/abilities/CrouchAbility.h"
#include "framework/onfoot/camera/CharacterCamera.h"

namespace {

using namespace onfoot;
using MotorTest = Yard;

TEST_F(MotorTest, WalksRunsAndJumps) {
    walkForward(1);
    EXPECT_TRUE(isNear(motor->velocity(), {0, 0, 2.2f}, 0.01f));
    motor->ability<RunAbility>()->tryStart();
    run(1);
    EXPECT_TRUE(isNear(motor->velocity(), {0, 0, 5.5f}, 0.01f));

    ASSERT_TRUE(motor->ability<JumpAbility>()->tryStart());
    float highest = 0;
    // Keeps the greatest height so far and stops on the first frame that is lower, which is just
    // past the top of the jump.
    runUntil([&] { return (highest = math::max(highest, motor->position().y)) > motor->position().y; }, 1);
    EXPECT_NEAR(highest, 0.9f, 0.02f);
    frame(2);
    EXPECT_TRUE(motor->isActive<FallAbility>());
    EXPECT_FALSE(motor->ability<JumpAbility>()->tryStart()) << "in the air";
    run(0.5);
    EXPECT_EQ(motor->animatedAbility(), nullptr);
    EXPECT_NEAR(motor->position().y, 0, 0.005f);
}

TEST_F(MotorTest, ClimbsStairsAndComesDownWithoutLeavingThem) {
    // The tops rise from 0.2 to 2 m and the front edges run from z = 2 to z = 4.52. Each block is
    // 10 m deep, so there is a long landing at the top.
    for (int stair = 0; stair < 10; ++stair) block({0, 0.1f + 0.2f * stair, 7 + 0.28f * stair}, {4, 0.2f, 10});
    motor->ability<RunAbility>()->tryStart();
    motor->setMoveInput({0, 1});
    // The run stops early if he leaves the ground even once, so a false result means he stayed on
    // the stairs throughout.
    EXPECT_FALSE(runUntil([&] { return !motor->isGrounded(); }, 1.5));
    EXPECT_NEAR(motor->position().y, 2, 0.005f);
    // At 5.5 m/s he could cover 8.25 m in this time, so passing 7 m leaves little room for slowing
    // down.
    EXPECT_GT(motor->position().z, 7) << "stairs do not slow him";

    // Only turns him round. Keeping the abilities lets him go on running, and the stick, still
    // forward, now takes him down.
    motor->place(motor->position(), Quat::euler(0, 180, 0), {.stopAbilities = false});
    EXPECT_FALSE(runUntil([&] { return !motor->isGrounded(); }, 1.5));
    EXPECT_NEAR(motor->position().y, 0, 0.005f);
}

TEST_F(MotorTest, ClimbsOnlyWhatIsLowOrGentleEnough) {
    struct Case {
        const char* what;
        std::function<Ref<SceneObject>()> build;
        bool climbs;
    };
    // The blocks are centred on floor level, so half their height shows: steps of 0.18, 0.38 and
    // 0.65 m. The limit for a step thus lies between 0.38 and 0.65 m, and for a slope between 40
    // and 55 degrees.
    const Case cases[] = {{"kerb",
                           [] {
                               return block({0, 0, 12}, {6, 0.36f, 20});
                           },
                           true},
                          {"high step",
                           [] {
                               return block({0, 0, 12}, {6, 0.76f, 20});
                           },
                           true},
                          {"low wall",
                           [] {
                               return block({0, 0, 12}, {6, 1.3f, 20});
                           },
                           false},
                          {"40 degrees", [] { return ramp(40); }, true},
                          {"55 degrees", [] { return ramp(55); }, false},
                          {"70 degrees", [] { return ramp(70); }, false}};
    for (const Case& each : cases) {
        const Ref<SceneObject> obstacle = each.build();
        motor->place({}, {});
        walkForward(3);
        // Three seconds at 2.2 m/s make at most 6.6 m, so passing z = 6 means that the obstacle at
        // z = 2 hardly held him up.
        EXPECT_EQ(motor->position().z > 6, each.climbs) << each.what;
        EXPECT_TRUE(motor->isGrounded()) << each.what;
        // The ray starts inside him and so misses him.
        const float surface = Physics::raycast(motor->position() + Vec3(0, 0.5f, 0), Vec3::down())->point.y;
        EXPECT_NEAR(motor->position().y, surface, 0.02f) << each.what;
        // Removed at once, or the next obstacle would be built on top of this one.
        destroyNow(obstacle);
    }
}

TEST_F(MotorTest, SlidesDownASteepSlope) {
    ramp(62);
    // The slope is 2 * tan 62 = 3.76 m high here, so he falls a little over a metre, lands on it
    // and must slide to the floor without any input.
    motor->place({0, 5, 4}, {});
    run(3);
    EXPECT_TRUE(motor->isGrounded());
    EXPECT_NEAR(motor->position().y, 0, 0.05f);
}

TEST_F(MotorTest, SlidesAlongAWallRestsInACornerAndWalksOutAgain) {
    block({2, 1.5f, 0}, {1, 3, 40});
    block({0, 1.5f, 8}, {40, 3, 1}, Quat::euler(0, 25, 0));
    motor->place({}, Quat::euler(0, 30, 0));
    walkForward(6);
    const Vec3 corner = motor->position();
    // The wall's face is at x = 1.5; less his radius of 0.3, that leaves 1.2.
    EXPECT_NEAR(corner.x, 1.2f, 0.03f);
    EXPECT_GT(corner.z, 6.3f);
    // The stick still pushes him into the corner during this frame, yet he must be at rest.
    frame();
    EXPECT_LT(motor->velocity().length(), 0.05f) << "no jitter";

    motor->place(corner, Quat::euler(0, 180, 0));
    walkForward(1);
    EXPECT_LT(motor->position().z, corner.z - 1.9f);
}

TEST_F(MotorTest, NeverGetsThroughAnythingAtAnyFrameRate) {
    // Four walls only 5 cm thick close off the yard. Their inner faces are 5.975 m out, so his
    // centre can reach 5.675; the limit of 5.75 below allows a little slack.
    for (const float yaw : {0, 90, 180, 270})
        block(Quat::euler(0, yaw, 0) * Vec3(0, 5, 6), {13, 10, 0.05f}, Quat::euler(0, yaw, 0));
    // The fixed seed gives the same clutter, input and frame times on every run, so a failing step
    // can be reproduced.
    Rng rng(4);
    const auto any = [&](float most) { return rng.range(-most, most); };
    for (int clutter = 0; clutter < 14; ++clutter)
        block({any(6), any(0.5f), any(6)}, {1.2f + any(1), 1 + any(0.8f), 1.2f + any(1)},
              Quat::euler(any(40), any(180), any(40)));
    motor->ability<RunAbility>()->tryStart();
    motor->place({0, 60, 0}, {}, {.stopAbilities = false});
    for (int step = 0; step < 6000; ++step) {
        if (step % 25 == 0) motor->setMoveInput({any(0.3f), 1});
        if (step % 70 == 0) motor->ability<JumpAbility>()->tryStart();
        // In the longest frame, 0.12 s, a run covers 0.66 m, many times the thickness of a wall:
        // checking only where he ends up would let him through.
        frame(1, rng.range(0.005f, 0.12f));
        const Vec3 at = motor->position();
        ASSERT_TRUE(at.y > -0.02f && math::abs(at.x) < 5.75f && math::abs(at.z) < 5.75f)
            << step << ": " << at.x << " " << at.y << " " << at.z;
        ASSERT_LT(motor->airTime(), 4) << "stuck in the air at step " << step;
    }
}

TEST_F(MotorTest, IsCarriedByTheBodyHeStandsOnAndPassesThroughWhatHeIgnores) {
    const Ref<SceneObject> raft = block({0, 0.1f, 0}, {4, 0.2f, 4});
    raft->add<RigidBody>()->setKinematic(true);
    // The raft appears around his feet, so he gets two frames to come up onto its top at 0.2 m.
    frame(2);
    for (int step = 0; step < 100; ++step) {
        raft->transform()->translate({0.1f, 0.02f, 0});
        frame();
    }
    // A hundred steps of (0.1, 0.02) carry him 10 m along and 2 m up from the raft's top at 0.2.
    EXPECT_TRUE(isNear(motor->position(), {10, 2.2f, 0}, 0.01f));

    motor->setIgnored(raft->get<Collider>());
    run(1);
    EXPECT_NEAR(motor->position().y, 0, 0.005f);
}

TEST_F(MotorTest, StaysCrouchedUnderALowRoof) {
    const Ref<CrouchAbility> crouch = motor->add<CrouchAbility>();
    // The underside is at 1.5 m, too low for his standing height of 1.85, and it covers z = 2 to
    // 4. Standing up and jumping are both refused until he is out from under it.
    block({0, 1.6f, 3}, {4, 0.2f, 2});
    ASSERT_TRUE(crouch->tryStart());
    walkForward(2.5);
    EXPECT_FALSE(crouch->tryStop());
    EXPECT_FALSE(motor->ability<JumpAbility>()->tryStart());
    walkForward(2);
    EXPECT_TRUE(crouch->tryStop());
}

TEST_F(MotorTest, TheCameraSteersHimAndStaysOutOfWalls) {
    const Ref<CharacterCamera> camera = SceneObject::create("camera")->add<CharacterCamera>();
    camera->setCharacter(motor);
    frame();
    EXPECT_LT(camera->transform()->position().z, -3);

    block({-1.5f, 2, 0}, {1, 4, 40});
    // Thirty turns of 3 degrees bring the view round to +x, swinging the camera towards the wall
    // whose face is at x = -1. It must stay at least 0.15 m clear in every frame on the way.
    for (int step = 0; step < 30; ++step) {
        camera->turn({3, 0});
        frame();
        ASSERT_GT(camera->transform()->position().x, -0.85f);
    }
    walkForward(4);
    // He was never turned himself: forward now follows the camera, and four seconds at 2.2 m/s
    // give up to 8.8 m along +x.
    EXPECT_GT(motor->position().x, 8);
    EXPECT_NEAR(motor->position().x - camera->transform()->position().x, 3.4f, 0.2f);

    // Takes effect at once: no frame runs before the camera is expected at his eyes.
    camera->setFirstPerson(true);
    EXPECT_LT(distance(camera->transform()->position(), motor->position() + Vec3(0, 1.7f, 0)), 0.2f);
}

} // namespace
