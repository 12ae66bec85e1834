/*
 * Checks how a rider falls, how the bike lies, and how both recover. The tests bring the bike to a
 * state by riding, launching or laying it down, run the simulation, and then check the ride state
 * and the positions reached within a time limit. The loops over bikes park a new one for each
 * case, so that one fall does not carry over into the next.
 */
#include "RidingYard.h"

#include "game/bike/falls/TomboDaMoto.h"

namespace {

using Falls = RidingYard;

TEST_F(Falls, OnlyAHardHitFromTheFrontThrowsHim) {
    struct Case {
        const char* name;
        float speed, wallYaw, wallHeight;
        bool railings, falls;
    };
    for (const char* id : {"Vevir", "R1250"}) {
        // What counts is the speed into the wall: 15 at 30 degrees is about 13 head-on and throws
        // him, while 25 at 70 degrees is only about 8.6 and does not.
        for (const Case& hit : {Case{"head-on", 12, 0, 3, false, true}, Case{"at 30 degrees", 15, 30, 3, false, true},
                                Case{"at 10 km/h", 3.5f, 0, 3, false, false}, Case{"a scrape", 25, 70, 3, false, false},
                                Case{"a kerb", 15, 0, 0.15f, false, false}, Case{"a step", 15, 0, 0.3f, false, false},
                                // The step stops the bike's lower shell while the railings only touch its upper one.
                                Case{"a low wall with railings", 15, 0, 0.3f, true, true}}) {
            SCOPED_TRACE(std::string(id) + " " + hit.name);
            park(id);
            getOn();
            // The distance grows with the speed: at 15 the wall's centre stands at 7, at 3.5 at
            // 3.55. Even the slowest bike can thus get there well within the 1.5 s allowed below.
            const Ref<SceneObject> wall =
                addBlock({0, hit.wallHeight / 2, 2.5f + hit.speed * 0.3f}, {40, hit.wallHeight, 1});
            wall->transform()->setEulerAngles({0, hit.wallYaw, 0});
            if (hit.railings) {
                const Ref<BoxCollider> railings = wall->add<BoxCollider>();
                // The centre is relative to the wall's own, at 0.15, so the railings stand at 0.75
                // and span 0.35 to 1.15, just above the 0.3 step.
                railings->setCenter({0, hit.wallHeight / 2 + 0.45f, 0});
                railings->setSize({40, 0.8f, 1});
            }
            launch(hit.speed);
            EXPECT_EQ(reaches(RideState::Falling, 1.5), hit.falls);
            destroyNow(wall);
        }
    }
}

TEST_F(Falls, ALoopOutLaysTheBikeDownAndHeGetsUpClearOfIt) {
    getOn();
    launch(8);
    hold(Key::W);
    hold(Key::LeftShift);
    ASSERT_TRUE(reaches(RideState::Falling, 10));
    hold(Key::W, false);
    EXPECT_NEAR(bike->m_DriverLocation->position().z - player->position().z, 1.2f, 0.5f);
    run(0.75);
    EXPECT_NEAR(math::abs(lean()), 84, 1);
    // Standing the bike up is refused this early, before he is back on his feet.
    EXPECT_FALSE(bike->RecolocarEmPe({}, 0));

    ASSERT_TRUE(reaches(RideState::OnFoot, 5));
    run(4);
    EXPECT_TRUE(bike->Caida());
    EXPECT_NEAR(*bike->get<KelsaBikeIntegration::TomboDaMoto>()->FolgaDoCasco(), 0, 0.01f);
    // Heights are left out, so this is how far he stands from the bike along the ground.
    EXPECT_GE(distance(player->position().flat(), bike->transform()->position().flat()), 1.59f);
    EXPECT_EQ(bike->get<RigidBody>()->linearDamping(), 0);
}

TEST_F(Falls, ADownedBikeIsPushedOrPulledUpAndRidden) {
    // Roll 1 lays the bike on its left and side 1 is its right. Equal signs therefore mean he
    // lifts it from the side away from the ground, opposite signs from the side it lies on, and
    // each of the four pairs has its own animation.
    struct Case {
        int roll, side, animation;
    };
    for (const char* id : {"Vevir", "AfricaTwin"}) {
        for (const Case& lift : {Case{1, -1, 23}, Case{1, 1, 20}, Case{-1, -1, 21}, Case{-1, 1, 22}}) {
            SCOPED_TRACE(fmt::format("{} {}", id, lift.animation));
            park(id);
            player->place({0, 0, -6}, {});
            ASSERT_TRUE(bike->DeitarParada(lift.roll));
            run(1.5);
            askToGetOn(lift.side);
            ASSERT_TRUE(reaches(RideState::Mounting, 3));
            EXPECT_EQ(bike->AnimatorID(), lift.animation);
            // By now the bike is up and he is on the seat, though riding may begin up to 0.3 s
            // later.
            run(1.7);
            EXPECT_FALSE(bike->Caida());
            EXPECT_LT(distance(at(HumanBone::Hips), bike->PinoDoBanco()), 0.08f);
            ASSERT_TRUE(reaches(RideState::Riding, 0.3));
            run(1);
            EXPECT_NEAR(lean(), 0, 1);
            EXPECT_NEAR(bike->transform()->position().y, 0, 0.03f);
        }
    }
}

TEST_F(Falls, ABikeLeftOutOfReachGoesBackToWhereItWasRidden) {
    getOn();
    tap(Key::F);
    run(2);
    bike->DeitarParada(1);
    run(4);
    EXPECT_TRUE(bike->Caida()) << "on the ground it is not lost";

    // Hanging over an edge: the ray from its root misses what holds it up.
    bike->get<RigidBody>()->setPosition({20, 9, 0});
    // Still out there after 2.8 s and back by 3.3 s, so the wait before it is returned lies
    // between the two.
    run(2.8);
    EXPECT_GT(bike->transform()->position().x, 19);
    run(0.5);
    EXPECT_TRUE(isNear(bike->transform()->position(), {}, 0.05f));
    EXPECT_FALSE(bike->Caida());
}

TEST_F(Falls, ARiderWhoDropsThroughTheFloorIsPutBack) {
    getOn();
    tap(Key::F);
    ASSERT_TRUE(reaches(RideState::OnFoot, 2));
    const Vec3 left = player->position();
    // Five below the place he last stood, he must be back there within 0.2 s.
    player->place(left.withY(-5), {});
    run(0.2);
    EXPECT_TRUE(isNear(player->position(), left, 0.15f));
}

TEST_F(Falls, ADownedBikeIsMovedOutOfAWallAndLiftedClearOfIt) {
    // Lying on its left, its body reaches about 0.65 m to that side.
    const auto layDown = [&](float wallFace) {
        park("Vevir");
        player->place({4, 0, -6}, {});
        // The block lies wholly beyond wallFace. With a face at -0.45, a body reaching to -0.65
        // starts about 0.2 inside it.
        const Ref<SceneObject> wall = addBlock({wallFace - 0.3f, 0.6f, 0}, {0.6f, 1.2f, 6});
        EXPECT_TRUE(bike->DeitarParada(1));
        return wall;
    };
    const auto bikeX = [&] { return bike->transform()->position().x; };

    // On open ground nothing moves it.
    layDown(-5);
    run(2);
    EXPECT_NEAR(bikeX(), 0, 0.01f);

    // Against a wall it is moved out a little each step, and never pushed back into it.
    const Ref<SceneObject> wall = layDown(-0.45f);
    float before = bikeX(), farthest = 0;
    for (int step = 0; step < 120; ++step) {
        frame();
        farthest = math::max(farthest, bikeX() - before);
        EXPECT_GE(bikeX(), before - 1e-4f);
        before = bikeX();
    }
    // No step may move it more than 0.08, so the 0.25 asked for below takes at least four steps
    // instead of one visible jump.
    EXPECT_LE(farthest, 0.08f + 1e-4f);
    EXPECT_GT(bikeX(), 0.25f);
    // Nor may any speed back towards the wall be left over.
    EXPECT_GE(bike->get<RigidBody>()->velocity().x, -1e-3f);

    // Pulled up from its other side, it stands with its wheels clear of the wall and rides off.
    askToGetOn(1);
    ASSERT_TRUE(reaches(RideState::Riding, 6));
    const Brivo_Pro::BikeReferences& parts = controller().bikeReferences;
    // The spheres are centred on the wheels, and triggers are ignored so that only solid colliders
    // count.
    for (const Ref<Transform>& wheel : {parts.FrontWheel, parts.RearWheel})
        EXPECT_FALSE(Physics::overlapsAny(Probe::sphere(wheel->position(), 0.25f), Layers::bit(0), Triggers::Ignore));
    bike->IgnicaoAtiva()->Ligar();
    hold(Key::W);
    run(2);
    hold(Key::W, false);
    EXPECT_GT(bike->transform()->position().z, 2);
    destroyNow(wall);
}

TEST_F(Falls, TheFallHullIsCutOffAtTheGround) {
    // Sunk by 0.3 and tipped by 70 degrees, so that part of the hull would lie below the ground
    // plane through the origin.
    const Pose sunk{{0, -0.3f, 0}, Quat::euler(-70, 0, 0)};
    const Plane ground(Vec3::up(), {});
    const auto& hull = bike->get<KelsaBikeIntegration::TomboDaMoto>()->MontarCasco({0, 1, 0}, sunk, ground);
    int touching = 0;
    for (int i = 1; i < hull.Tamanho(); ++i) {
        const float height = hull.PontoDoCasco(i, sunk, ground.normal).y;
        EXPECT_GE(height, hull.Piso(i) - 1e-4f);
        // Counts the points lying on the plane itself. More than ten show that the cut leaves a
        // face to rest on, not a single corner.
        touching += math::abs(height) < 1e-4f;
    }
    EXPECT_GT(touching, 10);
}

} // namespace
