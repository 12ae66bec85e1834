/*
 * Checks where the town's plan puts its parked cars, clutter, bus stops and painted bus bays. Each
 * test reads the plan, turns what stands there into footprints on the ground, and measures their
 * gaps to lanes, doors, junctions and each other. Lanes are compared as rows of points from
 * lanePoints, and the side of a street is told by the sign of the offset from its centre line.
 * Many tests also demand a least number of things, since a rule about gaps would pass in an empty
 * town.
 */
#include "content/cars/CarDimensions.h"
#include "content/town/TownPlan.h"
#include "content/town/model/RoadModel.h"
#include "support/GameTest.h"

#include <map>

namespace content::town {
namespace {

using StreetLifeTest = GameTest;

// The placement's origin need not be the car's middle, so the centre is moved halfway between its
// ends. With a front at 2 and a rear at -2.4 the centre lies 0.2 behind the origin and the depth
// is 4.4.
Footprint footprintOf(const KerbsideCar& car) {
    const CarDimensions& size = carDimensions(car.model);
    const Placement& at = car.placement;
    return {planar(at.toWorld({0, 0, (size.frontZ + size.rearZ) / 2})), directionOf(at.heading), 2 * size.halfWidth,
            size.frontZ - size.rearZ};
}

/// Points every half metre along every lane, through the junctions too.
std::vector<Vec2> lanePoints(const TownPlan& plan) {
    std::vector<Vec2> points;
    for (const Lane& lane : plan.lanes) {
        for (size_t i = 1; i < lane.points.size(); ++i) {
            const Vec2 from = planar(lane.points[i - 1].position), to = planar(lane.points[i].position);
            // A segment of 3.2 m is cut into 6 steps of about 0.53 m. At least one step is kept,
            // so a very short segment still gives its first point and nothing is divided by zero.
            // A segment's end is left to the next one to add, so a lane's last point is not in the
            // list.
            const int steps = std::max(1, static_cast<int>(distance(from, to) / 0.5f));
            for (int step = 0; step < steps; ++step) points.push_back(lerp(from, to, float(step) / float(steps)));
        }
    }
    return points;
}

TEST_F(StreetLifeTest, KerbsideCarsKeepOffTheLanesJunctionsAndWhereTheGameStops) {
    const TownPlan& plan = townPlan();
    const std::vector<KerbsideCar>& cars = plan.streetLife.cars;
    ASSERT_GE(cars.size(), 100u) << "the streets should be lined with cars";
    const std::vector<Vec2> lanes = lanePoints(plan);
    // One kind of place to keep clear: its name for the message, its points, and the least gap in
    // metres from a car's footprint to any of them.
    struct Keep {
        const char* what;
        std::vector<Vec2> points;
        float reach;
    };
    std::vector<Keep> keeps{{"a job's stop or a marker", {}, 3}, {"a bike to steal", {}, 4}, {"a junction", {}, 10}};
    for (const std::vector<Place>* list : {&plan.places, &plan.restaurants, &plan.addresses})
        for (const Place& place : *list) keeps[0].points.push_back(planar(place.placement.position));
    for (const Place& spot : plan.bikeSpots) keeps[1].points.push_back(planar(spot.placement.position));
    for (const Junction& junction : plan.roads.junctions) keeps[2].points.push_back(planar(junction.centre));

    for (const KerbsideCar& car : cars) {
        const Footprint area = footprintOf(car);
        SCOPED_TRACE(fmt::format("{} at ({:.1f}, {:.1f})", car.model, area.centre.x, area.centre.y));
        float nearestLane = math::kMaxFloat;
        // Points over 12 m from the car's middle are passed over to save work. A car with no lane
        // point that near keeps the huge starting value and passes.
        for (const Vec2 point : lanes)
            if (distance(point, area.centre) < 12) nearestLane = std::min(nearestLane, area.distanceTo(point));
        // A lane's middle keeps half the lane's width clear.
        EXPECT_GE(nearestLane, kLaneWidth / 2 - 0.05f);
        for (const Keep& keep : keeps) {
            for (const Vec2 point : keep.points) {
                EXPECT_GE(area.distanceTo(point), keep.reach) << keep.what;
            }
        }
        EXPECT_LT(std::abs(car.roll), 5.f);
        EXPECT_LT(std::abs(car.pitch), 12.f);
    }
}

TEST_F(StreetLifeTest, NoCarIsParkedAlongTheKerbAheadOfHisBikeAtTheHouse) {
    // W held from there, and Shift for a wheelie, rode into one 17 m ahead.
    const Vec2 bike = planar(kHomeBike), ahead = directionOf(kHomeBikeHeading);
    for (const KerbsideCar& car : townPlan().streetLife.cars) {
        const Footprint area = footprintOf(car);
        // Walks the line ahead of the bike metre by metre, from the bike itself, and measures from
        // each point to the car's box, so a car beside the line counts as well as one on it.
        for (float metres = 0; metres <= kHomeBikeRunway; metres += 1)
            ASSERT_GE(area.distanceTo(bike + ahead * metres), 1.2f)
                << car.model << " at (" << area.centre.x << ", " << area.centre.y << ") " << metres << " m ahead";
    }
}

TEST_F(StreetLifeTest, ABlockSideHoldsAtMostFourCarsAndTheRowsAreVaried) {
    const TownPlan& plan = townPlan();
    // A side is a stretch of road and whether the offset from its centre line is positive, so the
    // two kerbs of one street are counted apart.
    std::map<std::pair<const Stretch*, bool>, int> perSide;
    std::map<std::string_view, int> models;
    for (const KerbsideCar& car : plan.streetLife.cars) {
        const RoadNetwork::Nearest road = plan.roads.nearest(planar(car.placement.position));
        ++perSide[{road.stretch, road.offset > 0}];
        ++models[car.model];
    }
    for (const auto& [side, count] : perSide) EXPECT_LE(count, 4) << side.first->name;
    EXPECT_GE(models.size(), 5u);
    // No two cars of a row stand closer than a metre, bumper to bumper.
    for (size_t i = 0; i < plan.streetLife.cars.size(); ++i) {
        for (size_t j = i + 1; j < plan.streetLife.cars.size(); ++j) {
            const Footprint a = footprintOf(plan.streetLife.cars[i]), b = footprintOf(plan.streetLife.cars[j]);
            // Cars whose centres are over 12 m apart can't be neighbours in a row, so the pair is
            // skipped.
            if (distance(a.centre, b.centre) > 12) continue;
            for (const float end : {-0.5f, 0.5f}) {
                // Takes the middle of each of b's two ends and measures it to a's box. In a row
                // one of those ends faces a, so testing b against a is enough and the pair need
                // not be tried the other way.
                EXPECT_GT(a.distanceTo(b.toWorld(0, end * b.depth)), 0.6f) << plan.streetLife.cars[i].model;
            }
        }
    }
}

TEST_F(StreetLifeTest, ClutterLeavesDoorsAndTheJobsPathsClear) {
    const TownPlan& plan = townPlan();
    const std::vector<Clutter>& clutter = plan.streetLife.clutter;
    std::map<ClutterKind, int> kinds;
    for (const Clutter& thing : clutter) ++kinds[thing.kind];
    // The map has an entry only for a kind that was seen, so its size counts kinds. It must be
    // read before the next line, where the square brackets would add a missing kind.
    EXPECT_EQ(kinds.size(), 10u) << "every kind stands somewhere";
    EXPECT_GE(kinds[ClutterKind::WheelieBin], 60);
    const auto inTheFavela = [](const Clutter& thing) {
        return thing.kind == ClutterKind::Motorbike && districtAt(planar(thing.placement.position)) == District::Favela;
    };
    EXPECT_GE(std::ranges::count_if(clutter, inTheFavela), 10) << "the favela's streets have their motorbikes";
    const std::vector<Vec2> lanes = lanePoints(plan);
    for (const Clutter& thing : clutter) {
        const Vec2 at = planar(thing.placement.position);
        const Vec2 half = halfSizeOf(thing.kind);
        const Footprint area{at, directionOf(thing.placement.heading), 2 * half.x, 2 * half.y};
        SCOPED_TRACE(fmt::format("kind {} at ({:.1f}, {:.1f})", int(thing.kind), at.x, at.y));
        for (const std::vector<Place>* doors : {&plan.restaurants, &plan.addresses}) {
            // The doorstep and the way from it to the kerb, where the jobs walk.
            for (const Place& door : *doors) {
                // Local minus z leads from the door out to the street. The points run from the
                // doorstep to 3.5 m out, half a metre apart.
                for (float out = 0; out < 4; out += 0.5f) {
                    EXPECT_GT(area.distanceTo(planar(door.placement.toWorld({0, 0, -out}))), 0.8f);
                }
            }
        }
        for (const Vec2 point : lanes)
            if (distance(point, at) < 5) {
                EXPECT_GE(area.distanceTo(point), kLaneWidth / 2);
            }
    }
}

TEST_F(StreetLifeTest, EveryRowOfShopFrontsHasSomethingOnItsPavement) {
    const TownPlan& plan = townPlan();
    // Each side of a street by the lots that front it, and what stands before those fronts.
    std::map<std::pair<const Stretch*, bool>, std::pair<int, int>> sides;
    const auto sideOf = [&](Vec2 point) {
        const RoadNetwork::Nearest road = plan.roads.nearest(point);
        return std::pair{road.stretch, road.offset > 0};
    };
    for (const Lot& lot : plan.lots) {
        if ((lot.kind == LotKind::Shop || lot.kind == LotKind::Tower) && lot.onRoad) {
            ++sides[sideOf(planar(lot.front.position))].first;
        }
    }
    for (const Clutter& thing : plan.streetLife.clutter) {
        // Looked up with find, so clutter on a side without shop fronts adds no entry.
        const auto side = sides.find(sideOf(planar(thing.placement.position)));
        if (side != sides.end()) ++side->second.second;
    }
    for (const auto& [side, count] : sides) {
        const auto& [fronts, things] = count;
        // Short rows and narrow pavements are let off: a side with three fronts, or a pavement of
        // 1.5 m, may be bare.
        if (fronts >= 4 && side.first->profile.pavementWidth > 1.5f) {
            EXPECT_GT(things, 0) << side.first->name << " from x " << side.first->sectionAt(0).centre.x << " has "
                                 << fronts << " shop fronts over a bare pavement";
        }
    }
}

TEST_F(StreetLifeTest, ShedYardsAreStackedClearOfTheirShuttersAndDoors) {
    const TownPlan& plan = townPlan();
    int sheds = 0, stacked = 0;
    for (const Lot& lot : plan.lots) {
        if (lot.kind != LotKind::Shed) continue;
        ++sheds;
        // Local z runs into the lot, so the yard is the strip just behind its front line, as wide
        // as the lot; its centre lies half the yard's depth in.
        const Footprint yard{planar(lot.front.toWorld({0, 0, kShedYardDepth / 2})), directionOf(lot.front.heading),
                             lot.width, kShedYardDepth};
        const auto apron = [&](float x, float width) {
            return Footprint{planar(lot.front.toWorld({x, 0, kShedYardDepth / 2})), directionOf(lot.front.heading),
                             width, kShedYardDepth};
        };
        // The ways to the shutter and to the door, each as wide as its opening and running the
        // yard's whole depth.
        const Footprint ways[] = {apron(kShedShutterX, kShedShutterWidth), apron(shedDoorX(lot), kShedDoorWidth)};
        bool pallets = false;
        for (const Clutter& thing : plan.streetLife.clutter) {
            const Vec2 at = planar(thing.placement.position);
            // A thing belongs to the yard its centre stands in, where the distance is 0; one that
            // straddles the edge is still held to the rules below.
            if (yard.distanceTo(at) > 0) continue;
            pallets |= thing.kind == ClutterKind::Pallets;
            const Vec2 half = halfSizeOf(thing.kind);
            const Footprint area{at, directionOf(thing.placement.heading), 2 * half.x, 2 * half.y};
            SCOPED_TRACE(fmt::format("kind {} at ({:.1f}, {:.1f})", int(thing.kind), at.x, at.y));
            // Tries a grid of 25 points over the thing, corners and edges included. Quarters are
            // exact in floating point, so the loop does reach 0.5.
            for (float u = -0.5f; u <= 0.5f; u += 0.25f) {
                for (float v = -0.5f; v <= 0.5f; v += 0.25f) {
                    const Vec2 point = area.toWorld(u * area.width, v * area.depth);
                    // The yard is grown by 5 cm so that a thing set flush with its edge passes.
                    EXPECT_EQ(yard.grown(0.05f).distanceTo(point), 0) << "out of the yard";
                    for (const Footprint& way : ways) EXPECT_GT(way.distanceTo(point), 0.2f) << "before a door";
                }
            }
        }
        stacked += pallets;
    }
    ASSERT_GE(sheds, 4);
    // At least half, without rounding: of 5 sheds 3 must be stacked, since 2 * 2 is less than 5.
    EXPECT_GE(stacked * 2, sheds) << "most sheds keep pallets in their yards";
}

// A house's odds and ends were all against its back wall, behind the house, where no street sees them: most now
// stand in the front garden, clear of its plant, the drive and the gate, or down the side past the carport.
TEST_F(StreetLifeTest, HousesKeepMostOfTheirYardThingsWhereTheStreetSeesThem) {
    const TownPlan& plan = townPlan();
    // A house lot with its own axes: x runs across from the middle of the front, y from the front
    // line towards the back.
    struct Frame {
        const Lot* lot;
        Vec2 origin, right, ahead;
        Vec2 local(Vec2 world) const { return {dot(world - origin, right), dot(world - origin, ahead)}; }
        /// How far inside the lot a point lies, negative outside.
        float inside(Vec2 world) const {
            const Vec2 at = local(world);
            // The least of the gaps to the sides, the front and the back. In a lot 10 m wide and
            // 20 m deep the point (3, 4) has gaps of 2, 4 and 16, so it lies 2 m inside.
            return std::min({lot->width / 2 - std::abs(at.x), at.y, lot->depth - at.y});
        }
    };
    std::vector<Frame> houses;
    for (const Lot& lot : plan.lots) {
        if (lot.kind != LotKind::House) continue;
        const Vec2 origin = planar(lot.front.position);
        // The axes are the lot's own unit steps carried into the world, less the origin, so they
        // turn with its heading.
        houses.push_back({&lot, origin, planar(lot.front.toWorld({1, 0, 0})) - origin,
                          planar(lot.front.toWorld({0, 0, 1})) - origin});
    }
    int things = 0, seen = 0;
    for (const Clutter& thing : plan.streetLife.clutter) {
        const Vec2 centre = planar(thing.placement.position);
        const auto home =
            std::ranges::max_element(houses, {}, [&](const Frame& house) { return house.inside(centre); });
        // The best house may still not hold the thing: when it lies outside them all, the greatest
        // value is negative. Things within 0.3 m of a lot's edge are left out too.
        if (home == houses.end() || home->inside(centre) < 0.3f) continue;
        const Lot& lot = *home->lot;
        const float half = lot.width / 2;
        const Vec2 local = home->local(centre);
        ++things;
        const Vec2 size = halfSizeOf(thing.kind);
        const Footprint area{centre, directionOf(thing.placement.heading), 2 * size.x, 2 * size.y};
        SCOPED_TRACE(fmt::format("kind {} at ({:.1f}, {:.1f}) in the lot", int(thing.kind), local.x, local.y));
        const bool front = local.y < kHouseSetback;
        // The side strip exists only on lots wide enough for a carport. It is as wide as the
        // carport, begins behind it and stops 1.3 m short of the lot's back.
        const bool side = lot.width > kCarportFrom && local.x > half - kCarportWidth && local.y > kCarportDepth &&
                          local.y < lot.depth - 1.3f;
        // A thing in neither place still counts in the total but not as seen, and its position is
        // not checked further.
        seen += front || side;
        for (float u = -0.5f; u <= 0.5f; u += 0.25f) {
            for (float v = -0.5f; v <= 0.5f; v += 0.25f) {
                const Vec2 in = home->local(area.toWorld(u * area.width, v * area.depth));
                if (front) {
                    EXPECT_GT(in.y, 0.35f) << "in the railing";
                    EXPECT_LT(in.y, kHouseSetback) << "in the house";
                    // The gate and drive take the right-hand end of the front, so things must stay
                    // to the left of them with 0.4 m to spare.
                    EXPECT_LT(in.x, half - kHouseGateWidth - 0.4f) << "in the gate or the drive";
                    // The plant stands 1.7 m in from the left side and from the front; a circle of
                    // 0.9 m round it is kept free.
                    EXPECT_GT(distance(in, Vec2{-half + 1.7f, 1.7f}), 0.9f) << "in the garden's plant";
                } else if (side) {
                    EXPECT_GT(in.x, half - kCarportWidth) << "in the house's side";
                    EXPECT_LT(in.x, half) << "over the neighbour's";
                }
            }
        }
    }
    ASSERT_GE(things, 60);
    EXPECT_GE(seen * 2, things) << seen << " of " << things << " seen from the street";
}

// The favela's streets, Rua do Morro the longest, are lined with its own houses and small shops; at most of their
// doors something stands on the narrow pavement, as it does in a lived-in favela.
TEST_F(StreetLifeTest, MostDoorsOnTheFavelasStreetsHaveSomethingBeforeThem) {
    const TownPlan& plan = townPlan();
    int fronts = 0, furnished = 0, chairs = 0;
    for (const Lot& lot : plan.lots) {
        if (!lot.onRoad || (lot.kind != LotKind::Shack && lot.kind != LotKind::Shop)) continue;
        const Vec2 origin = planar(lot.front.position);
        if (districtAt(origin) != District::Favela) continue;
        const RoadNetwork::Nearest road = plan.roads.nearest(origin);
        // Doors on a pavement under 1.2 m, or in a lot narrower than 3.2 m, are not counted, as
        // there is little room before them.
        if (!road.stretch || road.stretch->profile.pavementWidth < 1.2f || lot.width < 3.2f) continue;
        const Vec2 right = planar(lot.front.toWorld({1, 0, 0})) - origin;
        const Vec2 ahead = planar(lot.front.toWorld({0, 0, 1})) - origin;
        ++fronts;
        bool something = false;
        for (const Clutter& thing : plan.streetLife.clutter) {
            const Vec2 at = planar(thing.placement.position) - origin;
            const float x = dot(at, right), z = dot(at, ahead);
            // Before the door means within the lot's width, from 0.6 m inside the front line to
            // 0.3 m past the pavement. On a pavement of 1.5 m, z must lie between -1.8 and 0.6.
            something |= std::abs(x) < lot.width / 2 && z < 0.6f && z > -road.stretch->profile.pavementWidth - 0.3f;
        }
        furnished += something;
    }
    // Counts chairs over the whole town, not just in the favela.
    for (const Clutter& thing : plan.streetLife.clutter) chairs += thing.kind == ClutterKind::Chairs;
    ASSERT_GE(fronts, 150);
    EXPECT_GE(furnished * 2, fronts) << furnished << " of " << fronts << " doors";
    EXPECT_GE(chairs, 40);
}

// A car turned round in a street of narrow pavements, as a respawned pickup and trailer are in the favela, rides
// up over them: a motorbike parked solid there held the story's pickup fast against the kerb.
TEST_F(StreetLifeTest, NothingSolidStandsOnANarrowPavement) {
    const TownPlan& plan = townPlan();
    int narrow = 0;
    for (const Clutter& thing : plan.streetLife.clutter) {
        const Vec2 at = planar(thing.placement.position);
        const RoadNetwork::Nearest road = plan.roads.nearest(at);
        if (!road.stretch) continue;
        const RoadProfile& profile = road.stretch->profile;
        const bool onThePavement = std::abs(road.offset) < profile.outerWidth() + 0.2f;
        if (!onThePavement || profile.pavementWidth > kNarrowPavement) continue;
        ++narrow;
        // Both must hold for a thing to block the way: its own flag says solid and its kind
        // collides. Either one being false lets it stand here.
        EXPECT_FALSE(thing.solid && collides(thing.kind))
            << "kind " << int(thing.kind) << " at (" << at.x << ", " << at.y << ") on " << road.stretch->name;
    }
    EXPECT_GE(narrow, 50) << "the favela's pavements hold their things";
}

TEST_F(StreetLifeTest, BusStopsServeTheBusStreetsClearOfLanesJunctionsDoorsAndBikes) {
    const TownPlan& plan = townPlan();
    // A copy, because the roadside's own stops are added further down for the check on bays alone.
    // The checks in the first loop must run before that, on the street life's stops only.
    std::vector<Prop> stops = plan.streetLife.busStops;
    ASSERT_GE(stops.size(), 12u) << "the bus streets should have their stops every few hundred metres";
    const std::vector<Vec2> lanes = lanePoints(plan);
    for (const Prop& stop : stops) {
        const Placement& at = stop.placement;
        const Vec2 centre = planar(at.position);
        SCOPED_TRACE(fmt::format("stop at ({:.1f}, {:.1f})", centre.x, centre.y));
        const RoadNetwork::Nearest road = plan.roads.nearest(centre);
        // On the pavement, facing the road.
        EXPECT_NEAR(std::abs(road.offset), road.stretch->profile.halfWidth + kBusStopKerb, 0.05f);
        EXPECT_GT(dot(directionOf(at.heading), planar(road.section.centre) - centre), 0);
        // Turned by 90 degrees, so the footprint's depth of 4.8 m runs along the kerb and its
        // width of 2.2 m across the pavement. Its centre is set 0.1 m back from the stop, away
        // from the road.
        const Footprint shelter{planar(at.toWorld({0, 0, -0.1f})), directionOf(at.heading + 90), 2.2f, 4.8f};
        for (const Vec2 point : lanes) {
            if (distance(point, centre) < 15) {
                EXPECT_GT(shelter.distanceTo(point), kLaneWidth / 2 + 1);
            }
        }
        for (const Junction& junction : plan.roads.junctions) EXPECT_GT(distance(planar(junction.centre), centre), 14);
        for (const Place& spot : plan.bikeSpots) EXPECT_GT(shelter.distanceTo(planar(spot.placement.position)), 5);
        for (const std::vector<Place>* list : {&plan.places, &plan.restaurants, &plan.addresses}) {
            for (const Place& place : *list) {
                // The door, and the way a job walks to it from the kerb.
                for (float out = 0; out < 5; out += 0.5f)
                    EXPECT_GT(shelter.distanceTo(planar(place.placement.toWorld({0, 0, -out}))), 2) << place.name;
            }
        }
    }
    // The cars keep out of every stop's bay, the roadside's own included.
    for (const Prop& prop : plan.roadside.props) {
        if (prop.kind == PropKind::BusStop) stops.push_back(prop);
    }
    for (const Prop& stop : stops) {
        const Placement& at = stop.placement;
        // A stop set kBusStopKerb back from the kerb gets a strip whose middle is 1 m out in the
        // road. Being 2 m wide, it covers the road from the kerb to 2 m out, for the bay's length
        // along it.
        const Footprint bay{planar(at.toWorld({0, 0, kBusStopKerb + 1})), directionOf(at.heading + 90), 2, kBusBay};
        for (const KerbsideCar& car : plan.streetLife.cars) {
            EXPECT_GT(bay.distanceTo(footprintOf(car).centre), 2.5f) << car.model;
        }
    }
}

TEST_F(StreetLifeTest, BusBaysArePaintedBesideTheirSheltersInTheOuterLaneClearOfTheOtherLanes) {
    const TownPlan& plan = townPlan();
    std::vector<Prop> stops = plan.streetLife.busStops;
    // Taken before the roadside's stops are appended, so an index below it marks one of the street
    // life's own stops, which must have a bay.
    const size_t added = stops.size();
    for (const Prop& prop : plan.roadside.props)
        if (prop.kind == PropKind::BusStop) stops.push_back(prop);
    const std::vector<Vec2> lanes = lanePoints(plan);
    size_t painted = 0;
    for (size_t index = 0; index < stops.size(); ++index) {
        const Vec2 shelter = planar(stops[index].placement.position);
        SCOPED_TRACE(fmt::format("stop at ({:.1f}, {:.1f})", shelter.x, shelter.y));
        const std::optional<BusBay> bay = busBayOf(plan, stops[index]);
        // The new stops were put where the kerb is straight and the bay clear, so each has its paint.
        if (index < added) {
            ASSERT_TRUE(bay);
        }
        // A roadside stop may have no bay; it is passed over and not counted as painted.
        if (!bay) continue;
        ++painted;
        const RoadProfile& profile = bay->stretch->profile;
        const float middle = (bay->nearEnd + bay->farEnd) / 2;
        const RoadSection section = bay->stretch->travelled(bay->forwards, middle);
        // Inner and outer are offsets from the road's centre line, so the box is centred between
        // them, halfway along the bay, and turned the way the traffic goes.
        const Footprint box{planar(section.at((bay->inner + bay->outer) / 2)), section.forward, bay->outer - bay->inner,
                            bay->farEnd - bay->nearEnd};
        // The shelter lies kBusStopKerb beyond the road's edge. With half a road of 5, a kerb gap
        // of 1.5 and a bay from 2.5 to 4.5, the centres are 1.5 + 5 - 3.5 = 3 apart. A bay shifted
        // far along the road would be further off and fail too.
        EXPECT_NEAR(distance(box.centre, shelter), kBusStopKerb + profile.halfWidth - (bay->inner + bay->outer) / 2,
                    0.3f);
        EXPECT_LT(bay->outer, profile.halfWidth);
        // The buses' own lane runs through the box; every other lane keeps its line clear of it.
        for (const Vec2 point : lanes) {
            if (distance(point, box.centre) > 20) continue;
            const float offset = dot(point - planar(section.centre), rightOf(section.forward));
            // Points within half a metre of the outermost lane's middle, on the bay's side of the
            // road, belong to the lane the bay lies in and are left out.
            if (std::abs(offset - profile.laneOffset(profile.lanesEachWay - 1)) < 0.5f) continue;
            EXPECT_GT(box.distanceTo(point), kLaneWidth / 2 + 0.2f);
        }
    }
    EXPECT_GE(painted, added);
}

} // namespace
} // namespace content::town
