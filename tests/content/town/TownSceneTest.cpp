#include "content/cars/CarDimensions.h"
#include "content/physics/GameLayers.h"
#include "content/town/TownModel.h"
#include "content/town/TownObjects.h"
#include "content/town/TownPlan.h"
#include "content/town/model/PlantModels.h"
#include "content/town/model/StreetLifeModels.h"
#include "content/town/plan/Hillside.h"
#include "content/traffic/KerbsideCars.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderTexture.h"
#include "game/vehicles/CamadasDeObstaculo.h"
#include "support/GameTest.h"

namespace content::town {
namespace {

constexpr float kStep = 0.02f;

/// The town alone, with no game running in it.
class TownSceneTest : public GameTest {
protected:
    TownSceneTest() : m_world(SceneObject::create("World")), m_town(addTown(model(), *m_world)) {}

    static const TownModel& model() {
        static const TownModel shared(townPlan());
        return shared;
    }

    static std::optional<RayHit> groundUnder(Vec3 point) {
        return Physics::raycast(point + Vec3{0, 1.5f, 0}, Vec3::down(), 4, Physics::kDefaultMask, Triggers::Ignore);
    }

    /// Their colliders, for what looks at the ground beside the kerb where one may stand.
    void leaveOutKerbsideCars() {
        for (Transform* obstacle : m_town.map->transform()->find("Obstaculos")->children()) {
            if (obstacle->name() == kKerbsideCarName) obstacle->object()->setActive(false);
        }
    }

    const TownPlan& m_plan = townPlan();
    Ref<SceneObject> m_world;
    TownObjects m_town;
};

std::string describe(Vec3 point) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", point.x, point.y, point.z);
}

/// Whether someone can walk from one point to the other: a search over a grid, by the colliders.
bool canWalk(Vec3 from, Vec3 to) {
    constexpr float kPace = 0.5f;
    constexpr float kTallestStep = 0.35f;
    constexpr size_t kPatience = 30000;
    std::set<std::pair<int, int>> seen;
    std::multimap<float, Vec3> open{{0, from}};
    while (!open.empty() && seen.size() < kPatience) {
        const Vec3 here = open.extract(open.begin()).mapped();
        if (distance(here, to) < 1.6f) return true;
        for (const Vec3 way : {Vec3::left(), Vec3::right(), Vec3::forward(), Vec3::back()}) {
            const Vec3 next = here + way * kPace;
            const std::pair cell{math::roundToInt((next.x - from.x) / kPace),
                                 math::roundToInt((next.z - from.z) / kPace)};
            const Probe body = Probe::capsule(next + Vec3{0, 0.75f, 0}, next + Vec3{0, 1.6f, 0}, 0.35f);
            if (seen.contains(cell) || Physics::overlapsAny(body, Physics::kDefaultMask, Triggers::Ignore)) continue;
            if (const auto ground = Physics::raycast(next + Vec3{0, kTallestStep, 0}, Vec3::down(), 2 * kTallestStep)) {
                seen.insert(cell);
                open.emplace(distance(next, to), ground->point);
            }
        }
    }
    return false;
}

TEST_F(TownSceneTest, EveryPlaceIsOnTheGroundAndCanBeReachedFromTheRoad) {
    for (const std::vector<Ref<SceneObject>>& moving : {m_town.gates, m_town.barriers}) {
        for (const Ref<SceneObject>& inTheWay : moving) inTheWay->setActive(false);
    }
    m_world->transform()->findDeep("CaixaMoto")->object()->setActive(false);
    for (const std::vector<Place>* places : {&m_plan.places, &m_plan.restaurants, &m_plan.addresses}) {
        for (const Place& place : *places) {
            const Vec3 position = place.placement.position;
            SCOPED_TRACE(place.name + describe(position));
            const std::optional<RayHit> ground = groundUnder(position);
            ASSERT_TRUE(ground);
            EXPECT_NEAR(ground->point.y, position.y, 0.3f);
            EXPECT_TRUE(canWalk(ground->point, m_plan.roads.nearest(planar(position)).section.centre));
        }
    }
}

TEST_F(TownSceneTest, EachBikeSpotHasItsMarkerOnTheRoadWithRoomForABike) {
    const Ref<Transform> markers = m_world->transform()->find("Vagas de moto");
    ASSERT_TRUE(markers);
    ASSERT_EQ(size_t(markers->childCount()), m_plan.bikeSpots.size());
    for (const Place& spot : m_plan.bikeSpots) {
        SCOPED_TRACE(spot.name + describe(spot.placement.position));
        const Ref<Transform> marker = markers->find(spot.name);
        ASSERT_TRUE(marker);
        EXPECT_TRUE(isNear(marker->position(), spot.placement.position));
        const std::optional<RayHit> ground = groundUnder(spot.placement.position);
        ASSERT_TRUE(ground);
        EXPECT_NEAR(ground->point.y, spot.placement.position.y, 0.05f);
        // A bike's length along the kerb and its width across, from its wheels to above its mirrors, on the slope.
        const Vec3 ahead = raised(directionOf(spot.placement.heading), 0);
        const std::optional<RayHit> front = groundUnder(spot.placement.position + ahead);
        const std::optional<RayHit> back = groundUnder(spot.placement.position - ahead);
        ASSERT_TRUE(front && back);
        const Quat facing = Quat::look(front->point - back->point);
        const Probe bike =
            Probe::box(spot.placement.position + facing * Vec3{0, 0.85f, 0}, {0.45f, 0.7f, 1.15f}, facing);
        std::array<Ref<Collider>, 4> inTheWay;
        const int count = Physics::overlap(bike, inTheWay, Physics::kDefaultMask, Triggers::Ignore);
        EXPECT_EQ(count, 0) << (count > 0 ? inTheWay[0]->name() : "");
    }
}

TEST_F(TownSceneTest, LeavesTheRoomThatTheGameAsksFor) {
    const auto isClear = [](Vec3 foot, Vec3 size) {
        return !Physics::overlapsAny(Probe::box(foot + Vec3{0, 0.25f + size.y / 2, 0}, size / 2), Physics::kDefaultMask,
                                     Triggers::Ignore);
    };
    EXPECT_TRUE(isClear({352, 4, 578.3f}, {12, 3, 12})) << "workshop";
    EXPECT_TRUE(isClear({516, 20, 1104}, {11, 3, 11})) << "pickup";
    EXPECT_TRUE(isClear(m_plan.place("AreaLavaRapido").placement.toWorld({5, 0, -8.5f}), {10, 3, 7})) << "turning yard";

    const Vec3 bench{551.46f, 24, 569.55f};
    const float toWall = std::min(Physics::raycast(bench, Vec3::forward()).value().distance,
                                  Physics::raycast(bench, Vec3::back()).value().distance);
    EXPECT_NEAR(toWall, 5.5f, 1.5f);
    const RayHit gate = Physics::raycast(bench, Vec3::right()).value();
    EXPECT_EQ(gate.collider->name(), "Portao Desmanche");
    EXPECT_LT(gate.distance, 7.5f);

    for (float share = 0; share <= 1; share += 0.05f) {
        const float heading = 35 + 125 * math::smooth01(share);
        const float closing = 1 - std::pow(1 - share, 3.f);
        const Vec3 camera =
            Vec3{613, 38.5f, 661} + raised(directionOf(heading) * (85 - 55 * closing), 45 - 38 * closing);
        EXPECT_FALSE(Physics::overlapsAny(Probe::sphere(camera, 3))) << "mansion flight " << describe(camera);
    }
}

// Released from the station, he and his vehicle come out with the street before them and nothing in their way.
TEST_F(TownSceneTest, TheReleasedPlayerAndHisVehicleFaceTheStreet) {
    for (const auto& [name, height] : {std::pair{"DelegaciaPoint", 1.2f}, std::pair{"PatioPoint", 0.6f}}) {
        SCOPED_TRACE(name);
        const Placement released = m_plan.place(name).placement;
        const std::optional<RayHit> ahead =
            Physics::raycast(released.position + Vec3{0, height, 0}, raised(directionOf(released.heading), 0), 6,
                             Physics::kDefaultMask, Triggers::Ignore);
        EXPECT_FALSE(ahead) << ahead->collider->name() << " " << ahead->distance;
        const Vec3 road = m_plan.roads.nearest(planar(released.position)).section.centre;
        EXPECT_GT(dot(directionOf(released.heading), planar(road - released.position).normalized()), 0.9f);
    }
}

// The dyno finds its machine and roller by name and places its glass in the machine's own frame.
TEST_F(TownSceneTest, TheDynoShedHoldsAMachineWithItsRollerAndGlass) {
    const Ref<Transform> machine = m_world->transform()->findDeep("DinamometroMoto");
    ASSERT_TRUE(machine);
    EXPECT_TRUE(machine->object()->activeInHierarchy());
    EXPECT_TRUE(machine->parent());
    ASSERT_TRUE(machine->object()->get<MeshRenderer>());
    const Ref<Transform> roller = machine->parent()->findDeep("Cylinder");
    ASSERT_TRUE(roller);
    EXPECT_LT(distance(roller->position(), machine->position()), 8);

    const Bounds drum = roller->object()->get<MeshRenderer>()->mesh()->bounds();
    EXPECT_NEAR(drum.extents.x, 0.2166f, 0.001f);
    EXPECT_NEAR(drum.extents.y, 0.2166f, 0.001f);
    EXPECT_NEAR(drum.extents.z, 0.65f, 0.001f);
    EXPECT_NEAR(roller->forward().y, 0, 1e-4f) << "the roller's axis lies level";
    const Vec3 top = roller->position() + Vec3::up() * 0.2166f;
    const RayHit deck = groundUnder(top).value();
    EXPECT_NEAR(top.y - deck.point.y, 0.02f, 0.005f) << "the drum shows just above the deck";

    // The glass faces the rider seated over the roller, upright, above the fan and clear of everything.
    const Vec3 glass = machine->transformPoint({-0.14231f, -0.11936f, 0.1853f});
    EXPECT_NEAR(machine->forward().y, 1, 1e-4f);
    const Vec3 eye = top + Vec3::up() * 1.3f + (glass - top).flat().normalized() * 0.5f;
    EXPECT_GT(dot(-machine->right(), (eye - glass).normalized()), 0.95f);
    EXPECT_GT(glass.y - 1.856f / 2, deck.point.y + 0.5f);
    EXPECT_FALSE(Physics::raycast(eye, (glass - eye).normalized(), distance(eye, glass) - 0.05f))
        << "something stands between the rider and the glass";
}

TEST_F(TownSceneTest, NothingStandsOnARoadAndTheGroundStaysUnderIt) {
    // Save the cars at the kerbs, whose road-side wheels stand on the asphalt clear of the lanes.
    leaveOutKerbsideCars();
    for (const Stretch& stretch : m_plan.roads.stretches) {
        for (const RoadSection& section : stretch.sections) {
            const float reach = stretch.profile.halfWidth - 0.4f;
            Ref<Collider> found[1];
            const Probe traffic =
                Probe::box(section.at(0, 2.4f), {reach, 1.8f, 2}, Quat::look(raised(section.forward, 0)));
            EXPECT_EQ(Physics::overlap(traffic, found), 0) << found[0]->name() << describe(section.centre);
            for (const float offset : {-reach, 0.f, reach}) {
                EXPECT_NEAR(groundUnder(section.at(offset)).value().point.y, section.centre.y, 0.005f)
                    << describe(section.at(offset));
            }
        }
    }
}

TEST_F(TownSceneTest, TreeCrownsStopTheCamerasAndNothingElse) {
    EXPECT_EQ(Physics::collidingLayers(GameLayer::kFoliage), 0u);
    // A car may stand under a tree by the kerb, where a rider would not.
    leaveOutKerbsideCars();
    int trees = 0;
    for (const Plant& tree : m_plan.roadside.plants) {
        if (tree.species != Species::Broadleaf && tree.species != Species::Ipe) continue;
        if (++trees > 60) break;
        // Beside the trunk, at a rider's height, under the crown.
        const Vec3 below = tree.position + Vec3{1.2f, 1.4f, 0};
        SCOPED_TRACE(describe(below));
        const float ground = groundUnder(tree.position + Vec3{1.2f, 0, 0}).value().point.y;

        // What looks for the ground from above, or moves down onto it, goes through the leaves.
        for (const LayerMask mask :
             {Layers::kAll, Physics::kDefaultMask, KelsaVeiculos::CamadasDeObstaculo::Mascara()}) {
            const std::optional<RayHit> ray = Physics::raycast(below + Vec3{0, 12, 0}, Vec3::down(), 20, mask);
            ASSERT_TRUE(ray);
            EXPECT_NE(ray->collider->name(), kCrownName);
            EXPECT_LT(ray->point.y, below.y);
            const std::optional<RayHit> body =
                Physics::sweep(Probe::sphere(below + Vec3{0, 12, 0}, 0.3f), Vec3::down(), 20, mask, Triggers::Ignore);
            ASSERT_TRUE(body);
            EXPECT_LT(body->point.y, below.y);
        }
        // Nor does anything that asks what is in a place find them there.
        std::array<Ref<Collider>, 16> inside;
        const Probe inCrown = Probe::sphere(below + Vec3{0, 2.5f, 0}, 0.5f);
        for (const Ref<Collider>& found :
             std::span(inside).first(size_t(Physics::overlap(inCrown, inside, Layers::kAll))))
            EXPECT_NE(found->name(), kCrownName);
        EXPECT_NEAR(ground, tree.position.y, 0.6f);

        // The camera's probe, up to where a camera behind a rider in a wheelie would be, stops at the crown.
        std::array<RayHit, 8> hits;
        const int count =
            Physics::sweepAll(Probe::sphere(below, 0.1f), Vec3::up(), hits, 6,
                              KelsaVeiculos::CamadasDeObstaculo::Mascara(), Triggers::Ignore, OptIn::Include);
        const std::span found = std::span(hits).first(size_t(count));
        const auto crown =
            std::ranges::find_if(found, [](const RayHit& hit) { return hit.collider->name() == kCrownName; });
        ASSERT_TRUE(crown != found.end());
        EXPECT_EQ(crown->collider->object()->layer(), GameLayer::kFoliage);
        // Where the lowest leaves hang: out of a rider's way, but not out of his camera's.
        EXPECT_GT(crown->point.y, tree.position.y + 3);
        EXPECT_LT(crown->point.y, tree.position.y + 3.6f);
    }
    EXPECT_GT(trees, 20);
}

/// Slides along a list of points, steered every step, and notes the worst contact that it meets.
struct Slider : Behaviour {
    static constexpr float kSpeed = 30;

    std::vector<Vec3> route;
    size_t next = 1;
    float leastUpright = 1;
    float hardestHit = 0;
    bool arrived = false;

    void onPhysicsStep() {
        const Ref<RigidBody> body = get<RigidBody>();
        const Vec3 position = transform()->position();
        while (next < route.size() && (route[next] - position).flat().length() < kSpeed * kStep * 1.5f) ++next;
        arrived = next == route.size();
        if (arrived) {
            object()->setActive(false);
        } else {
            body->setVelocity(((route[next] - position).flat().normalized() * kSpeed).withY(body->velocity().y));
        }
    }

    void onContactBegin(const Contact& contact) { onContactStay(contact); }
    void onContactStay(const Contact& contact) {
        for (const ContactPoint& point : contact.points) leastUpright = std::min(leastUpright, point.normal.y);
        hardestHit = std::max(hardestHit, contact.impulse.flat().length());
    }
};

TEST_F(TownSceneTest, ACapsuleSlidesAlongEveryLaneWithNoFalseContact) {
    constexpr int kSliderLayer = 9;
    std::vector<Ref<Slider>> sliders;
    for (const Lane& lane : m_plan.lanes) {
        for (size_t exit = 0; exit < lane.points.size() && !lane.crossesJunction; ++exit) {
            const std::optional<LaneLink>& link = lane.points[exit].link;
            if (!link || !m_plan.lanes[link->lane].crossesJunction) continue;
            const Ref<SceneObject> object = SceneObject::create("Slider");
            const Ref<Slider> slider = sliders.emplace_back(object->add<Slider>());
            // The whole lane once; for its other exits, only the way up to the junction.
            const Lane& crossing = m_plan.lanes[link->lane];
            for (size_t i = exit + 1 == lane.points.size() ? 0 : exit - 1; i <= exit; ++i)
                slider->route.push_back(lane.points[i].position);
            for (const LanePoint& point : crossing.points) slider->route.push_back(point.position);
            for (const size_t i : {0, 1})
                slider->route.push_back(m_plan.lanes[crossing.points.back().link->lane].points[i].position);

            object->setLayer(kSliderLayer);
            object->transform()->setPosition(slider->route[0] + Vec3{0, 0.8f, 0});
            const Ref<CapsuleCollider> capsule = object->add<CapsuleCollider>();
            capsule->setRadius(0.35f);
            capsule->setHeight(1.6f);
            capsule->setMaterial(PhysicsMaterial::create("Ice", 0));
            capsule->material()->frictionCombine = Combine::Minimum;
            const Ref<RigidBody> body = object->add<RigidBody>();
            body->setMass(1);
            body->setFrozen(Freeze::Rotation);
            body->setExcludedLayers(Layers::bit(kSliderLayer));
        }
    }
    const auto allArrived = [&] {
        return std::ranges::all_of(sliders, [](const Ref<Slider>& slider) { return slider->arrived; });
    };
    EXPECT_TRUE(runUntil(allArrived, 60));
    for (const Ref<Slider>& slider : sliders) {
        SCOPED_TRACE(describe(slider->route.front()) + " to " + describe(slider->route.back()));
        EXPECT_TRUE(slider->arrived);
        // No steeper than the steepest road, and never slowed by a landing as a seam would slow it.
        EXPECT_GT(slider->leastUpright, 0.975f);
        EXPECT_LT(slider->hardestHit, 1.5f);
    }
}

TEST_F(TownSceneTest, HasGroundUpToAWallAllRound) {
    const Vec2 middle = (TownPlan::kFenceMin + TownPlan::kFenceMax) / 2;
    for (float heading = 0; heading < 360; heading += 5) {
        const Vec3 way = raised(directionOf(heading), 0);
        const std::optional<RayHit> wall = Physics::raycast(raised(middle, 190), way);
        ASSERT_TRUE(wall) << heading;
        EXPECT_TRUE(Physics::raycast(wall->point - way, Vec3::down())) << heading;
    }
}

TEST_F(TownSceneTest, NamesItsCollidersAsTheSoundsExpect) {
    const auto countNear = [](Vec3 point, std::initializer_list<std::string_view> prefixes) {
        Ref<Collider> found[384];
        const int count = Physics::overlap(Probe::sphere(point, 70), found);
        return std::count_if(found, found + count, [&](const Ref<Collider>& collider) {
            return std::ranges::any_of(prefixes,
                                       [&](std::string_view prefix) { return collider->name().starts_with(prefix); });
        });
    };
    EXPECT_GE(countNear({60, 2, 170}, {"Casa", "Predio", "Loja"}), 18);
    EXPECT_GE(countNear({500, 20, 1100}, {"Barraco"}), 18);
    EXPECT_GE(countNear({-270, 5, 1045}, {"ColliderArvore", "ArvoreLenha"}), 14);
    EXPECT_EQ(Physics::raycast({65, 14, 1195}, Vec3::up(), 12).value().collider->name(), "T");
    EXPECT_EQ(groundUnder({-225, -4, 300}).value().collider->name(), "Areia");
    EXPECT_EQ(groundUnder(roadBlockPlaces()[0].position).value().collider->transform()->parent()->name(), "estradas");
}

// Feet and wheels on the stairs stand between the steps' inner corners and their noses, whether on the stairs' own
// collider or, at the foot, on the pavement or a bulge of the hill.
TEST_F(TownSceneTest, CarriesWhoeverClimbsTheStairsOnTheirSteps) {
    constexpr float kTallestStep = 0.2f, kOverGround = 0.08f;
    ASSERT_FALSE(m_plan.stairways.empty());
    for (const Stairway& stairway : m_plan.stairways) {
        for (size_t i = 1; i < stairway.points.size(); ++i) {
            const Vec3 from = stairway.points[i - 1], to = stairway.points[i];
            for (const float share : {0.f, 0.3f, 0.7f}) {
                const Vec3 corners = lerp(from, to, share) + Vec3{0, kOverGround, 0};
                const std::optional<RayHit> ground = groundUnder(corners);
                ASSERT_TRUE(ground) << describe(corners);
                EXPECT_GT(ground->point.y, corners.y - 0.01f) << describe(corners);
                EXPECT_LT(ground->point.y, corners.y + kTallestStep) << describe(corners);
            }
        }
    }
}

// Where an alley or a stair runs into another, a walker steps from its top onto the other's middle over no ledge and
// past no house.
TEST_F(TownSceneTest, LetsAWalkerStepFromEachPathOntoTheOneItRunsInto) {
    size_t junctions = 0;
    for (const Stairway& stairway : m_plan.stairways) {
        const Vec3 top = stairway.points.back();
        std::optional<Vec3> into;
        for (const Stairway& other : m_plan.stairways) {
            if (&other == &stairway) continue;
            for (size_t i = 1; i + 1 < other.points.size(); ++i) {
                if (distance(planar(other.points[i]), planar(top)) < 2) into = other.points[i];
            }
        }
        if (!into) continue;
        ++junctions;
        SCOPED_TRACE("from" + describe(top));
        float last = groundUnder(top + Vec3{0, 0.1f, 0}).value().point.y;
        for (float share = 0.1f; share <= 1; share += 0.1f) {
            const Vec3 at = lerp(top, *into, share) + Vec3{0, 0.1f, 0};
            const std::optional<RayHit> ground = groundUnder(at);
            ASSERT_TRUE(ground) << describe(at);
            EXPECT_LT(std::abs(ground->point.y - last), 0.25f) << describe(at);
            last = ground->point.y;
            Ref<Collider> found[8];
            const int count = Physics::overlap(Probe::sphere(ground->point + Vec3{0, 1, 0}, 0.3f), found);
            for (int i = 0; i < count; ++i) EXPECT_FALSE(found[i]->name().starts_with("Barraco")) << describe(at);
        }
    }
    EXPECT_GT(junctions, 10u);
}

TEST_F(TownSceneTest, StaysWithinItsDrawingBudgetsFromTheRoadsAndStairs) {
    if (!Graphics::available()) GTEST_SKIP() << "no graphics context";
    // The cars at the kerbs are part of the street's budget.
    addKerbsideCars(m_plan, *m_world);
    std::vector<Pose> streets, stairs;
    for (const Stretch& stretch : m_plan.roads.stretches) {
        for (const bool forwards : {true, false}) {
            const RoadSection section = stretch.travelled(forwards, stretch.length() / 4);
            streets.push_back({section.at(1.8f, 2.5f), Quat::look(raised(section.forward, -0.1f))});
        }
    }
    // Up and down the hillside, where its houses stand in view one row above the other: its far squares' stand-ins
    // took it from 75,500 triangles and 79 calls at "Baixo" to 51,400 and 51.
    for (const Stairway& stairway : m_plan.stairways) {
        const Vec3 middle = stairway.points[stairway.points.size() / 2];
        const Vec3 up = stairway.points.back() - stairway.points.front();
        for (const Vec3 way : {up, -up}) stairs.push_back({middle + Vec3{0, 1.7f, 0}, Quat::look(way)});
    }
    const struct {
        const char* what;
        const std::vector<Pose>& views;
        int quality;
        float viewDistance;
        int64_t drawCalls;
        int64_t triangles;
    } budgets[] = {{"streets", streets, 0, 217, 200, 80000},
                   {"streets", streets, 2, 1000, 500, 400000},
                   {"stairs", stairs, 0, 217, 65, 60000},
                   // A square drawn in the runs of its grid's cells takes a call more where a view skips a run: on the
                   // hillside's stairs at "Alto" 228 calls for about a fifth fewer triangles.
                   {"stairs", stairs, 2, 1000, 240, 260000}};
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    camera->setTarget(RenderTexture::create(44, 22));
    for (const auto& budget : budgets) {
        Quality::select(budget.quality);
        Quality::current().shadowMapSize = 64;
        camera->farPlane = budget.viewDistance;
        DrawStats worst;
        Vec3 worstPlace;
        for (const Pose& view : budget.views) {
            camera->transform()->setPose(view.position, view.rotation);
            const DrawStats before = Graphics::stats();
            camera->drawNow();
            worst.drawCalls = std::max(worst.drawCalls, Graphics::stats().drawCalls - before.drawCalls);
            if (const int64_t triangles = Graphics::stats().triangles - before.triangles; triangles > worst.triangles) {
                worst.triangles = triangles;
                worstPlace = view.position;
            }
        }
        SCOPED_TRACE(fmt::format("{} at {}", budget.what, Quality::current().name));
        EXPECT_LE(worst.drawCalls, budget.drawCalls);
        EXPECT_LE(worst.triangles, budget.triangles) << describe(worstPlace);
        RecordProperty(
            fmt::format("{} {}", budget.what, Quality::current().name),
            fmt::format("{} calls, {} triangles at {}", worst.drawCalls, worst.triangles, describe(worstPlace)));
    }
}

TEST_F(TownSceneTest, KerbsideCarsAreParkedEmpty) {
    // The traffic's own models seat a driver, so that the check below is not met by a car that never had one.
    std::set<const Mesh*> people;
    for (const KerbsideCar& parked : m_plan.streetLife.cars) {
        const Ref<SceneObject> traffic = Resources::loadTemplate("Trafego/" + std::string(parked.model));
        const Ref<Transform> seated = traffic->transform()->findDeep(carNode::kOccupants);
        ASSERT_TRUE(seated) << parked.model;
        const Ref<MeshRenderer> drawn = seated->object()->get<MeshRenderer>();
        ASSERT_TRUE(drawn && drawn->mesh()->triangleCount() > 0) << parked.model;
        people.insert(drawn->mesh().get());
    }
    addKerbsideCars(m_plan, *m_world);
    const Ref<Transform> parked = m_world->transform()->find("Carros estacionados");
    ASSERT_EQ(parked->children().size(), m_plan.streetLife.cars.size());
    int drawn = 0;
    for (const Ref<MeshRenderer>& renderer : parked->object()->getAllInChildren<MeshRenderer>(Inactive::Include)) {
        ++drawn;
        EXPECT_FALSE(people.contains(renderer->mesh().get())) << renderer->transform()->parent()->name();
    }
    EXPECT_GT(drawn, 0);
}

// No parked car reads as the far mesh's box, flat wheels and no plates, within some 20 m at any level: between its
// parts and that box it draws the parked mesh, with its plates and round wheels, for a fraction of the parts' cost.
TEST_F(TownSceneTest, KerbsideCarsKeepTheirPlatesAndWheelsToSomeTwentyMetres) {
    addKerbsideCars(m_plan, *m_world);
    const std::span<const QualityLevel> levels = Quality::levels();
    const float lowest = std::ranges::min(levels, {}, &QualityLevel::detailBias).detailBias;
    const auto triangles = [](const LodLevel& level) {
        int count = 0;
        for (const Ref<Renderer>& renderer : level.renderers)
            count += static_cast<MeshRenderer&>(*renderer).mesh()->triangleCount();
        return count;
    };
    const Ref<Transform> parked = m_world->transform()->find("Carros estacionados");
    for (const Ref<LodGroup>& car : parked->object()->getAllInChildren<LodGroup>()) {
        SCOPED_TRACE(car->object()->name());
        ASSERT_EQ(car->levels().size(), 3u);
        const LodLevel& near = car->levels()[0];
        const LodLevel& middle = car->levels()[1];
        const LodLevel& far = car->levels()[2];
        // At 60 degrees a thing of size s fills 0.87 s / distance of the screen's height, at a detail bias of 1.
        EXPECT_GT(lowest * 0.87f * car->size() / middle.screenHeight, 20);
        EXPECT_LT(lowest * 0.87f * car->size() / near.screenHeight, 7);
        EXPECT_GT(triangles(middle), triangles(far) + 400) << "the plates and the wheels";
        EXPECT_LT(triangles(middle) * 4, triangles(near));
    }
}

// A view cut short still shows the hills beyond it, inside its far plane and rising over the ground where it ends;
// a view that reaches them draws the hills themselves.
TEST_F(TownSceneTest, StandsInForTheHillsBeyondAViewCutShort) {
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    const Vec3 eye{460, 26, 600};
    camera->transform()->setPose(eye, Quat::look(Vec3{613, 38, 661} - eye));
    camera->depth = 100;
    const Ref<MeshRenderer> hills = m_town.map->transform()->find("Morros distantes")->object()->get<MeshRenderer>();
    camera->farPlane = 217;
    frame();
    ASSERT_TRUE(hills->enabled());
    const MeshData& ring = hills->mesh()->data();
    float highest = -math::kInfinity;
    for (const Vec3 point : ring.positions) {
        const Vec3 world = hills->transform()->transformPoint(point);
        EXPECT_LT((world - eye).withY(0).length(), camera->farPlane);
        highest = std::max(highest, world.y);
    }
    // The mansion's hill, and the ridges behind it, stand well over the eye.
    EXPECT_GT(highest, eye.y + 20);
    EXPECT_NE(ring.colors.front(), ring.colors.back());

    for (const float closeUpOrFar : {40.f, 1000.f}) {
        camera->farPlane = closeUpOrFar;
        frame();
        EXPECT_FALSE(hills->enabled()) << closeUpOrFar;
    }
}

TEST_F(TownSceneTest, LightsTheFavelasWindowsOnTheFarHillsAtNightOnly) {
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    // From the street below the favela, whose upper slopes lie beyond the cheapest level's view.
    const Vec3 eye{320, 13.5f, 1036};
    camera->transform()->setPose(eye, Quat::look(Vec3{500, 22, 1110} - eye));
    camera->depth = 100;
    const Ref<MeshRenderer> hills = m_town.map->transform()->find("Morros distantes")->object()->get<MeshRenderer>();
    const Asset<Material>& town = model().materials.solid;
    const PropertyId emission{"_EmissionColor"};
    const Vec4 before = town->vector(emission);
    size_t houses = 0;
    const auto windowsAt = [&](Vec4 light, float farPlane) {
        town->setVector(emission, light);
        camera->farPlane = farPlane; // A new reach draws the ring again at once.
        frame();
        const MeshData& ring = hills->mesh()->data();
        std::vector<Color> lit;
        // The ring's own columns come first, three vertices each; then quads, the windows nearest of all, the houses
        // on the face behind them.
        const float radius = ring.positions.front().withY(0).length();
        houses = 0;
        for (size_t index = 3 * 121; index < ring.colors.size(); index += 4)
            if (ring.positions[index].withY(0).length() < 0.991f * radius)
                lit.push_back(ring.colors[index]);
            else
                ++houses;
        EXPECT_EQ((ring.positions.size() - 3 * 121) % 4, 0u);
        return lit;
    };
    EXPECT_TRUE(windowsAt({0, 0, 0, 1}, 217).empty());
    // The favela's houses stand on the slope by day as by night.
    EXPECT_GT(houses, 100u);
    const std::vector<Color> night = windowsAt({1, 0.85f, 0.6f, 1}, 218);
    EXPECT_GT(night.size(), 40u);
    // Homes' lights, mostly warm, brighter than any paint.
    EXPECT_GT(std::ranges::count_if(night, [](Color color) { return color.r > color.b; }), night.size() / 2);
    EXPECT_TRUE(std::ranges::all_of(night, [](Color color) { return color.maxChannel() > 1; }));
    // And at dawn they go out again.
    EXPECT_TRUE(windowsAt({0, 0, 0, 1}, 219).empty());
    town->setVector(emission, before);
}

// Down a street towards the towers that lie past the cheapest level's view: at night the ring stands them over its
// hills, a wall each with the rooms' lights before it, in the direction they stand; by day the haze hides them.
TEST_F(TownSceneTest, StandsTheFarTowersLitOnTheRingAtNightOnly) {
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    const Vec3 eye{-22, 1.5f, 560};
    const Vec3 ahead = (Vec3{-27, 1, 505} - eye).flat().normalized();
    camera->transform()->setPose(eye, Quat::look(ahead));
    camera->depth = 100;
    const Ref<MeshRenderer> hills = m_town.map->transform()->find("Morros distantes")->object()->get<MeshRenderer>();
    const Asset<Material>& town = model().materials.solid;
    const PropertyId emission{"_EmissionColor"};
    const Vec4 before = town->vector(emission);
    struct Seen {
        std::vector<Color> windows;
        size_t walls = 0, ahead = 0;
    };
    const auto seen = [&](Vec4 light, float farPlane) {
        town->setVector(emission, light);
        camera->farPlane = farPlane; // A new reach draws the ring again at once.
        frame();
        const MeshData& ring = hills->mesh()->data();
        const float radius = ring.positions.front().withY(0).length();
        Seen found;
        // The ring's own columns come first, three vertices each; then quads, told apart by how far they stand.
        for (size_t index = 3 * 121; index + 3 < ring.positions.size(); index += 4) {
            Vec3 middle;
            for (size_t corner = 0; corner < 4; ++corner) middle = middle + ring.positions[index + corner] * 0.25f;
            const float at = middle.withY(0).length() / radius;
            if (std::abs(at - 0.999f) < 0.0002f) found.windows.push_back(ring.colors[index]);
            if (std::abs(at - 0.9995f) < 0.0002f) ++found.walls;
            if (at > 0.9985f && dot(middle.withY(0).normalized(), ahead) > 0.9f) ++found.ahead;
        }
        return found;
    };
    EXPECT_TRUE(seen({0, 0, 0, 1}, 217).windows.empty());
    EXPECT_EQ(seen({0, 0, 0, 1}, 218).walls, 0u);
    // As bright as the town's lit glass is at full night, brighter than any paint.
    const Seen night = seen({3.2f, 2.8f, 2.2f, 1}, 219);
    EXPECT_GT(night.walls, 2u);
    EXPECT_GT(night.windows.size(), 20u);
    EXPECT_GT(night.ahead, 20u) << "the towers down the street";
    EXPECT_TRUE(std::ranges::all_of(night.windows, [](Color color) { return color.maxChannel() > 1; }));
    town->setVector(emission, before);
}

// The older favela's top row stands over the ridge, each house to its own height, so that its edge against the sky is
// no ruled line: some roofs rise over the ring's crest on either side of them, and not all by the same.
TEST_F(TownSceneTest, BreaksTheFavelasSkylineOnTheFarHills) {
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    const Vec3 eye{320, 13.5f, 1036};
    camera->transform()->setPose(eye, Quat::look(Vec3{500, 22, 1110} - eye));
    camera->depth = 100;
    camera->farPlane = 217;
    frame();
    const Ref<MeshRenderer> hills = m_town.map->transform()->find("Morros distantes")->object()->get<MeshRenderer>();
    ASSERT_TRUE(hills->enabled());
    const MeshData& ring = hills->mesh()->data();
    // The ring's columns come first, foot, shoulder and top of each; then the quads on its face.
    constexpr size_t kColumns = 121;
    const auto crestNear = [&](Vec3 point) {
        const Vec2 way = Vec2{point.x, point.z}.normalized();
        const auto topOf = [&](size_t column) { return ring.positions[3 * (column % (kColumns - 1)) + 2]; };
        float best = -2;
        size_t nearest = 0;
        for (size_t column = 0; column + 1 < kColumns; ++column) {
            const float facing = dot(way, Vec2{topOf(column).x, topOf(column).z}.normalized());
            if (facing > best) best = facing, nearest = column;
        }
        // The ring's edge runs straight between columns: the higher of those either side bounds it.
        return std::max({topOf(nearest + kColumns - 2).y, topOf(nearest).y, topOf(nearest + 1).y});
    };
    std::vector<float> over;
    for (size_t index = 3 * kColumns; index + 3 < ring.positions.size(); index += 4) {
        const Vec3 top = ring.positions[index + 2];
        const float rise = top.y - crestNear(top);
        if (rise > 0.5f) over.push_back(rise);
    }
    ASSERT_GT(over.size(), 10u);
    EXPECT_GT(std::ranges::max(over) - std::ranges::min(over), 1.f);
}

// The tank that the beach hill's houses share stands over their top rows, so that from the sand and the coast road
// its tank shows over the roofs: a look from there at the table it sits on meets nothing short of the tank.
TEST_F(TownSceneTest, TheBeachHillsTankShowsOverItsTopRowsFromTheBeach) {
    const auto tank = std::ranges::find(m_plan.roadside.props, PropKind::WaterTower, &Prop::kind);
    ASSERT_NE(tank, m_plan.roadside.props.end());
    const Vec3 at = tank->placement.position;
    // Its legs collide and nothing else of it does: the tallest of them, looked down on, is the table's height.
    float table = at.y;
    for (float x = -2.5f; x <= 2.5f; x += 0.25f) {
        for (float z = -2.5f; z <= 2.5f; z += 0.25f) {
            const auto top =
                Physics::raycast(at + Vec3{x, 40, z}, Vec3::down(), 60, Physics::kDefaultMask, Triggers::Ignore);
            if (top) table = std::max(table, top->point.y);
        }
    }
    ASSERT_GT(table, at.y + 2);
    const Vec3 foot = at.withY(table + 0.3f);
    for (const Vec3 eye : {Vec3{-300, 2, 830}, Vec3{-260, 3, 760}, Vec3{-330, 2.5f, 900}}) {
        const auto hit = Physics::raycastBetween(eye, foot, Physics::kDefaultMask, Triggers::Ignore);
        EXPECT_TRUE(!hit || distance(planar(hit->point), planar(at)) < 3)
            << "from " << describe(eye) << " the tank is hidden at " << describe(hit->point);
    }
}

} // namespace
} // namespace content::town
