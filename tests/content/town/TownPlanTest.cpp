/*
 * Checks the town's plan, and the model, map picture and navigation mesh that go with it, against
 * rules that the whole town must keep. All the tests but the one that keeps its workers busy read
 * townPlan(), walk its lanes, roads, lots, stairways or props, and measure mostly on the ground
 * plane, where a point's y is the world's z and not its height. Three helpers do the longer work:
 * a search over the lanes, a line of sight over the land, and a hash of a whole model. Tests that
 * only loop over a list mostly also demand a least size or count, since an empty list would pass
 * them.
 */
#include "content/town/TownPlan.h"

#include "content/town/TownModel.h"
#include "content/town/TownResources.h"
#include "content/town/buildings/Parts.h"
#include "engine/core/Jobs.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/Image.h"
#include "support/GameTest.h"

#include <atomic>
#include <bit>
#include <thread>

namespace content::town {
namespace {

using TownPlanTest = GameTest;

/// How many points can be reached from the first lane, going with the traffic or against it.
size_t countReached(const std::vector<Lane>& lanes, bool trafficOnly, bool backwards) {
    using Point = std::pair<size_t, size_t>;
    // Keyed by the point a step leaves from, so that equal_range gives every way out of a point at
    // once. A point is its lane's index, then its own index within that lane.
    std::multimap<Point, Point> steps;
    const auto addStep = [&](Point from, Point to) {
        // A step is dropped if either of its ends lies on a route-only lane, so such a lane can be
        // neither entered nor crossed while only traffic counts.
        if (!trafficOnly || !(lanes[from.first].routeOnly || lanes[to.first].routeOnly)) {
            steps.emplace(backwards ? to : from, backwards ? from : to);
        }
    };
    for (size_t lane = 0; lane < lanes.size(); ++lane) {
        for (size_t index = 0; index < lanes[lane].points.size(); ++index) {
            // A lane is one-way: its points are joined from each index to the next, never back. A
            // link adds a second way out of its point, to a point that may lie on another lane.
            if (index > 0) addStep({lane, index - 1}, {lane, index});
            if (const auto& link = lanes[lane].points[index].link) addStep({lane, index}, {link->lane, link->point});
        }
    }
    // The start counts as reached from the outset, so the result is at least 1 even if no step
    // leaves it.
    std::set<Point> reached{{0, 0}};
    for (std::vector<Point> open{{0, 0}}; !open.empty();) {
        const auto [first, last] = steps.equal_range(open.back());
        // The point has to go before its neighbours are pushed, or this would drop the last one
        // found instead. The range found above stays good, as it points into the steps and not
        // into this list.
        open.pop_back();
        for (auto step = first; step != last; ++step) {
            // Only a point that is new to the set is pushed, so each is opened once and the search
            // ends although the lanes run in loops.
            if (reached.insert(step->second).second) open.push_back(step->second);
        }
    }
    return reached.size();
}

// One start is enough to prove every pair. If all points can be reached from it, and it can be
// reached from all, then any point leads to any other by way of the start.
TEST_F(TownPlanTest, EveryLaneLeadsToEveryOtherWithOrWithoutTheDirtRoads) {
    const std::vector<Lane>& lanes = townPlan().lanes;
    for (const bool trafficOnly : {false, true}) {
        size_t points = 0;
        // The condition covers both terms before the question mark: a lane adds nothing only when
        // it is route-only and traffic alone counts. The first lane must therefore be open to
        // traffic, or the search would find its start and no more.
        for (const Lane& lane : lanes) points += trafficOnly && lane.routeOnly ? 0 : lane.points.size();
        EXPECT_EQ(countReached(lanes, trafficOnly, false), points);
        EXPECT_EQ(countReached(lanes, trafficOnly, true), points);
    }
}

TEST_F(TownPlanTest, ABikeToStealCanStandWithin160MetresOfEveryStreetAndPlaceInTown) {
    const TownPlan& plan = townPlan();
    // Stops here if there are no spots, as the checks of each spot at the end would then pass
    // without looking at anything.
    ASSERT_FALSE(plan.bikeSpots.empty());
    const auto nearestSpot = [&](Vec3 point) {
        float nearest = std::numeric_limits<float>::max();
        // A straight distance in all three dimensions, so height counts too, and not the way by
        // road.
        for (const Place& spot : plan.bikeSpots) nearest = std::min(nearest, distance(spot.placement.position, point));
        return nearest;
    };
    const auto inTown = [](Vec3 point) { return districtAt(planar(point)) != District::Countryside; };
    for (const Stretch& stretch : plan.roads.stretches) {
        if (stretch.kind == RoadKind::Country || stretch.kind == RoadKind::Dirt) continue;
        for (const RoadSection& section : stretch.sections) {
            // Judged section by section, because one stretch can run from the town out into the
            // countryside.
            if (!inTown(section.centre)) continue;
            EXPECT_LT(nearestSpot(section.centre), 160) << stretch.name << " at " << section.along << " m";
        }
    }
    for (const std::vector<Place>* places : {&plan.places, &plan.restaurants, &plan.addresses}) {
        for (const Place& place : *places) {
            if (!inTown(place.placement.position)) continue;
            EXPECT_LT(nearestSpot(place.placement.position), 160) << place.name;
        }
    }
    // Spots keep a bike's length apart and stand beside the kerb, heading with the traffic there.
    for (const Place& spot : plan.bikeSpots) {
        const RoadNetwork::Nearest road = plan.roads.nearest(planar(spot.placement.position));
        const float fromKerb = road.stretch->kind == RoadKind::Alley ? 0.5f : 0.65f;
        // The offset's sign only tells the side of the road. On a road 3 m from middle to kerb,
        // not an alley, a bike must stand 2.35 m from the middle, within 5 cm.
        EXPECT_NEAR(std::abs(road.offset), road.stretch->profile.halfWidth - fromKerb, 0.05f) << spot.name;
        // Multiplying by the offset turns the rule round with the side. At +2 the heading must
        // agree with the road's forward (dot above 0.99, about 8 degrees), at -2 it must oppose it
        // (dot below -0.99).
        EXPECT_GT(dot(directionOf(spot.placement.heading), road.section.forward) * road.offset,
                  0.99f * std::abs(road.offset))
            << spot.name;
    }
}

TEST_F(TownPlanTest, HasTwelveKilometresOfRoadThatIsSteepOnlyInTheFavela) {
    float length = 0;
    for (const Stretch& stretch : townPlan().roads.stretches) {
        length += stretch.length();
        for (size_t i = 1; i < stretch.sections.size(); ++i) {
            const Vec3 step = stretch.sections[i].centre - stretch.sections[i - 1].centre;
            const Vec2 where = planar(stretch.sections[i].centre);
            // Climb over level distance, with the limit of the district where the step ends. A
            // climb of 1 m in 5 m is 0.2, which passes in the favela and fails elsewhere. Two
            // sections at one spot would divide by zero and fail as well.
            EXPECT_LT(std::abs(step.y) / step.flat().length(), districtAt(where) == District::Favela ? 0.22f : 0.12f)
                << stretch.name << " at " << where.x << ", " << where.y;
        }
    }
    EXPECT_GT(length, 12000);
}

TEST_F(TownPlanTest, BuildsTheHillsideUpAndLeavesItsStairsRoadsAndPlacesClear) {
    const TownPlan& plan = townPlan();
    // Each point carries a label that serves only the failure message.
    std::vector<std::pair<Vec2, std::string>> keepClear;
    for (const Stairway& stairway : plan.stairways) {
        // Every path climbs to its top; those from a kerb climb the slope, where the spurs between paths may
        // run across it.
        const float rise = stairway.points.back().y - stairway.points.front().y;
        EXPECT_GE(rise, 0);
        // Only a path whose foot lies within 1.5 m of a road has to climb more than 3 m; the
        // others need only not descend.
        if (plan.terrain.sampleAt(planar(stairway.points.front())).fromRoad < 1.5f) {
            EXPECT_GT(rise, 3);
        }
        for (const Vec3 point : stairway.points) keepClear.emplace_back(planar(point), "a stair");
    }
    for (const auto* list : {&plan.places, &plan.restaurants, &plan.addresses, &plan.bikeSpots}) {
        for (const Place& place : *list) keepClear.emplace_back(planar(place.placement.position), place.name);
    }
    for (const Stretch& stretch : plan.roads.stretches) {
        for (const RoadSection& section : stretch.sections) keepClear.emplace_back(planar(section.centre), "a road");
    }
    EXPECT_GE(plan.stairways.size(), 8u);
    size_t upTheSlope = 0;
    for (const Lot& lot : plan.lots) {
        const Footprint area = lot.footprint();
        upTheSlope += lot.kind == LotKind::Shack && area.centre.y > 1240;
        // Only the two upper bounds are compared. A lot beyond either of them may be unreachable;
        // one short of both may not.
        const bool insideFence = area.centre.x < TownPlan::kFenceMax.x && area.centre.y < TownPlan::kFenceMax.y;
        EXPECT_TRUE(lot.reachable || !insideFence) << area.centre.x << ", " << area.centre.y;
        for (const auto& [point, what] : keepClear) {
            // The distance is that from the footprint's edge, and a point inside it gives no more
            // than zero, so anything above zero stands clear.
            EXPECT_GT(area.distanceTo(point), 0)
                << "a lot at " << area.centre.x << ", " << area.centre.y << " stands on " << what;
        }
    }
    EXPECT_GT(upTheSlope, 150u);
}

/// Whether the land between them leaves the line from `eye` to `target` clear.
bool inSight(const Terrain& terrain, Vec3 eye, Vec3 target) {
    constexpr float kStep = 2;
    const float length = distance(planar(eye), planar(target));
    // Samples start one step from the eye and end 4 m short of the target, so the ground that the
    // target stands on cannot hide it. Over 50 m they fall at 2, 4 and so on to 44 m; up to 6 m
    // there are none and the line counts as clear.
    for (float along = kStep; along < length - 4; along += kStep) {
        const Vec3 point = lerp(eye, target, along / length);
        // Only the land's height is compared, so other houses never block the view here.
        if (terrain.heightAt(planar(point)) > point.y) return false;
    }
    return true;
}

TEST_F(TownPlanTest, TheFavelaClimbsTheHillThatTheBeachLooksAt) {
    const TownPlan& plan = townPlan();
    // Standing on the sand of the northern beach, as the start screen's art does, within the view of "Baixo".
    for (const Vec2 spot : {Vec2{-300, 830}, Vec2{-330, 870}, Vec2{-290, 800}}) {
        SCOPED_TRACE(fmt::format("from {:.0f}, {:.0f}", spot.x, spot.y));
        // Holds the hand-picked spot to the strip near the sea; if the coast is reshaped, this
        // fails before the count below can mislead.
        ASSERT_LT(plan.terrain.sampleAt(spot).inland, 42);
        const Vec3 eye = plan.terrain.groundAt(spot) + Vec3{0, 1.7f, 0};
        size_t seen = 0;
        for (const Lot& lot : plan.lots) {
            // The top storey's windows.
            const Vec3 top = lot.front.position + Vec3{0, kStorey * static_cast<float>(lot.storeys) - 1, 0};
            // The cheap tests of kind and distance come first, so that the walk along the line of
            // sight is made only for shacks less than 250 m away. Each of the three spots has to
            // see more than 150 by itself.
            seen += lot.kind == LotKind::Shack && distance(planar(top), spot) < 250 && inSight(plan.terrain, eye, top);
        }
        EXPECT_GT(seen, 150u);
    }
}

TEST_F(TownPlanTest, StairsAndAlleysClimbBetweenTheBeachsHousesOnEveryFace) {
    const TownPlan& plan = townPlan();
    // The beach's hill is the only one west of the avenues; every one of its houses stands within 16 m of the middle
    // of a path up (or of the road below it), on the faces away from the sea as on the one above the coast road,
    // and in the shallow dip behind its northern rim, where houses once stood 55 m from any.
    const auto fromPath = [&](Vec2 at) {
        // Starting from the distance to the road makes a road count as a path, and gives an answer
        // even with no stairway near.
        float nearest = plan.terrain.sampleAt(at).fromRoad;
        for (const Stairway& stairway : plan.stairways) {
            for (size_t i = 1; i < stairway.points.size(); ++i) {
                const Vec2 from = planar(stairway.points[i - 1]), run = planar(stairway.points[i]) - from;
                // The share of the run at which the point lies nearest, held between its two ends.
                // For a run from 0, 0 to 10, 0 and a point at 13, 4 it is 1.3, held to 1, so the
                // distance is 5, to the run's end.
                const float along = std::clamp(dot(at - from, run) / dot(run, run), 0.f, 1.f);
                nearest = std::min(nearest, distance(at, from + run * along));
            }
        }
        return nearest;
    };
    size_t houses = 0;
    float farthest = 0;
    for (const Lot& lot : plan.lots) {
        const Vec2 at = lot.footprint().centre;
        if (lot.kind != LotKind::Shack || at.x > 0) continue;
        ++houses;
        const float nearest = fromPath(at);
        farthest = std::max(farthest, nearest);
        EXPECT_LE(nearest, 16) << "a house at " << at.x << ", " << at.y;
    }
    // Goes into the test's report even when it passes, so that drift towards the 16 m limit can be
    // seen.
    RecordProperty("farthest from a path", fmt::format("{:.1f}", farthest));
    // As densely built as before its paths were laid.
    EXPECT_GT(houses, 330u);
    // Nothing stands in the way at either end: the foot opens onto a kerb, a yard or the lawn, the top onto another
    // path or the ground beyond.
    for (const Stairway& stairway : plan.stairways) {
        const std::vector<Vec3>& points = stairway.points;
        // A point 1.5 m beyond the path's end, in line with its first run: a path from 0, 0 to 0,
        // 3 is tested at 0, -1.5. The top is carried on in the same way along its last run, so
        // each stairway needs at least two points.
        const Vec2 foot = planar(points[0]) - planar(points[1] - points[0]).normalized() * 1.5f;
        const Vec2 top = planar(points.back()) + planar(points.back() - points[points.size() - 2]).normalized() * 1.5f;
        for (const Lot& lot : plan.lots) {
            for (const Vec2 end : {foot, top}) {
                EXPECT_GT(lot.footprint().distanceTo(end), 0)
                    << "a lot against a stairway's end at " << end.x << ", " << end.y;
            }
        }
    }
}

TEST_F(TownPlanTest, TheBeachsHillSharesAWaterTankAtItsTop) {
    const TownPlan& plan = townPlan();
    const auto tank = std::ranges::find(plan.roadside.props, PropKind::WaterTower, &Prop::kind);
    // Must stop the test here, as the iterator is read just below.
    ASSERT_NE(tank, plan.roadside.props.end());
    const Vec2 at = planar(tank->placement.position);
    // Within a few metres of the crest's 20 m, clear of every house and path, and beside one of them.
    EXPECT_GT(tank->placement.position.y, 16);
    float nearestPath = std::numeric_limits<float>::max();
    for (const Stairway& stairway : plan.stairways) {
        for (const Vec3 point : stairway.points) nearestPath = std::min(nearestPath, distance(planar(point), at));
    }
    EXPECT_GT(nearestPath, 3);
    EXPECT_LT(nearestPath, 12);
    for (const Lot& lot : plan.lots) {
        EXPECT_GT(lot.footprint().distanceTo(at), 3)
            << "a lot at " << lot.front.position.x << ", " << lot.front.position.z;
    }
}

TEST_F(TownPlanTest, NoBillboardStandsInAHouse) {
    const TownPlan& plan = townPlan();
    for (const Prop& prop : plan.roadside.props) {
        if (prop.kind != PropKind::Billboard) continue;
        const Vec2 at = planar(prop.placement.position);
        for (const Lot& lot : plan.lots) {
            // Measured from the prop's position to the footprint's edge, so a billboard less than
            // 2 m outside a wall fails too.
            EXPECT_GT(lot.footprint().distanceTo(at), 2) << "a billboard at " << at.x << ", " << at.y;
        }
    }
}

TEST_F(TownPlanTest, RoadBlocksLieInTheOuterLaneOfALongStraight) {
    // One row for each place, in the order of roadBlockPlaces(): metres from the place to the kerb
    // on its right, and how far the road stays straight ahead of it.
    const struct {
        float toKerb;
        float straightAhead;
    } expected[] = {{5.5f, 150}, {5.7f, 70}, {5.6f, 80}, {2.9f, 58}, {2.4f, 50}, {3.1f, 90}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Placement& place = roadBlockPlaces()[i];
        const RoadNetwork::Nearest road = townPlan().roads.nearest(planar(place.position));
        const RoadProfile& profile = road.stretch->profile;
        // The offset is signed by the road's own forward, so a place that heads the other way has
        // it turned round: -4 with a dot of -1 becomes 4. A positive result is to the right of
        // whoever drives that way.
        const float toTheRight = road.offset * dot(road.section.forward, directionOf(place.heading));
        // Lanes are counted from 0 at the middle, so the last index is the outer lane.
        EXPECT_NEAR(toTheRight, profile.laneOffset(profile.lanesEachWay - 1), 0.05f);
        EXPECT_NEAR(profile.halfWidth - toTheRight, expected[i].toKerb, 0.11f);
        EXPECT_NEAR(road.section.centre.y, place.position.y, 0.15f);
        for (const float along : {-125.f, expected[i].straightAhead}) {
            const Vec2 end = planar(place.toWorld({0, 0, along}));
            // Where the road is still straight, a point straight behind or ahead keeps the same
            // distance from a centre line; a bend would change it. Any road will do, since another
            // may carry the line on by then.
            EXPECT_TRUE(std::ranges::any_of(drawRoads(), [&](const Road& any) {
                return std::abs(any.centreLine.nearest(end).distance - toTheRight) < 0.2f;
            })) << along;
        }
    }
}

TEST_F(TownPlanTest, NoBuildingFloatsOrStandsInAnother) {
    const TownPlan& plan = townPlan();
    for (const Lot& lot : plan.lots) {
        const Footprint area = lot.footprint();
        SCOPED_TRACE(fmt::format("lot at {:.0f}, {:.0f}", area.centre.x, area.centre.y));
        for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            const Vec2 point = area.toWorld(corner.x * area.width / 2, corner.y * area.depth / 2);
            // Ground lower than this beneath any corner would show a gap under the building. All
            // four corners are tried, since the front's height alone says nothing of the slope
            // behind it.
            EXPECT_LT(lot.front.position.y - plan.terrain.heightAt(point), kFooting);
        }
        const auto coversIt = [&](const Plot& other) { return other.footprint().distanceTo(area.centre) <= 0; };
        // The lot covers its own centre, so exactly one is right; a second would be another lot or
        // a site standing on the same ground.
        EXPECT_EQ(std::ranges::count_if(plan.lots, coversIt) + std::ranges::count_if(plan.sites, coversIt), 1);
    }
}

/// Every byte of every mesh of the town that the chip is sent, the packed ones read back, with their counts.
uint64_t fingerprintOf(const TownModel& model) {
    uint64_t hash = 0;
    size_t bytes = 0;
    const auto add = [&](const Asset<Mesh>& mesh) {
        if (!mesh) return;
        const std::vector<std::byte> contents = mesh->bytesForTests();
        EXPECT_FALSE(contents.empty()) << mesh->name();
        // Multiplying before each byte is added makes order count: with a multiplier m, the bytes
        // 1, 2 give m + 2 and 2, 1 give 2m + 1. The unsigned sum wraps round, which is well
        // defined.
        for (const std::byte byte : contents) hash = hash * 1099511628211u + static_cast<uint8_t>(byte);
        bytes += contents.size();
    };
    for (const TownModel::Piece& piece : model.pieces) {
        for (const Asset<Mesh>& mesh : {piece.shell, piece.distant}) add(mesh);
        for (const TownModel::Detail& detail : piece.details) add(detail.mesh);
    }
    add(model.sea);
    add(model.surf);
    // A town of no meshes would be the same twice.
    EXPECT_GT(bytes, size_t(50) << 20);
    // The colliders too, in the order the world is given them.
    size_t corners = 0;
    for (const TownModel::Ground& ground : model.grounds) {
        for (const char letter : ground.group + '/' + ground.name) hash = hash * 1099511628211u + uint8_t(letter);
        EXPECT_TRUE(ground.mesh) << ground.name;
        // A missing mesh has already failed the line above; the empty list keeps the loop from
        // reading through it.
        for (const float corner : ground.mesh ? ground.mesh->cornersForTests() : std::vector<float>{}) {
            // Hashes the float's exact bits, so a difference in the last place shows, and so does
            // 0 against -0.
            hash = hash * 1099511628211u + std::bit_cast<uint32_t>(corner);
            ++corners;
        }
    }
    EXPECT_GT(corners, size_t(1) << 20);
    for (const ShopWindow& window : model.shopWindows) {
        for (const float value : {window.centre.x, window.centre.y, window.centre.z})
            hash = hash * 1099511628211u + std::bit_cast<uint32_t>(value);
    }
    return hash;
}

TEST_F(TownPlanTest, IsTheSameHoweverTheWorkIsShared) {
    // The game's town is worked out across the cores, its colliders begun as the plan lays what they need; this one
    // by a single core, square after square, from a plan already worked out.
    std::optional<uint64_t> alone;
    // Only the hash leaves this block; the plan and the model built from it are gone before the
    // next town is made. If the block never ran, the empty optional would equal no fingerprint.
    Jobs::serially([&] {
        const TownPlan again;
        alone = fingerprintOf(TownModel(again));
    });
    // Declared before the model so that it is destroyed after it; the callback hands out a
    // reference into this optional.
    std::optional<TownPlan> plan;
    const std::unique_ptr<TownModel> shared =
        TownModel::alongItsPlan([&](const PlanProgress& progress) -> const TownPlan& { return plan.emplace(progress); },
                                TownMaterials::paint());
    EXPECT_EQ(fingerprintOf(*shared), alone);
    EXPECT_EQ(fingerprintOf(TownModel(townPlan())), alone);
}

TEST_F(TownPlanTest, IsModelledAlongItsPlanWithNoWorkerLeftIdle) {
    // As in the game, where the model is one part of a burst: every other thread holds a part that waits for it, so
    // none is left to take the colliders begun as the plan laid them.
    std::atomic<bool> modelled = false;
    std::optional<TownPlan> plan;
    std::unique_ptr<TownModel> model;
    // Part 0 builds the model while the other parts hold their threads until it is done. If the
    // build waited for another worker to take its jobs, this test would hang rather than fail, so
    // the building thread must be able to finish them itself.
    Jobs::parallelFor(64, [&](int part) {
        if (part > 0) {
            while (!modelled) std::this_thread::yield();
            return;
        }
        model = TownModel::alongItsPlan(
            [&](const PlanProgress& progress) -> const TownPlan& { return plan.emplace(progress); }, TownMaterials{});
        // Set only once the model is stored, as it releases every waiting part and lets the loop
        // return.
        modelled = true;
    });
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->grounds.empty());
}

TEST_F(TownPlanTest, TheNearestRoadIsTheOneAWalkOfEverySectionFinds) {
    const RoadNetwork& roads = townPlan().roads;
    const auto walked = [&](Vec2 point) {
        RoadNetwork::Nearest best;
        float gap = std::numeric_limits<float>::max();
        for (const Stretch& stretch : roads.stretches) {
            for (const RoadSection& section : stretch.sections) {
                // Strictly nearer, so the first of two equally near sections wins. The network's
                // own search has to settle ties the same way, which the ends at junctions put to
                // the test.
                if (const float to = distance(planar(section.centre), point); to < gap) {
                    gap = to;
                    best = {&stretch, section};
                }
            }
        }
        return best;
    };
    // Points all over the map and beyond, and the stretches' own ends, as near to the next stretch's at a junction.
    std::vector<Vec2> asked;
    // A fixed seed, so a failing point comes up again on the next run.
    Rng random(8);
    for (int i = 0; i < 3000; ++i) asked.push_back({random.range(-1000.f, 1100.f), random.range(-400.f, 1600.f)});
    for (const Stretch& stretch : roads.stretches) asked.push_back(planar(stretch.sections.back().centre));
    for (const Vec2 point : asked) {
        const RoadNetwork::Nearest found = roads.nearest(point);
        const RoadNetwork::Nearest expected = walked(point);
        ASSERT_EQ(found.stretch, expected.stretch) << point.x << ", " << point.y;
        const RoadSection& from = expected.section;
        // The network answers with a place between sections, so the walked one is moved on by how
        // far the point lies along its forward: from a section at 40 m, a point 1.5 m further on
        // is compared with the place at 41.5 m.
        EXPECT_EQ(found.section.along,
                  expected.stretch->sectionAt(from.along + dot(from.forward, point - planar(from.centre))).along)
            << point.x << ", " << point.y;
    }
}

TEST_F(TownPlanTest, WhatHidesWhatIsBehindItStandsWithinItsBuilding) {
    // A box that reached past the walls that are drawn would hide what can be seen beside them.
    const TownModel model(townPlan());
    int shacks = 0;
    for (const TownModel::Piece& piece : model.pieces) {
        for (const Obstacle& obstacle : piece.obstacles) {
            for (const Obstacle::Box& opaque : obstacle.opaque) {
                // One single box has to hold the whole opaque one; being covered by several
                // together does not count.
                const bool within = std::ranges::any_of(obstacle.boxes, [&](const Obstacle::Box& box) {
                    const Vec3 offset = box.pose.inverseTransformPoint(opaque.pose.position);
                    // The size is turned into the outer box's frame, where a quarter turn can swap
                    // its axes and make them negative, hence the absolute values. A size of 4, 3,
                    // 2 turned a quarter about the vertical reaches 2, 3, 4, halved to 1, 1.5, 2.
                    const Vec3 reach = absEach(box.pose.inverse().rotation * opaque.pose.rotation * opaque.size) / 2;
                    return std::ranges::all_of(std::array{0, 1, 2}, [&](int axis) {
                        return std::abs(offset[axis]) + reach[axis] <= box.size[axis] / 2 + 0.01f;
                    });
                });
                EXPECT_TRUE(within) << obstacle.name << " at " << opaque.pose.position.x << ", "
                                    << opaque.pose.position.z;
            }
            shacks += piece.hillside && !obstacle.opaque.empty() ? 1 : 0;
        }
    }
    // With no opaque boxes the checks above would have nothing to refuse.
    EXPECT_GT(shacks, 100);
}

TEST_F(TownPlanTest, MapPictureHasItsRoadsAndItsSeaWhereItsBoundsSay) {
    const Image picture = paintMapPicture(townPlan(), 1024);
    const auto colorAt = [&](Vec2 point) {
        // Maps the bounds to 0 to 1 on each axis, so a point halfway between them reads the
        // picture's middle. If the picture were painted to other bounds, the roads would miss
        // their colour below.
        const Vec2 uv = (point - TownPlan::kMapMin) / (TownPlan::kMapMax - TownPlan::kMapMin);
        return picture.sample(uv.x, uv.y);
    };
    for (const Stretch& stretch : townPlan().roads.stretches) {
        EXPECT_GT(colorAt(planar(stretch.sectionAt(stretch.length() / 2).centre)).r, 0.78f) << stretch.name;
    }
    EXPECT_GT(colorAt({-400, 300}).b, colorAt({-400, 300}).g);
}

TEST_F(TownPlanTest, NavigationJoinsEveryJunctionByRoad) {
    const TownPlan& plan = townPlan();
    // The mesh has to be added before any of the queries below can find a way.
    ASSERT_NE(Navigation::add(Resources::load<NavMesh>(kNavMeshPath)), 0);
    // A mask with one bit for each area; with this one alone, a way that needs to leave the road
    // does not count.
    constexpr AreaMask kRoads = 1u << kRoadArea;
    NavPath path;
    for (const Stretch& stretch : plan.roads.stretches) {
        Navigation::findPath(stretch.sections.front().centre, stretch.sections.back().centre, path, kRoads);
        EXPECT_EQ(path.status, NavPath::Status::Complete) << stretch.name;
    }
    for (const Junction& junction : plan.roads.junctions) {
        for (const JunctionArm& arm : junction.arms) {
            // Nothing may cut off the straight line over road from a junction's centre to the
            // mouth of each arm, which ties the arms together there.
            EXPECT_FALSE(Navigation::raycast(junction.centre, arm.mouth.centre, kRoads));
        }
    }
    EXPECT_EQ(Navigation::nearestPoint({-210, -3, 300}, 3).value().area, 1u << kOffRoadArea);
}

} // namespace
} // namespace content::town
