#include "content/town/plan/StreetLife.h"

#include "content/cars/CarDimensions.h"
#include "content/town/TownPlan.h"
#include "content/town/plan/Occupancy.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace content::town {
namespace {

constexpr uint64_t kSeed = 7105;
/// The stops draw from a stream of their own, so that the cars and clutter elsewhere stay where they were.
constexpr uint64_t kStopSeed = 7106;
constexpr uint64_t kLotSeed = 7107;

uint64_t streamOf(uint64_t seed, size_t index) {
    return (seed << 32) ^ (static_cast<uint64_t>(index) * 0x9e3779b97f4a7c15ULL);
}
/// Clear of the junction mouths, the crossings and the stop lines.
constexpr float kFromEnds = 14;
/// Between the outer lane's edge and the side of a parked car.
constexpr float kFromLane = 0.2f;
/// Bumper to bumper, the least left between two cars of a row.
constexpr float kLeastGap = 0.9f;
/// What a walker keeps of the pavement beside a car that stands half on it.
constexpr float kWalkway = 1.5f;

/// The traffic's models that are left at a kerb, the common ones more often. The minibus is too long for a row.
constexpr std::string_view kParkedModels[] = {"Hatch", "Hatch", "Sedan", "Sedan", "Suv", "Picape", "Furgao", "Taxi"};

float pickAngle(Rng& rng, float spread) {
    return rng.range(-spread, spread);
}

class StreetPlanner {
public:
    explicit StreetPlanner(const TownPlan& plan) : m_plan(plan) { keepClear(); }

    StreetLife plan() && {
        addBusStops();
        // Each side of a stretch and each lot draws from a stream of its own, so that what changes in one street
        // leaves the others as they were.
        const std::vector<Stretch>& stretches = m_plan.roads.stretches;
        for (size_t index = 0; index < stretches.size(); ++index) {
            if (stretches[index].kind == RoadKind::Avenue || stretches[index].kind == RoadKind::Street) {
                for (const bool forwards : {true, false}) {
                    m_rng = Rng(streamOf(kSeed, 2 * index + (forwards ? 0 : 1)));
                    lineKerb(stretches[index], forwards);
                }
            }
        }
        for (size_t index = 0; index < m_plan.lots.size(); ++index) {
            m_rng = Rng(streamOf(kLotSeed, index));
            if (m_plan.lots[index].onRoad) furnishLot(m_plan.lots[index]);
        }
        return std::move(m_life);
    }

private:
    void take(const Footprint& area) {
        m_taken.take(area);
        m_wallside.take(area);
    }
    void take(Vec2 centre, float radius) { take({centre, {0, 1}, 2 * radius, 2 * radius}); }

    /// The avenues and the seafront's road, which the buses run along.
    static bool isBusStreet(const Stretch& stretch) {
        if (stretch.kind == RoadKind::Avenue) return true;
        const District district = districtAt(planar(stretch.sectionAt(stretch.length() / 2).centre));
        return stretch.kind == RoadKind::Highway && district == District::Seafront && stretch.profile.pavementWidth > 3;
    }

    /// Adds a stop to each side of a bus street that has none within the spacing, the way its traffic goes.
    void addBusStops() {
        struct Stop {
            Vec2 at;
            Vec2 facing;
            std::string_view road;
        };
        std::vector<Stop> stops;
        for (const Prop& prop : m_plan.roadside.props) {
            if (prop.kind != PropKind::BusStop) continue;
            const RoadNetwork::Nearest road = m_plan.roads.nearest(planar(prop.placement.position));
            stops.push_back({planar(prop.placement.position), directionOf(prop.placement.heading),
                             road.stretch ? road.stretch->name : std::string_view{}});
        }
        Rng rng(kStopSeed);
        for (const Stretch& stretch : m_plan.roads.stretches) {
            if (!isBusStreet(stretch)) continue;
            for (const bool forwards : {true, false}) {
                const Vec2 facing = -rightOf(stretch.travelled(forwards, stretch.length() / 2).forward);
                const auto served = [&](Vec2 at) {
                    return std::ranges::any_of(stops, [&](const Stop& stop) {
                        return stop.road == stretch.name && dot(stop.facing, facing) > 0.7f &&
                               distance(stop.at, at) < kBusStopSpacing;
                    });
                };
                if (served(planar(stretch.sectionAt(stretch.length() / 2).centre))) continue;
                if (const std::optional<Placement> stop = fitBusStop(stretch, forwards)) {
                    m_life.busStops.push_back({PropKind::BusStop, *stop, rng.next()});
                    stops.push_back({planar(stop->position), directionOf(stop->heading), stretch.name});
                }
            }
        }
    }

    /// The first place from the middle of the side out where the shelter, its pole and its bay are clear.
    std::optional<Placement> fitBusStop(const Stretch& stretch, bool forwards) {
        const RoadProfile& profile = stretch.profile;
        // The junctions' own clearance is in the occupancy.
        const float first = kCrossingDepth + kBusBay / 2, last = stretch.length() - kCrossingDepth - kBusBay / 2;
        if (last < first) return std::nullopt;
        const float middle = (first + last) / 2;
        for (float tried = 0; tried <= (last - first) / 2; tried += 1.5f) {
            for (const float along : {middle + tried, middle - tried}) {
                const RoadSection section = stretch.travelled(forwards, along);
                // A straight kerb, which the painted bay lies along.
                const Vec2 ahead = stretch.travelled(forwards, along + kBusBay / 2).forward;
                const Vec2 behind = stretch.travelled(forwards, along - kBusBay / 2).forward;
                if (dot(ahead, behind) < std::cos(1.5f * math::kDegToRad)) continue;
                const Placement shelter{section.at(profile.halfWidth + kBusStopKerb, kKerbHeight),
                                        headingOf(-rightOf(section.forward))};
                // From the back of the shelter to the outer lane, along the whole bay.
                const float laneEdge = profile.laneOffset(profile.lanesEachWay - 1) + kLaneWidth / 2;
                const float back = profile.halfWidth + kBusStopKerb + 1.1f;
                const Footprint bay{planar(section.at((laneEdge + back) / 2)), section.forward, back - laneEdge,
                                    kBusBay};
                const Footprint roof{planar(shelter.toWorld({0, 0, -0.1f})), section.forward, 2.2f, 4.8f};
                const Vec2 pole = planar(shelter.toWorld({3.2f, 0, 1.45f})),
                           otherPole = planar(shelter.toWorld({-3.2f, 0, 1.45f}));
                const auto clearOf = [&](Vec2 point, float roofReach, float poleReach) {
                    return roof.distanceTo(point) > roofReach && distance(point, pole) > poleReach &&
                           distance(point, otherPole) > poleReach;
                };
                // A trunk keeps its crown off the roof; the stop's pole only has to miss it.
                if (!m_wallside.isFree(bay) ||
                    !std::ranges::all_of(m_posts,
                                         [&](const Post& post) {
                                             const float reach = post.radius + 0.4f;
                                             return clearOf(post.foot, reach, reach);
                                         }) ||
                    !std::ranges::all_of(m_plan.roadside.plants, [&](const Plant& plant) {
                        return clearOf(planar(plant.position), 2, 0.6f);
                    })) {
                    continue;
                }
                take(bay.grown(1));
                m_posts.push_back({planar(shelter.position), 2.6f});
                return shelter;
            }
        }
        return std::nullopt;
    }

    /// Everything that the streets' life must leave room for.
    void keepClear() {
        const TownPlan& plan = m_plan;
        for (const Junction& junction : plan.roads.junctions) {
            float reach = 0;
            for (const JunctionArm& arm : junction.arms)
                reach = std::max(reach, distance(planar(junction.centre), planar(arm.mouth.centre)));
            take(planar(junction.centre), reach + 6);
        }
        for (const TrafficLight& light : plan.roadside.trafficLights) take(planar(light.stopLine.position), 12);
        for (const Place& place : plan.places) take(planar(place.placement.position), 10);
        for (const Place& spot : plan.bikeSpots) take(planar(spot.placement.position), 7);
        // The electrician's car stops at the kerb by the pole he climbs, he walks round it to the ladder on its roof,
        // and it backs out across the street when he leaves the ladder there.
        for (const size_t pole : plan.servicePoles) take(planar(plan.roadside.lampPosts[pole].foot.position), 15);
        for (const Placement& block : roadBlockPlaces()) take(planar(block.position), 35);
        for (const Gate& gate : plan.gates) take(planar(gate.closed.position), 6 + gate.width / 2);
        for (const Barrier& barrier : plan.barriers) take(planar(barrier.hinge.position), 10);
        for (const Site& site : plan.sites) take(site.footprint().grown(6));
        // A new player's first ride sets off from his bike at the kerb by the house, W held and often Shift too.
        const Vec2 runway = directionOf(kHomeBikeHeading);
        take({planar(kHomeBike) + runway * (kHomeBikeRunway / 2 - 3), runway, 5, kHomeBikeRunway + 6});
        // A job pulls in to the kerb before each door, a van or a truck as well as a bike, along the kerb for some way
        // before it, and walks across the pavement.
        for (const std::vector<Place>* doors : {&plan.restaurants, &plan.addresses}) {
            for (const Place& door : *doors) {
                const Placement& at = door.placement;
                m_taken.take({planar(at.toWorld({0, 0, -4})), directionOf(at.heading), 30, 11});
                // Against the fronts only the door and the way to it stay clear: the stop is at the kerb.
                m_wallside.take({planar(at.toWorld({0, 0, -4})), directionOf(at.heading), 4, 11});
            }
        }
        // A post or a trunk by an avenue's kerb stands a hand's breadth from the side of a car, finer than the
        // occupancy's squares: those are kept apart.
        for (const LampPost& post : plan.roadside.lampPosts) m_posts.push_back({planar(post.foot.position), 0.3f});
        for (const TrafficLight& light : plan.roadside.trafficLights) take(planar(light.foot.position), 1.6f);
        for (const Prop& prop : plan.roadside.props) {
            if (prop.kind == PropKind::BusStop || prop.kind == PropKind::Skip) {
                take(planar(prop.placement.position), prop.kind == PropKind::BusStop ? 9 : 4);
            } else {
                m_posts.push_back({planar(prop.placement.position), prop.kind == PropKind::Bench ? 1.1f : 0.5f});
            }
        }
        for (const Plant& plant : plan.roadside.plants)
            if (plant.fromRoad < 1.5f) m_posts.push_back({planar(plant.position), 0.25f});
        for (const Lot& lot : plan.lots) keepDrivewaysClear(lot);
    }

    /// A house's car gate stands on its right; a shed's shutter and a villa's or farm's drive on its middle.
    void keepDrivewaysClear(const Lot& lot) {
        const auto drive = [&](float x, float width) {
            take({planar(lot.front.toWorld({x, 0, -3.5f})), directionOf(lot.front.heading), width, 9});
        };
        switch (lot.kind) {
        case LotKind::House: drive(lot.width / 2 - 1.9f, 4.6f); break;
        case LotKind::Shed: {
            drive(kShedShutterX, kShedShutterWidth + 1.6f);
            // Across the yard up to the shutter and the side door, where the vans back in and people walk.
            const auto apron = [&](float x, float width) {
                take({planar(lot.front.toWorld({x, 0, kShedYardDepth / 2})), directionOf(lot.front.heading), width,
                      kShedYardDepth + 0.2f});
            };
            apron(kShedShutterX, kShedShutterWidth + 1.2f);
            apron(shedDoorX(lot), kShedDoorWidth + 1);
            break;
        }
        case LotKind::Villa:
        case LotKind::Farmhouse: drive(0, 7); break;
        default: break;
        }
    }

    /// The pavement's surface, or the ground where a road has none.
    Vec3 groundAt(Vec2 point) const {
        const RoadNetwork::Nearest nearest = m_plan.roads.nearest(point);
        if (!nearest.stretch || nearest.stretch->profile.pavementWidth <= 0 ||
            std::abs(nearest.offset) > nearest.stretch->profile.outerWidth() + 0.5f) {
            return m_plan.terrain.groundAt(point);
        }
        return nearest.section.at(nearest.offset, kKerbHeight);
    }

    /// Spreads the side's cars over the block: each starts looking at a random place in its share of the kerb and
    /// takes the first that is free, going on round the block; now and then one parks right behind the last.
    void lineKerb(const Stretch& stretch, bool forwards) {
        const RoadProfile& profile = stretch.profile;
        const District district = districtAt(planar(stretch.sectionAt(stretch.length() / 2).centre));
        const float usable = stretch.length() - 2 * kFromEnds;
        if (district > District::Yards || usable < 6) return;
        const float laneEdge = profile.laneOffset(profile.lanesEachWay - 1) + kLaneWidth / 2;
        const int wanted = m_rng.rangeInt(2, 5);
        std::optional<float> behind;
        for (int car = 0; car < wanted; ++car) {
            const CarDimensions& size = carDimensions(kParkedModels[m_rng.next() % std::size(kParkedModels)]);
            const float length = size.frontZ - size.rearZ;
            const float right = laneEdge + kFromLane + size.halfWidth;
            if (right + size.halfWidth > profile.outerWidth() - kWalkway) return;
            const auto parkAt = [&](float rear) {
                return rear + length <= usable &&
                       tryPark(stretch, forwards, kFromEnds + rear + length / 2, right, size);
            };
            if (behind && m_rng.chance(0.35f)) {
                const float rear = *behind + m_rng.range(kLeastGap, 2.f);
                if (parkAt(rear)) {
                    behind = rear + length;
                    continue;
                }
            }
            behind.reset();
            const float start = usable * (static_cast<float>(car) + m_rng.value()) / static_cast<float>(wanted);
            for (float tried = 0; tried < usable; tried += 1.5f) {
                const float rear = std::fmod(start + tried, usable);
                if (parkAt(rear)) {
                    behind = rear + length;
                    break;
                }
            }
        }
    }

    bool tryPark(const Stretch& stretch, bool forwards, float middle, float right, const CarDimensions& size) {
        const RoadSection section = stretch.travelled(forwards, middle);
        // On a bend a straight car's ends would swing out over the lane or in over the kerb.
        const float length = size.frontZ - size.rearZ;
        const Vec2 ahead = stretch.travelled(forwards, std::min(middle + length / 2, stretch.length())).forward;
        const Vec2 behind = stretch.travelled(forwards, std::max(middle - length / 2, 0.f)).forward;
        if (dot(ahead, behind) < std::cos(2 * math::kDegToRad)) return false;
        const Vec2 body = planar(section.at(right)) + section.forward * ((size.frontZ + size.rearZ) / 2);
        const Footprint area{body, section.forward, 2 * size.halfWidth + 0.5f, size.frontZ - size.rearZ + 0.8f};
        const Footprint car{body, section.forward, 2 * size.halfWidth, size.frontZ - size.rearZ};
        // The occupancy's squares are too coarse to keep a gap between bumpers.
        const auto tooClose = [&](const Footprint& other) {
            if (distance(other.centre, car.centre) > 12) return false;
            for (const auto& [from, to] : {std::pair{&car, &other}, {&other, &car}}) {
                for (const float end : {-0.5f, 0.5f}) {
                    for (const float side : {-0.5f, 0.f, 0.5f}) {
                        if (to->distanceTo(from->toWorld(side * from->width, end * from->depth)) < kLeastGap)
                            return true;
                    }
                }
            }
            return false;
        };
        if (!m_taken.isFree(area) ||
            std::ranges::any_of(m_posts, [&](const Post& post) { return car.distanceTo(post.foot) < post.radius; }) ||
            std::ranges::any_of(m_parked, tooClose)) {
            return false;
        }
        take(area);
        m_parked.push_back(car);
        // Each wheel on what is under it: the road, or the pavement past the kerb.
        const float halfTrack = size.halfTrack();
        const auto under = [&](float ahead, float across) {
            const RoadSection at = stretch.travelled(forwards, std::clamp(middle + ahead, 0.f, stretch.length()));
            return at.at(across, across > stretch.profile.halfWidth ? kKerbHeight : 0);
        };
        Vec3 wheels[4];
        for (int wheel = 0; wheel < 4; ++wheel) {
            wheels[wheel] =
                under(wheel < 2 ? size.frontAxleZ : size.rearAxleZ, right + (wheel % 2 == 0 ? -halfTrack : halfTrack));
        }
        const float leftHeight = (wheels[0].y + wheels[2].y) / 2, rightHeight = (wheels[1].y + wheels[3].y) / 2;
        const float frontHeight = (wheels[0].y + wheels[1].y) / 2, rearHeight = (wheels[2].y + wheels[3].y) / 2;
        const Vec3 centre = (wheels[0] + wheels[1] + wheels[2] + wheels[3]) / 4;
        m_life.cars.push_back({.placement = {centre, headingOf(section.forward) + pickAngle(m_rng, 1)},
                               .roll = math::atan2Deg(rightHeight - leftHeight, 2 * halfTrack),
                               .pitch = math::atan2Deg(rearHeight - frontHeight, size.frontAxleZ - size.rearAxleZ),
                               .model = size.id,
                               .seed = m_rng.next()});
        return true;
    }

    /// Places one thing on the lot's frontage or in its yard, if its ground is free, facing the way given.
    bool put(ClutterKind kind, const Lot& lot, Vec3 local, float turn, bool onPavement) {
        const Vec3 world = lot.front.toWorld(local);
        const Vec2 half = halfSizeOf(kind);
        const float heading = lot.front.heading + turn;
        const Footprint area{planar(world), directionOf(heading), 2 * half.x, 2 * half.y};
        // What stands against the front is out of the way of a job that stops at the kerb.
        const Occupancy& clear = onPavement && local.z > -1 ? m_wallside : m_taken;
        if (!clear.isFree(area.grown(0.15f))) return false;
        take(area);
        const Vec3 foot = onPavement ? groundAt(planar(world)) : world;
        m_life.clutter.push_back({kind, {foot, heading}, m_rng.next()});
        return true;
    }

    void furnishLot(const Lot& lot) {
        const float half = lot.width / 2;
        const RoadNetwork::Nearest road = m_plan.roads.nearest(planar(lot.front.position));
        const float pavement = road.stretch ? road.stretch->profile.pavementWidth : 0;
        const bool paved = pavement > 1.5f;
        switch (lot.kind) {
        case LotKind::House:
        case LotKind::Townhouse:
            if (paved && m_rng.chance(0.55f)) {
                const int bins = m_rng.chance(0.35f) ? 2 : 1;
                for (int bin = 0; bin < bins; ++bin)
                    put(ClutterKind::WheelieBin, lot, {-half + 0.75f + 0.72f * static_cast<float>(bin), 0, -0.5f},
                        180 + pickAngle(m_rng, 12), true);
            }
            furnishYard(lot);
            break;
        case LotKind::Shop:
        // A tower's ground floor is shops too.
        case LotKind::Tower:
            if (paved) {
                furnishShopFront(lot, pavement);
            } else if (pavement >= 1.2f) {
                furnishFavelaDoor(lot, true);
            }
            break;
        case LotKind::Shed: furnishShedYard(lot); break;
        case LotKind::Shack:
            if (m_rng.chance(0.3f)) put(ClutterKind::GasBottles, lot, {half - 0.5f, 0, -0.45f}, 180, false);
            // On a pavement this narrow a car turning round in the street rides over it: nothing there blocks.
            if (m_rng.chance(0.2f) && put(ClutterKind::Barrel, lot, {-half + 0.5f, 0, -0.45f}, 0, false)) {
                m_life.clutter.back().solid = pavement > kNarrowPavement;
            }
            // The favela's motorbikes stand on the narrow pavement at their owners' doors.
            if (pavement >= 1.2f && half > 1.6f && m_rng.chance(0.3f) &&
                put(ClutterKind::Motorbike, lot, {m_rng.range(-half + 1.1f, half - 1.1f), 0, -pavement / 2},
                    90 + pickAngle(m_rng, 8) + (m_rng.chance(0.5f) ? 180.f : 0.f), true)) {
                m_life.clutter.back().solid = pavement > kNarrowPavement;
            }
            if (pavement >= 1.2f) furnishFavelaDoor(lot, false);
            break;
        default: break;
        }
    }

    /// Bikes, a bin and crates on the pavement before a shop; one of them at least, so that no row of shops
    /// stands over a bare pavement.
    void furnishShopFront(const Lot& lot, float pavement) {
        const float half = lot.width / 2;
        const auto motorbike = [&](float x) {
            return put(ClutterKind::Motorbike, lot, {x, 0, -(pavement - 1.1f)},
                       90 + m_rng.range(-35.f, 35.f) + (m_rng.chance(0.5f) ? 180.f : 0.f), true);
        };
        const auto bin = [&](float x) {
            return put(ClutterKind::WheelieBin, lot, {x, 0, -0.5f}, 180 + pickAngle(m_rng, 15), true);
        };
        bool furnished = false;
        // Between the door and the corners, where a bar or a bakery puts its tables.
        if (lot.restaurant < 0 && half > 4.3f && m_rng.chance(0.4f)) {
            const float x = (m_rng.chance(0.5f) ? -1.f : 1.f) * (half - 2.9f);
            furnished |= put(ClutterKind::Crates, lot, {x, 0, -0.45f}, 180 + pickAngle(m_rng, 20), true);
        }
        if (m_rng.chance(0.45f)) furnished |= motorbike(m_rng.range(-half + 1, half - 1));
        // The shop's own bin by a corner of its front.
        if (m_rng.chance(0.35f)) furnished |= bin((m_rng.chance(0.5f) ? -1.f : 1.f) * (half - 0.6f));
        if (half > 3.8f && m_rng.chance(0.35f)) {
            furnished |= put(ClutterKind::Bicycle, lot, {m_rng.range(-half + 2.5f, half - 2.5f), 0, -0.5f},
                             (m_rng.chance(0.5f) ? 90.f : -90.f) + pickAngle(m_rng, 10), true);
        }
        for (int tries = 0; tries < 8 && !furnished; ++tries) {
            const float x = m_rng.range(-half + 1, half - 1);
            furnished = m_rng.chance(0.5f) ? bin(x) : motorbike(x);
        }
    }

    /// Against the front of a house or a small shop on the favela's narrow pavements: the chairs where the
    /// neighbours sit out, a bicycle, the bricks of a room going up, a bar's crates of bottles.
    void furnishFavelaDoor(const Lot& lot, bool shop) {
        const float half = lot.width / 2;
        if (half < 1.6f) return;
        const auto against = [&](ClutterKind kind, float turn) {
            const float reach = halfSizeOf(kind).x + 0.2f;
            return put(kind, lot, {m_rng.range(-half + reach, half - reach), 0, -0.4f}, turn, true);
        };
        if (m_rng.chance(shop ? 0.5f : 0.35f)) against(ClutterKind::Chairs, pickAngle(m_rng, 25));
        if (shop && m_rng.chance(0.6f)) against(ClutterKind::Crates, 180 + pickAngle(m_rng, 15));
        if (m_rng.chance(0.12f))
            against(ClutterKind::Bicycle, (m_rng.chance(0.5f) ? 90.f : -90.f) + pickAngle(m_rng, 8));
        if (!shop && m_rng.chance(0.1f)) against(ClutterKind::Bricks, pickAngle(m_rng, 10));
    }

    /// The occupancy's squares are too coarse to keep a small thing off the way to a door.
    static bool clearOfTheShedsWays(const Lot& lot, float x, float reach) {
        constexpr float kMargin = 0.3f;
        return std::abs(x - kShedShutterX) > kShedShutterWidth / 2 + reach + kMargin &&
               std::abs(x - shedDoorX(lot)) > kShedDoorWidth / 2 + reach + kMargin;
    }

    /// Pallets stacked against a shed's front and crates, drums and gas beside them, between its shutter, its
    /// side door and the corners, on the concrete before it.
    void furnishShedYard(const Lot& lot) {
        constexpr ClutterKind kYard[] = {ClutterKind::Pallets, ClutterKind::Pallets,    ClutterKind::Pallets,
                                         ClutterKind::Crates,  ClutterKind::GasBottles, ClutterKind::Barrel};
        const float half = lot.width / 2;
        // A row of drums in the left-hand corner.
        for (int drum = m_rng.rangeInt(0, 4); drum > 0; --drum) {
            const float x = -half + 0.5f + 0.8f * static_cast<float>(drum);
            if (clearOfTheShedsWays(lot, x, halfSizeOf(ClutterKind::Barrel).x)) {
                put(ClutterKind::Barrel, lot, {x, 0, kShedYardDepth - 0.45f}, 0, false);
            }
        }
        const int things = m_rng.rangeInt(3, 9);
        for (int placed = 0, tries = 0; placed < things && tries < 4 * things; ++tries) {
            const ClutterKind kind = kYard[m_rng.next() % std::size(kYard)];
            const Vec2 size = halfSizeOf(kind);
            const float x = m_rng.range(-half + 0.6f + size.x, half - 0.6f - size.x);
            // Most against the wall, now and then one left out in the yard.
            const float z = m_rng.chance(0.75f) ? kShedYardDepth - size.y - 0.1f : m_rng.range(1.2f, 2.5f);
            // Turned a little, a thing reaches out to the side by up to its corner.
            if (!clearOfTheShedsWays(lot, x, size.length())) continue;
            placed += put(kind, lot, {x, 0, z}, 180 + pickAngle(m_rng, kind == ClutterKind::Pallets ? 4 : 20), false);
        }
    }

    /// A house's odds and ends, most where the street sees them: in the front garden between its plant and the
    /// way in, down the side past the carport, where the gate looks in, and the rest against the back wall.
    void furnishYard(const Lot& lot) {
        constexpr float kDeepEnough = 19;
        if (lot.kind != LotKind::House || !m_rng.chance(0.7f)) return;
        constexpr ClutterKind kYard[] = {ClutterKind::GasBottles, ClutterKind::Barrel, ClutterKind::Bricks,
                                         ClutterKind::Wheelbarrow, ClutterKind::Crates};
        const float half = lot.width / 2;
        const bool carport = lot.width > kCarportFrom;
        const int things = m_rng.rangeInt(1, 4);
        for (int thing = 0; thing < things; ++thing) {
            const ClutterKind kind = kYard[m_rng.next() % std::size(kYard)];
            const float where = m_rng.value();
            if (where < 0.45f) {
                // The plant stands in the left-hand corner, the drive and the path to the door on the right.
                const float left = -half + 3.3f, right = half - kHouseGateWidth - 2;
                if (right > left) {
                    put(kind, lot, {m_rng.range(left, right), 0, m_rng.range(1.2f, kHouseSetback - 1.1f)},
                        m_rng.range(-25.f, 25.f), false);
                }
            } else if (where < 0.75f && carport && lot.depth > kCarportDepth + 3.5f) {
                // Lengthways in the side passage, behind the carport's roof.
                put(kind, lot, {half - kCarportWidth / 2, 0, m_rng.range(kCarportDepth + 0.9f, lot.depth - 1.5f)},
                    90 + pickAngle(m_rng, 8), false);
            } else if (lot.depth >= kDeepEnough) {
                put(kind, lot, {m_rng.range(-half + 1, half - 1), 0, lot.depth - 1.1f}, m_rng.range(-40.f, 40.f),
                    false);
            }
        }
    }

    struct Post {
        Vec2 foot;
        float radius;
    };

    const TownPlan& m_plan;
    Occupancy m_taken;
    /// The same, but for what stands against the buildings' fronts.
    Occupancy m_wallside;
    std::vector<Post> m_posts;
    std::vector<Footprint> m_parked;
    Rng m_rng{kSeed};
    StreetLife m_life;
};

} // namespace

bool collides(ClutterKind kind) {
    return kind == ClutterKind::WheelieBin || kind == ClutterKind::Motorbike || kind == ClutterKind::Barrel ||
           kind == ClutterKind::Pallets;
}

Vec2 halfSizeOf(ClutterKind kind) {
    switch (kind) {
    case ClutterKind::WheelieBin: return {0.33f, 0.36f};
    case ClutterKind::Crates: return {0.55f, 0.4f};
    case ClutterKind::Motorbike: return {0.35f, 1};
    case ClutterKind::Bicycle: return {0.25f, 0.85f};
    case ClutterKind::GasBottles: return {0.45f, 0.25f};
    case ClutterKind::Barrel: return {0.32f, 0.32f};
    case ClutterKind::Bricks: return {0.6f, 0.45f};
    case ClutterKind::Wheelbarrow: return {0.35f, 0.75f};
    case ClutterKind::Pallets: return {0.62f, 0.42f};
    case ClutterKind::Chairs: return {0.55f, 0.3f};
    }
    return {0.5f, 0.5f};
}

float shedDoorX(const Lot& lot) {
    // The body stands 0.6 m in from the lot's sides.
    return lot.width / 2 - 0.6f - kShedDoorFromCorner;
}

StreetLife planStreetLife(const TownPlan& plan) {
    return StreetPlanner(plan).plan();
}

} // namespace content::town
