/*
 * Puts traffic cars on a straight test lane and checks how they stop, wait, signal, reverse and
 * vanish, and how paint and lane preparation work. The fixture builds a flat world, a lane along
 * +z and a spawner whose limit is zero, so the cars on the road are those a test adds. Most
 * driving tests place a car by waypoint index, run until a condition holds or a time limit passes,
 * and compare the car's nose with a known z. Obstacles, lights, zones and further lanes are laid
 * out in the same coordinates.
 */
#include "content/cars/CarDimensions.h"
#include "engine/audio/SoundClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/vehicles/traffic/Qzt.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_TrafficLight.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/control/DesengarrafarTrafego.h"
#include "game/vehicles/traffic/control/ZonaSemTrafego.h"
#include "game/vehicles/traffic/look/AparenciaDoTrafego.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVeiculos;
using Car = Qzt_CarController;

/// A flat world with one lane that runs 200 m along z, and a spawner that wakes nothing by itself.
class TrafficTest : public GameTest {
protected:
    // The ground box is 2 m thick and centred at y = -1, so its top lies at 0, level with the
    // lane. The spawner's values are written after the city has started, since loading would
    // overwrite them.
    TrafficTest() {
        startInEmptyCity([this] {
            addBox({0, -1, 0}, {800, 2, 800});
            m_lane = addLane({0, 0, 0}, Vec3::forward());
            m_spawner = SceneObject::create("Spawner")->add<Qzt_TrafficSpawner>();
        });
        // The player's options set the spawner's cars and reach as the city loads; these tests set their own.
        m_spawner->maximumActiveVehicles = 0;
        m_spawner->radius = 300;
    }

    static Ref<BoxCollider> addBox(Vec3 centre, Vec3 size, std::string_view layer = "Default") {
        const Ref<BoxCollider> box = SceneObject::create("Box")->add<BoxCollider>();
        box->object()->setLayer(Layers::find(layer));
        box->transform()->setPosition(centre);
        box->setSize(size);
        return box;
    }

    // Eleven points 20 m apart, so on the fixture's lane waypoint n stands at z = 20n: index 3 at
    // 60, index 10 at 200. The target speeds are set before UpdateLane so that the preparation
    // sees them.
    static Ref<Qzt_Lane> addLane(Vec3 start, Vec3 heading) {
        std::vector<Vec3> points;
        for (int index = 0; index <= 10; ++index) points.push_back(start + heading * 20.0f * float(index));
        const Ref<Qzt_Lane> lane = Qzt::CreateNewLaneWithWaypoints(points);
        for (const auto& waypoint : lane->waypoints) waypoint->targetSpeed = 50;
        lane->UpdateLane();
        return lane;
    }

    Ref<Car> addCar(Ref<Qzt_Waypoint> at, std::string model = "Hatch") {
        const Pose pose = at->transform()->pose();
        const Ref<Car> car =
            clone(Resources::loadTemplate("Trafego/" + model), pose.position + Vec3::up() * 0.6f, pose.rotation)
                ->get<Car>();
        car->SetWaypoint(at);
        // Cleared after SetWaypoint, so the car starts with no segment behind it whatever that
        // call left there.
        car->pastWaypoint = nullptr;
        // Cars cloned by hand must be entered in the spawner's list themselves; the zone test
        // counts on the spawner waking such a car again.
        m_spawner->spawnedTrafficVehicles.push_back(car);
        return car;
    }

    Ref<Car> addCar(int waypoint = 0, std::string model = "Hatch") {
        return addCar(m_lane->waypoints[waypoint], model);
    }
    // Holds only for a car facing +z, where the front reaches forward along z. It says nothing
    // useful about an oncoming or turning car.
    static float noseOf(const Ref<Car>& car) { return car->transform()->position().z + car->bounds.front; }
    static bool isAwake(const Ref<Car>& car) { return car->object()->activeSelf(); }

    Ref<Qzt_Lane> m_lane;
    Ref<Qzt_TrafficSpawner> m_spawner;
};

TEST_F(TrafficTest, ACarWaitsWhereToldAndStopsAtADeadEnd) {
    // Waypoint 3 stands at z = 60, so the nose should come to rest between 52 and 72.
    m_lane->waypoints[3]->wait = 4;
    const Ref<Car> car = addCar();
    ASSERT_TRUE(runUntil([&] { return car->stopNow && car->currentSpeed < 1; }, 20));
    EXPECT_NEAR(noseOf(car), 62, 10);

    // The waypoint runs out at the end of the lane, because nothing is connected after z = 200.
    // Four more seconds let the car roll to a halt.
    ASSERT_TRUE(runUntil([&] { return !car->currentWaypoint; }, 40));
    run(4);
    EXPECT_LT(car->currentSpeed, 0.5f);
    EXPECT_NEAR(noseOf(car), 200, 12);
    EXPECT_NEAR(car->transform()->position().x, 0, 0.3f);
}

TEST_F(TrafficTest, ACarStopsForABikeAndVanishesAfterTenSecondsUnseenOrThirtyFiveSeen) {
    // The box is 2 m long around z = 100, so its near face is at 99. A nose at 96 give or take 2.5
    // m stops at 98.5 at the furthest, short of the bike.
    addBox({0, 0.6f, 100}, {0.4f, 1.2f, 2}, "BikeSolid");
    for (const float patience : {10.0f, 35.0f}) {
        const Ref<Car> car = addCar();
        // Gets the car under way first; otherwise its standing start would already satisfy the
        // wait for a speed below 1.
        run(3);
        ASSERT_TRUE(runUntil([&] { return car->currentSpeed < 1; }, 30));
        // One second before its patience ends the car must still be there, and five seconds later
        // it must be gone: awake at 9 s and away by 14, or awake at 34 and away by 39.
        run(patience - 1);
        EXPECT_TRUE(isAwake(car));
        EXPECT_NEAR(noseOf(car), 96, 2.5f);
        run(5);
        EXPECT_FALSE(isAwake(car));

        // Made at the end of the first pass, so the first car is unseen and the second has a main
        // camera near the lane.
        const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
        camera->object()->setTag(Camera::kMainTag);
        camera->transform()->setPosition({0, 2, 60});
    }
}

TEST_F(TrafficTest, AQueueWaitsOutTheRedLightAndThenDrivesOn) {
    const Ref<BoxCollider> stopBox = addBox({0, 1.2f, 80}, {3, 2.2f, 1});
    const Ref<SceneObject> pole = SceneObject::create("Semaforo");
    stopBox->transform()->setParent(pole->transform());
    const Ref<Qzt_TrafficLight> light = pole->add<Qzt_TrafficLight>();
    light->triggerCollider = stopBox;
    // The minibus starts at z = 20 and the hatch behind it at 0, so the hatch is held up by the
    // minibus and not by the light itself.
    const Ref<Car> first = addCar(1, "Microonibus"), second = addCar(0);

    run(29.5);
    // The stop box is 1 m deep around z = 80, so its near face is at 79.5, the furthest the nose
    // may reach.
    EXPECT_NEAR(noseOf(first), 77, 2.5f);
    EXPECT_TRUE(first->stoppedForReason && second->stoppedForReason && isAwake(second));
    EXPECT_EQ(first->engineSoundOn->name().find("Engine_"), std::string::npos);
    run(10);
    EXPECT_GT(noseOf(second), 90);
    // The times add up from the start: red at 29.5 s, driving on by 39.5, yellow at 51 and red
    // again at 52.5.
    run(11.5);
    EXPECT_EQ(light->lightState, Qzt_TrafficLight::LightState::Yellow);
    run(1.5);
    EXPECT_EQ(light->lightState, Qzt_TrafficLight::LightState::Red);
}

TEST_F(TrafficTest, ACarStopsForEveryVehicleThePlayerDrivesOrTowsStoppedInItsLaneFromAnySide) {
    // A traffic car looks ahead about half a metre above its lane, below a high body, a truck's box and a trailer's
    // bed: each must still show something solid there, behind, ahead and all along its flank.
    struct Vehicle {
        const char* path;
        float rear, front; ///< Along its length, from its origin.
    };
    // A vehicle with a cargo box is measured from the back of that box instead of from its rearZ;
    // a cargo size of zero means it has none.
    const auto car = [](const char* path, const char* id) {
        const content::CarDimensions& size = content::carDimensions(id);
        return Vehicle{path, size.cargo.size() == Vec3::zero() ? size.rearZ : size.cargo.min().z, size.frontZ};
    };
    const Vehicle vehicles[] = {
        car("Veiculos/vizoduvo", "vizoduvo"),
        car("Veiculos/sabre", "sabre"),
        car("Veiculos/windsor", "windsor"),
        car("Veiculos/SW4NQ", "SW4NQ"),
        car("Veiculos/journey", "journey"),
        car("Veiculos/monsterb", "monsterb"),
        car("Veiculos/burrito", "burrito"),
        car("Veiculos/yankee", "yankee"),
        car("VeiculosDeTrabalho/Van", "burrito"),
        car("VeiculosDeTrabalho/Caminhao", "yankee"),
        car("VeiculosDeTrabalho/Eletricista", "SW4NQ"),
        car("VeiculosDeTrabalho/Frutas", "journey"),
        {"Carretinhas/farmtr1", -1.45f, 2.75f},
    };
    struct Approach {
        std::string side;
        float yaw, along; ///< Where on the vehicle's length the lane crosses it, from its origin.
    };
    for (const Vehicle& parked : vehicles) {
        std::vector<Approach> approaches{{"behind", 0, 0}, {"ahead", 180, 0}};
        // Side approaches are 0.6 m apart and keep clear of both ends. The trailer, from -1.45 to
        // 2.75, is crossed at -1.05, -0.45, 0.15 and so on towards 2.55.
        for (float along = parked.rear + 0.4f; along < parked.front - 0.2f; along += 0.6f)
            approaches.push_back({"beside at " + std::to_string(math::roundToInt(along * 100)) + " cm", 90, along});
        for (const Approach& approach : approaches) {
            // Beside, the narrowest car's rays stand closest together.
            for (const char* model : approach.yaw == 90 ? std::vector{"Hatch"} : std::vector{"Microonibus", "Hatch"}) {
                const Quat rotation = Quat::euler(0, approach.yaw, 0);
                // Shifts the origin so that the chosen point of the vehicle lies on the lane at z
                // = 120. At yaw 90 its forward is +x, so a point 1 m ahead of the origin puts the
                // origin at x = -1.
                const Vec3 at = Vec3{0, 1.5f, 120} - rotation * Vec3::forward() * approach.along;
                Ref<SceneObject> vehicle = clone(Resources::loadTemplate(parked.path), at, rotation);
                run(1);
                vehicle = vehicle->transform()->root()->object(); // A trailer's model wraps itself in its body.
                // Taken after the vehicle has dropped from 1.5 m and settled for a second, so the
                // fall is not counted as a push.
                const Vec3 standing = vehicle->transform()->position();
                // The traffic car comes from smaller z, so the lowest z of the colliders' bounds
                // is the face it would meet first.
                float nearest = 120;
                for (const Ref<Collider>& solid : vehicle->getAllInChildren<Collider>())
                    nearest = std::min(nearest, solid->bounds().min().z);
                const Ref<Car> traffic = addCar(0, model);
                const std::string what = std::string(model) + " at " + parked.path + " " + approach.side;
                bool crashed = false;
                ASSERT_TRUE(runUntil(
                    [&] {
                        // Latched, so a crash flag that is cleared again before the car stands
                        // still is not missed.
                        crashed = crashed || traffic->crashed;
                        // Demanding a nose beyond 60 keeps the car's standing start at z = 0 from
                        // passing as a stop.
                        return traffic->currentSpeed < 0.5f && noseOf(traffic) > 60;
                    },
                    40))
                    << what;
                run(2);
                EXPECT_FALSE(crashed || traffic->crashed) << what;
                EXPECT_LT(noseOf(traffic), nearest) << what;
                EXPECT_LT(distance(vehicle->transform()->position(), standing), 0.3f) << what << " pushed";
                // Both vehicles are taken off the lane before the next combination, which uses the
                // same start and the same spot at z = 120.
                m_spawner->DeactivateVehicle(traffic);
                destroyNow(vehicle.get());
            }
        }
    }
}

TEST_F(TrafficTest, CarsThatBlockEachOtherAreNotEachOthersReasonToWait) {
    const Ref<Car> one = addCar();
    // The second lane starts at z = 100 and runs back over the first, so the cars meet head on. If
    // each took the other for a good reason to wait, neither would vanish and the 35 s would run
    // out.
    const Ref<Car> other = addCar(addLane({0, 0, 100}, Vec3::back())->waypoints[0]);
    one->canCrash = other->canCrash = false;
    EXPECT_TRUE(runUntil([&] { return !isAwake(one) || !isAwake(other); }, 35));
}

TEST_F(TrafficTest, ACarSentBackWhileReversingWakesInControlOfItself) {
    addBox({0, 1, 30}, {2, 2, 2});
    const Ref<Car> car = addCar();
    car->canTakeover = true;
    ASSERT_TRUE(runUntil([&] { return car->direction == -1; }, 20));
    // Put away in the middle of reversing: the state of the unfinished manoeuvre must not survive
    // the waking, or the car would return driving backwards with its inputs ignored.
    m_spawner->DeactivateVehicle(car);
    m_spawner->ActivateVehicle(car, true);
    EXPECT_FALSE(car->ignoreInputs);
    EXPECT_EQ(car->direction, 1);

    // Blocked a second time, the woken car must be able to reverse again and, 1.1 s after starting
    // to, be back in forward with its side rays on.
    ASSERT_TRUE(runUntil([&] { return car->direction == -1; }, 20));
    run(1.1);
    EXPECT_EQ(car->direction, 1);
    EXPECT_TRUE(car->useSideRaycasts);
}

TEST_F(TrafficTest, ACarSignalsBeforeItsTurn) {
    // The joined lane begins 8 m to the left of and 8 m beyond the end at z = 200. The car starts
    // at z = 140 and must signal with its nose still more than 10 m short of that end.
    m_lane->waypoints.back()->interConnectionWaypoint = addLane({-8, 0, 208}, Vec3::left())->waypoints[0];
    const Ref<Car> car = addCar(7);
    ASSERT_TRUE(runUntil([&] { return car->willTurnLeft; }, 20));
    EXPECT_LT(noseOf(car), 190);
    EXPECT_FALSE(car->willTurnRight);
}

TEST_F(TrafficTest, AZoneEmptiesItselfAndKeepsCarsFromWakingUntilItCloses) {
    // Waypoint 8 is at z = 160, 20 m from the zone's centre at 180 and within its 45, while
    // waypoint 0 is 180 m away.
    const Ref<Car> inside = addCar(8), outside = addCar(0);
    Ref<ZonaSemTrafego> zone = ZonaSemTrafego::Abrir({0, 0, 180}, 45, "test");
    EXPECT_FALSE(isAwake(inside));
    EXPECT_TRUE(isAwake(outside));

    m_spawner->maximumActiveVehicles = 2; // Only the lane's last 50 m lie in the ring.
    // The limit is now 2 with one car awake, so for these four seconds it is the zone, not the
    // limit, that keeps the other asleep.
    run(4);
    EXPECT_EQ(zone->Tirados(), 1);
    ZonaSemTrafego::Fechar(zone);
    EXPECT_TRUE(runUntil([&] { return isAwake(inside); }, 3));
}

TEST_F(TrafficTest, OnlyBodyPaintIsRepaintedAndPaintsAreShared) {
    const std::pair<const char*, bool> cases[] = {{"cor_paint1 (Instance)", true},
                                                  {"Remap2", true},
                                                  {"tyre_paint1", false},
                                                  {"carp_paint2", false},
                                                  {"cromo", false}};
    for (const auto& [name, isBody] : cases)
        EXPECT_EQ(AparenciaDoTrafego::EhLataria(*Material::lit(name, Color::white())), isBody) << name;

    const Asset<Material> paint = Material::lit("cor_paint1", Color::white());
    EXPECT_EQ(AparenciaDoTrafego::Pintado(paint, 4, 2).get(), AparenciaDoTrafego::Pintado(paint, 4, 2).get());
    EXPECT_EQ(AparenciaDoTrafego::Pintado(paint, 4, 3)->name(), "cor_paint1 Vermelho Metálico");
    // Three requests but two materials: the pair 4, 2 was asked for twice and shares one, and 4, 3
    // adds the second.
    EXPECT_EQ(AparenciaDoTrafego::MateriaisNoCache(), 2);

    // "Do carro" keeps the material's own finish; the others set theirs.
    paint->setFloat(property::kSmoothness, 0.4f);
    // The finish is changed before any paint of colour 0 is requested, so those are made from the
    // new values and not taken from the cache.
    paint->setFloat(property::kMetallic, 0.3f);
    const std::tuple<int, float, float> finishes[] = {{0, 0.4f, 0.3f}, {1, 0.12f, 0}, {2, 0.82f, 0}, {3, 0.72f, 0.65f}};
    for (const auto& [finish, smoothness, metallic] : finishes) {
        const Asset<Material> painted = AparenciaDoTrafego::Pintado(paint, 0, finish);
        EXPECT_FLOAT_EQ(painted->floatValue(property::kSmoothness), smoothness) << finish;
        EXPECT_FLOAT_EQ(painted->floatValue(property::kMetallic), metallic) << finish;
    }
    EXPECT_EQ(AparenciaDoTrafego::Pintado(paint, 0, 0)->name(), "cor_paint1 Branco Do carro");
}

TEST_F(TrafficTest, ALaneDrawnByHandFacesItsWayAndSlowsForTurnsOnItsFirstPreparation) {
    const Ref<Qzt_Lane> lane = SceneObject::create("Drawn")->add<Qzt_Lane>();
    const Vec3 points[] = {{50, 0, 0}, {60, 0, 0}, {60, 0, 10}};
    std::vector<Ref<Qzt_Waypoint>> chain;
    for (const Vec3 point : points) {
        const Ref<SceneObject> object = SceneObject::create("Point", lane.get());
        object->transform()->setPosition(point);
        chain.push_back(object->add<Qzt_Waypoint>());
    }
    // Links are made in both directions, since a hand-drawn chain has none until UpdateLane is
    // called. Writing i + 1 < size avoids the unsigned wrap that size - 1 would give on an empty
    // chain.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i]->nextWaypoint = chain[i + 1];
        chain[i + 1]->previousWaypoint = chain[i];
    }
    lane->UpdateLane();

    EXPECT_NEAR(dot(chain[0]->transform()->forward(), Vec3::right()), 1, 1e-4);
    // The first leg runs along +x and the second along +z, so the 90 degree turn belongs to the
    // middle point: its speed is 40, while the points before and after it keep 80.
    EXPECT_NEAR(chain[0]->desiredSpeedForNextWaypoint, 80, 1e-3);
    EXPECT_NEAR(chain[1]->angleToNextWaypoint, 90, 1e-3);
    EXPECT_NEAR(chain[1]->desiredSpeedForNextWaypoint, 40, 1e-3);
    // The last point has no next one, so its distance stays 0 and no turn slows it.
    EXPECT_EQ(chain[2]->distanceToNextWaypoint, 0);
    EXPECT_NEAR(chain[2]->desiredSpeedForNextWaypoint, 80, 1e-3);
    EXPECT_TRUE(chain[0]->firstWaypoint && !chain[0]->lastWaypoint);
    EXPECT_TRUE(chain[2]->lastWaypoint && !chain[2]->firstWaypoint);
    EXPECT_EQ(chain[1]->object()->name(), "Waypoint1");
}

} // namespace
