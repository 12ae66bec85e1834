#include "game/bike/rider/RidingYard.h"

#include "game/bike/falls/GuardaDoLimbo.h"

namespace {

using KelsaBikeIntegration::GuardaDoLimbo;

class Guard : public RidingYard {
protected:
    /// Walks him over the yard, one safe point every few metres, newest last.
    void leaveTrail(std::initializer_list<Vec3> points) {
        for (const Vec3& point : points) {
            player->place(point, {});
            run(0.5);
        }
    }

    /// Drops him through the floor, as a hole in it would.
    void sink(float metres) {
        player->place(player->position() - Vec3::up() * metres, player->rotation());
        runUntil([&] { return GuardaDoLimbo::Salvamentos() > m_Rescues; }, 4);
        m_Rescues = GuardaDoLimbo::Salvamentos();
        run(0.3);
    }

    int m_Rescues = 0;
};

TEST_F(Guard, KeepsTheNewestSafePointsFirst) {
    leaveTrail({{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}});
    std::array<Vec3, 3> points;
    ASSERT_EQ(GuardaDoLimbo::PontosSeguros(points), 3);
    EXPECT_NEAR(points[0].x, 40, 0.1f);
    EXPECT_NEAR(points[1].x, 30, 0.1f);
    EXPECT_NEAR(points[2].x, 20, 0.1f);
    EXPECT_EQ(GuardaDoLimbo::PontosSeguros({}), 0);
}

TEST_F(Guard, AWalkerUnderTheMapGoesBackOnePointFurtherEachTimeThenItGivesUp) {
    leaveTrail({{-40, 0, 0}, {-30, 0, 0}, {-20, 0, 0}, {-10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
    // The newest point lies within 4 m of the hole, so the first rescue passes over it.
    player->place({31, 0, 0}, {});
    run(0.3);
    // Where he lands becomes the newest point, and what lies within 4 m of the hole is passed over.
    for (const float expected : {20.f, 10.f, 20.f}) {
        sink(5);
        EXPECT_NEAR(player->position().x, expected, 0.5f);
        EXPECT_NEAR(player->position().y, 0, 0.3f);
    }
    for (int more = 0; more < 5; ++more) sink(5);
    EXPECT_EQ(GuardaDoLimbo::Salvamentos(), 8);
    EXPECT_EQ(takeLog(LogLevel::Error, "Parei de salvar ate ele ficar 2 s no chao"), 1);

    // Given up, he falls on; back on firm ground for 2 s it watches again.
    player->place({0, -5, 0}, {});
    run(2);
    EXPECT_EQ(GuardaDoLimbo::Salvamentos(), 8);
    player->place({5, 0, 0}, {});
    run(2.5);
    sink(5);
    EXPECT_EQ(GuardaDoLimbo::Salvamentos(), 9);
}

TEST_F(Guard, ARiderUnderTheMapComesBackSeatedOnHisBike) {
    getOn();
    for (const float z : {10.f, 20.f, 30.f}) {
        bike->get<RigidBody>()->setPosition({0, 0.1f, z});
        bike->transform()->setPosition({0, 0.1f, z});
        run(1);
    }
    const float heading = bike->Rumo();
    bike->get<RigidBody>()->setPosition(bike->transform()->position() - Vec3::up() * 5);
    bike->transform()->setPosition(bike->transform()->position() - Vec3::up() * 5);
    ASSERT_TRUE(runUntil([] { return GuardaDoLimbo::Salvamentos() == 1; }, 4));
    run(0.5);
    EXPECT_EQ(bike->State(), RideState::Riding);
    EXPECT_GT(bike->transform()->position().y, -0.5f);
    EXPECT_NEAR(math::deltaAngle(bike->Rumo(), heading), 0, 2);
    EXPECT_LT(distance(player->position(), bike->transform()->position()), 2);
}

TEST_F(Guard, AParkedBikeUnderTheMapGoesBackToItsLastGroundAndIsLeftAloneAfterFourFalls) {
    const Vec3 parked = bike->transform()->position();
    const auto drop = [&] {
        bike->get<RigidBody>()->setPosition(parked - Vec3::up() * 8);
        bike->transform()->setPosition(parked - Vec3::up() * 8);
        return runUntil([&] { return bike->transform()->position().y > parked.y - 1; }, 4);
    };
    for (int fall = 1; fall <= 4; ++fall) ASSERT_TRUE(drop()) << "fall " << fall;
    EXPECT_EQ(takeLog(LogLevel::Error, "caiu 4 vezes em 20 s"), 1);
    EXPECT_FALSE(drop());
}

} // namespace
