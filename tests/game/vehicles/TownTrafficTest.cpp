/*
 * Drives the city's own traffic for ten simulated minutes while a test camera hops between random
 * waypoints, and judges the result by statistics rather than by single cars. A contact listener on
 * each spawned car fills two string lists, one for bodiless obstacles and one for other bodies.
 * Five times a second the loop samples posture, lane offset and speed of the cars in traffic. The
 * limits on averages, strays and touches are checked once, after the loop.
 */
#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/render/Camera.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/traffic/InView.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"
#include "game/vehicles/traffic/control/DesengarrafarTrafego.h"
#include "support/GameTest.h"

namespace {

using KelsaVeiculos::DesengarrafarTrafego;
using KelsaVeiculos::Frota;

std::string where(const SceneEntity& car) {
    const Vec3 place = car.transform()->position();
    return fmt::format("{} at ({:.0f}, {:.0f}, {:.0f})", car.name(), place.x, place.y, place.z);
}

/// Notes what a car's body runs into.
class Bumper : public Behaviour {
public:
    std::vector<std::string>* walls = nullptr;
    std::vector<std::string>* cars = nullptr;

    // A contact with a body counts as a car, one without a body as a wall. Both pointers must be
    // set before the first contact, as neither is tested here.
    void onContactBegin(const Contact& contact) {
        (contact.otherBody ? cars : walls)->push_back(where(*this) + " hit " + contact.otherObject->name());
    }
};

// With a unit direction along the segment, the y of the cross product is the sideways distance,
// and height drops out: heading +z and 2 m off in x gives 2. Without both waypoints there is no
// segment, so the answer is 0.
float metresOffLane(const Qzt_CarController& car) {
    if (!car.pastWaypoint || !car.currentWaypoint) return 0;
    const Vec3 along = (car.currentWaypoint->KnownPosition() - car.pastWaypoint->KnownPosition()).flat().normalized();
    return math::abs(cross(along, car.transform()->position() - car.currentWaypoint->KnownPosition()).y);
}

using TownTrafficTest = GameTest;

TEST_F(TownTrafficTest, TenMinutesOfTouringTheTown) {
    constexpr int kSeconds = 600, kSecondsAtEachPlace = 40, kLooksASecond = 5;
    startInCity();
    const Ref<Qzt_TrafficSpawner> spawner = Find::first<Qzt_TrafficSpawner>();
    ASSERT_TRUE(spawner);
    std::vector<std::string> walls, cars;
    for (const auto& car : spawner->spawnedTrafficVehicles) {
        const Ref<Bumper> bumper = car->add<Bumper>();
        bumper->walls = &walls;
        bumper->cars = &cars;
    }
    // This runs before Eye exists, so Eye's camera stays enabled.
    for (const Ref<Camera>& camera : Find::all<Camera>()) camera->setEnabled(false);
    const Ref<Camera> eye = SceneObject::create("Eye")->add<Camera>();
    Qzt_CarController::OnTrafficSpawned.add([&](Ref<Qzt_CarController> car) {
        EXPECT_FALSE(IsInView(eye, car->transform()->position(), 0)) << where(*car);
    });

    const auto& waypoints = Qzt_SceneManager::Instance()->allWaypoints;
    double kmhSum = 0;
    int samples = 0, astray = 0;
    for (int look = 0; look < kSeconds * kLooksASecond; ++look) {
        // 40 s at 5 looks a second moves the eye every 200 looks, 15 places in all, the first
        // before any time passes.
        if (look % (kSecondsAtEachPlace * kLooksASecond) == 0) {
            const Pose place = waypoints[Random::rangeInt(0, int(waypoints.size()))]->transform()->pose();
            eye->transform()->setPose(place.position + Vec3::up() * 3, place.rotation);
        }
        run(1.0 / kLooksASecond);
        for (const auto& car : Frota::Trafego()) {
            ASSERT_GT(car->transform()->up().y, 0.85f) << where(*car);
            // In a turn the car is still on the last segment while it aims along the next.
            if (!car->willTurnLeft && !car->willTurnRight && metresOffLane(*car) > 3) ++astray;
            kmhSum += car->currentSpeed;
            ++samples;
        }
    }
    // 8 * 600 * 5 = 24000, so on average more than eight cars must be in traffic at each look.
    EXPECT_GT(samples, 8 * kSeconds * kLooksASecond);
    EXPECT_GT(kmhSum / samples, 18);
    EXPECT_LT(astray, samples / 200);
    EXPECT_EQ(text::join(walls, "\n"), "");
    // Nobody gives way where there are no lights, so a few cars do touch; each touch is noted by both.
    EXPECT_LE(cars.size(), 24u) << text::join(cars, "\n");
    EXPECT_LE(*DesengarrafarTrafego::Desfeitos, 8);
}

} // namespace
