/*
 * Drops a walker, a bike with or without its rider, and a car below the floor, steps simulated
 * time and checks where each one comes back, in what state, and what was logged. Safe points come
 * from letting the subject stand somewhere for a while, so a trail has to be laid before the drop
 * that is meant to use it. A rescue shows up as a rise of the total Salvamentos(). The walking and
 * riding tests share the yard, while the car test builds its own floor, player and car.
 */
#include "game/bike/rider/RidingYard.h"

#include "content/cars/CarDimensions.h"
#include "content/cars/driving/CarAssets.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "game/bike/falls/GuardaDoLimbo.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace {

using KelsaBikeIntegration::GuardaDoLimbo;

class Guard : public RidingYard {
protected:
    /// Walks him over the yard, one safe point every few metres, newest last.
    void leaveTrail(std::initializer_list<Vec3> points) {
        // Half a second at each stop leaves the guard time to record the point before the next
        // jump.
        for (const Vec3& point : points) {
            player->place(point, {});
            run(0.5);
        }
    }

    /// Drops him through the floor, as a hole in it would.
    void sink(float metres) {
        // Only the height changes, so the hole lies exactly where he stood and distances to the
        // stored points can be read from x alone.
        player->place(player->position() - Vec3::up() * metres, player->rotation());
        // Waits for the total to pass the one seen after the last fall. The result is not checked
        // here, so a fall without a rescue costs 4 s and shows only in the caller's expectations.
        runUntil([&] { return GuardaDoLimbo::Salvamentos() > m_Rescues; }, 4);
        m_Rescues = GuardaDoLimbo::Salvamentos();
        run(0.3);
    }

    // The total after the last fall; it starts at 0, like the count of a fresh game.
    int m_Rescues = 0;
};

TEST_F(Guard, KeepsTheNewestSafePointsFirst) {
    leaveTrail({{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}});
    std::array<Vec3, 3> points;
    // Four points are stored but the array holds three, so the count stops at its size and x = 10
    // is left out. With no room at all the answer is 0.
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
        // The numbers fit taking the first, second and third eligible point in turn. From 31 the
        // first is 20; from 20 the list reads 30, 10, so the second is 10; from 10 it reads 20,
        // 30, 20, so the third is 20.
        sink(5);
        EXPECT_NEAR(player->position().x, expected, 0.5f);
        EXPECT_NEAR(player->position().y, 0, 0.3f);
    }
    // Three checked falls and these five make eight rescues, after which the guard logs once that
    // it gives up.
    for (int more = 0; more < 5; ++more) sink(5);
    EXPECT_EQ(GuardaDoLimbo::Salvamentos(), 8);
    EXPECT_EQ(takeLog(LogLevel::Error, "Parei de salvar ate ele ficar 2 s no chao"), 1);

    // Given up, he falls on; back on firm ground for 2 s it watches again.
    player->place({0, -5, 0}, {});
    run(2);
    EXPECT_EQ(GuardaDoLimbo::Salvamentos(), 8);
    player->place({5, 0, 0}, {});
    // Longer than the 2 s on the ground that end the giving up, so the next fall counts as the
    // ninth rescue.
    run(2.5);
    sink(5);
    EXPECT_EQ(GuardaDoLimbo::Salvamentos(), 9);
}

TEST_F(Guard, ARiderUnderTheMapComesBackSeatedOnHisBike) {
    getOn();
    for (const float z : {10.f, 20.f, 30.f}) {
        // Body and transform move together, so physics and scene agree on where the bike is before
        // the next step.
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
    // Compared as the shortest turn, so 359 and 1 degrees lie 2 apart, not 358.
    EXPECT_NEAR(math::deltaAngle(bike->Rumo(), heading), 0, 2);
    EXPECT_LT(distance(player->position(), bike->transform()->position()), 2);
}

TEST_F(Guard, FallingWhileGettingOnHePutsHimBackOnFootAndLeavesTheBike) {
    // Judged at once, so that the rescue comes while he is still swinging on.
    const Ref<GuardaDoLimbo> guard = Find::first<GuardaDoLimbo>();
    guard->intervalo = 0.05f;
    guard->jogadorNoAr = 0.05f;
    leaveTrail({{-30, 0, 0}, {-20, 0, 0}, {-10, 0, 0}});
    askToGetOn(-1);
    // The drop has to wait for this state: earlier he is still on foot and the bike would fall
    // without him.
    ASSERT_TRUE(reaches(RideState::Mounting, 2));
    // The bike drops through a hole under him as he swings onto it, and takes him along.
    const Vec3 down = bike->transform()->position() - Vec3::up() * 8;
    bike->get<RigidBody>()->setPosition(down);
    bike->transform()->setPosition(down);
    ASSERT_TRUE(runUntil([] { return GuardaDoLimbo::Salvamentos() == 1; }, 1));
    EXPECT_TRUE(runUntil([&] { return !player->get<onfoot::DriveAbility>()->isActive(); }, 0.2))
        << "the mount is stopped within a few frames";
    run(0.5);
    EXPECT_EQ(bike->State(), RideState::OnFoot);
    EXPECT_NEAR(player->position().x, -10, 0.5f) << "the newest point 4 m or more from where he fell";
    EXPECT_NEAR(player->position().y, 0, 0.3f);
    // Left as a child of the bike, he would be moved along with it from then on.
    EXPECT_FALSE(player->transform()->isChildOf(bike->transform().get()));
    EXPECT_EQ(takeLog(LogLevel::Warning, "no tombo/descida/entrada"), 1);
}

TEST_F(Guard, AParkedBikeUnderTheMapGoesBackToItsLastGroundAndIsLeftAloneAfterFourFalls) {
    const Vec3 parked = bike->transform()->position();
    const auto drop = [&] {
        bike->get<RigidBody>()->setPosition(parked - Vec3::up() * 8);
        bike->transform()->setPosition(parked - Vec3::up() * 8);
        // True once the bike is back within 1 m of its parked height, false if 4 s pass first.
        // Four falls thus take at most 16 s and stay inside the 20 s window that the error names.
        return runUntil([&] { return bike->transform()->position().y > parked.y - 1; }, 4);
    };
    for (int fall = 1; fall <= 4; ++fall) ASSERT_TRUE(drop()) << "fall " << fall;
    EXPECT_EQ(takeLog(LogLevel::Error, "caiu 4 vezes em 20 s"), 1);
    EXPECT_FALSE(drop());
}

/// The player driving a car along a flat yard.
class GuardInACar : public GameTest {
protected:
    GuardInACar() {
        startInEmptyCity([this] {
            // A box 2 m high centred at y = -1 has its top at y = 0.
            const Ref<BoxCollider> floor = SceneObject::create("Block")->add<BoxCollider>();
            floor->transform()->setPosition({0, -1, 0});
            floor->setSize({2000, 2, 2000});
            content::addCarServices(nullptr);
            content::addActionBanner();
            player = content::addPlayer(nullptr, {{10, 0, 0}, {}})->get<onfoot::CharacterMotor>();
        });
        const content::CarDimensions& size = content::allCars().front();
        source = clone(Resources::loadTemplate("Veiculos/" + std::string(size.id)), Vec3::up() * size.originHeight, {})
                     ->get<KelsaCarIntegration::VektDriveSource>();
        run(1);
        // Beside the car on its negative x side, 0.9 m out from the body and near the rear edge of
        // the door.
        player->place({-(size.halfWidth + 0.9f), 0, size.doorRearZ + 0.3f}, {});
        run(0.3);
        SimulatedInput::key(Key::F, true);
        frame(2);
        SimulatedInput::key(Key::F, false);
        // A failed boarding does not stop the fixture here, which is why the test first asserts
        // that he is driving.
        runUntil([&] { return source->Dirigindo(); }, 6);
        run(1.6);
    }

    /// Puts the car there, as driving would, and lets the guard see it.
    void driveTo(Vec3 where, float heading) {
        const Ref<Vekt_CarController> car = source->Carro();
        // Speed is cleared first, or the car would roll on from the new spot during the second
        // that follows.
        car->Rigid()->setVelocity({});
        car->Rigid()->setPosition(where);
        car->Rigid()->setRotation(Quat::euler(0, heading, 0));
        car->transform()->setPose(where, Quat::euler(0, heading, 0));
        run(1);
    }

    Ref<onfoot::CharacterMotor> player;
    Ref<KelsaCarIntegration::VektDriveSource> source;
};

TEST_F(GuardInACar, ACarUnderTheMapComesBackWithHimAtTheWheelFacingTheStoredWay) {
    ASSERT_TRUE(source->Dirigindo());
    const float height = source->Carro()->transform()->position().y;
    for (const float z : {10.f, 20.f, 30.f}) driveTo({0, height, z}, 0);
    // This point is stored with heading 90 but lies right over the hole. The one at z = 30 is
    // exactly 4 m away and has heading 0, so the heading found afterwards tells which point was
    // used.
    driveTo({0, height, 34}, 90);
    // Through a hole: 5 m down, turned aside.
    driveTo({0, height - 5, 34}, 150);
    ASSERT_TRUE(runUntil([] { return GuardaDoLimbo::Salvamentos() == 1; }, 4));
    run(0.5);
    const Ref<Vekt_CarController> car = source->Carro();
    EXPECT_NEAR(car->transform()->position().z, 30, 1) << "the newest point 4 m or more from where it fell";
    EXPECT_GT(car->transform()->position().y, -0.3f);
    const Vec3 forward = car->transform()->forward();
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * math::kRadToDeg, 0, 3) << "facing the stored heading";
    EXPECT_TRUE(source->Dirigindo()) << "still at the wheel";
    EXPECT_LT(distance(player->position(), car->transform()->position()), 2);
    EXPECT_EQ(takeLog(LogLevel::Warning, "de carro"), 1);
}

} // namespace
