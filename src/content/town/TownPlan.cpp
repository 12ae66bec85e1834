/*
 * Works out the whole town as plain data in one run of the constructor. Roads come first, and
 * sites, terrain, lots, stairways, roadside, plants and named places are then fitted round them.
 * An occupancy map of reserved ground is handed from step to step, so the order of the steps
 * decides what gives way to what. The optional listeners hear of the roads and the ground midway,
 * on the thread that builds the plan.
 */
#include "content/town/TownPlan.h"

#include "content/town/plan/BikeParking.h"
#include "content/town/plan/Occupancy.h"
#include "content/town/plan/SchoolYard.h"
#include "content/town/plan/Wilds.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace content::town {
namespace {

constexpr size_t kAddresses = 40;
constexpr size_t kServicePoles = 10;
/// The ground stays this far under a site's floor.
constexpr float kUnderFloor = 0.2f;
constexpr float kClearingSize = 9;
/// A lot's walls hide the ground along its edges, which can stay as it is.
constexpr float kLotInset = 1.5f;
/// Half a billboard's width, round its posts.
constexpr float kPropClearance = 3.5f;
/// The room that a wild tree or bush needs, as it grows.
constexpr float kPlantRoom = 1.6f;

// The bike's clearing is levelled to the bike's own height, while a site with a floor gets ground
// a little below it. Sites without a floor add no terrace, so they lie on the terrain.
std::vector<Terrace> terracesOf(const std::vector<Site>& sites) {
    std::vector<Terrace> terraces{{{planar(kAbandonedBike), {0, 1}, kClearingSize, kClearingSize}, kAbandonedBike.y}};
    for (const Site& site : sites) {
        if (site.hasFloor()) {
            terraces.push_back({site.footprint(), site.front.position.y - kUnderFloor});
        }
    }
    return terraces;
}

Occupancy reservedGround(const RoadNetwork& roads, const std::vector<Site>& sites) {
    Occupancy occupancy;
    const auto takeRoad = [&](Vec3 from, Vec3 to, const RoadProfile& profile) {
        const Vec2 span = planar(to - from);
        // The extra 1 of length reaches half a unit past each end, so pieces that meet at a bend
        // overlap: a span of 10 takes 11.
        occupancy.take({planar(from + to) / 2, span.normalized(), 2 * profile.outerWidth(), span.length() + 1});
    };
    for (const Stretch& stretch : roads.stretches) {
        for (size_t i = 1; i < stretch.sections.size(); ++i) {
            takeRoad(stretch.sections[i - 1].centre, stretch.sections[i].centre, stretch.profile);
        }
    }
    for (const Junction& junction : roads.junctions) {
        for (const JunctionArm& arm : junction.arms) {
            takeRoad(junction.centre, arm.mouth.centre, roads.stretchOf(arm).profile);
        }
    }
    for (const Site& site : sites) {
        occupancy.take(site.footprint());
    }
    for (const Placement& block : roadBlockPlaces()) {
        // The strip is centred at the kerb distance to one side and is that distance plus 1 wide.
        // On a highway it covers 3.5 to 12.5 from the block sideways, elsewhere 1.75 to 7.25.
        const float toKerb = roads.nearest(planar(block.position)).stretch->kind == RoadKind::Highway ? 8.f : 4.5f;
        occupancy.take({planar(block.toWorld({toKerb, 0, -4})), directionOf(block.heading), toKerb + 1, 40});
    }
    // Wider than the levelled clearing on one side only: in x it runs from 4.5 before the bike to
    // 12.5 past it.
    occupancy.take({planar(kAbandonedBike) + Vec2{4, 0}, {0, 1}, kClearingSize + 8, kClearingSize / 2});
    for (const float portalX : {kTunnel.westX, kTunnel.eastX}) {
        occupancy.take({{portalX, kTunnel.z}, {0, 1}, 16, 56});
    }
    return occupancy;
}

/// Picks `count` of the candidates, each as far as can be from those before it.
std::vector<size_t> spreadOut(const std::vector<std::pair<size_t, Vec3>>& candidates, size_t count) {
    // Each candidate's distance to its nearest pick so far. All start equal, and the first of
    // equals wins, so the first candidate is always picked first. For candidates at 0, 4 and 10 on
    // a line, the picks are 0, 10, then 4.
    std::vector<float> room(candidates.size(), std::numeric_limits<float>::max());
    std::vector<size_t> picked;
    while (picked.size() < count) {
        // Needs at least one candidate. A picked one has room 0, so it comes up again only when no
        // other has room left, as when there are fewer candidates than `count`.
        const auto& [index, position] = candidates[static_cast<size_t>(std::ranges::max_element(room) - room.begin())];
        picked.push_back(index);
        for (size_t i = 0; i < candidates.size(); ++i) {
            room[i] = std::min(room[i], distance(candidates[i].second, position));
        }
    }
    return picked;
}

// One unit out from the door, and lower by the lot's step, to stand on the pavement rather than at
// floor height.
Placement doorstepOf(const Lot& lot) {
    return lot.front.at({0, -lot.step, -1});
}

void chooseDeliveryPoints(TownPlan& plan) {
    std::vector<std::pair<size_t, Vec3>> homes;
    for (size_t index = 0; index < plan.lots.size(); ++index) {
        const Lot& lot = plan.lots[index];
        if (lot.restaurant >= 0) {
            plan.restaurants.push_back(
                {std::string("RetiradaDelivery - ") + kRestaurantNames[lot.restaurant], doorstepOf(lot)});
        } else if (lot.onRoad && lot.kind < LotKind::Farmhouse) {
            homes.emplace_back(index, lot.front.position);
        }
    }
    for (const size_t index : spreadOut(homes, kAddresses)) {
        // The number is taken before the push, so names run from "Entrega1" in the order picked.
        plan.addresses.push_back({"Entrega" + std::to_string(plan.addresses.size() + 1), doorstepOf(plan.lots[index])});
    }
}

// Returns indices into `posts`, which hold only while that list keeps its order.
std::vector<size_t> chooseServicePoles(const std::vector<LampPost>& posts) {
    std::vector<std::pair<size_t, Vec3>> inTown;
    for (size_t index = 0; index < posts.size(); ++index) {
        const Vec3 foot = posts[index].foot.position;
        if (posts[index].style == LampPost::Style::Utility && districtAt(planar(foot)) == District::Houses) {
            inTown.emplace_back(index, foot);
        }
    }
    return spreadOut(inTown, kServicePoles);
}

/// Tells the listener, if there is one, of what was laid, and gives it on.
const RoadNetwork& told(const std::function<void(const RoadNetwork&)>& listener, const RoadNetwork& laid) {
    if (listener) listener(laid);
    return laid;
}

} // namespace

// Members are initialised in the order the header declares them, and each here reads earlier ones:
// moving `roads` below `lanes` there would draw lanes from unbuilt roads.
TownPlan::TownPlan(const PlanProgress& progress)
    : roads(layOutRoads(drawRoads(), land)), lanes(drawLanes(told(progress.roadsLaid, roads))),
      sites(chooseSites(roads)), terrain(land, roads, terracesOf(sites)) {
    Occupancy occupancy = reservedGround(roads, sites);
    stairways = layStairways(roads, terrain, occupancy);
    lots = divideLots(roads, terrain, occupancy);
    buildHillside(terrain, occupancy, lots);
    // The wilds grow as they did before the beach's favela was built, so that no tree elsewhere moves for it.
    const Occupancy unbuilt = occupancy;
    const std::optional<Placement> hilltopTank = buildBeachHillside(roads, terrain, occupancy, lots, stairways);
    // The last change to the heights, so it must come before `groundSettled` tells of them.
    for (const Lot& lot : lots) {
        if (lot.onRoad) {
            terrain.keepUnder({lot.footprint().grown(-kLotInset), lot.front.position.y - kUnderFloor});
        }
    }
    if (progress.groundSettled) progress.groundSettled(terrain, stairways);
    roadside = furnishRoadside(roads, terrain, sites);
    if (hilltopTank) roadside.props.push_back({PropKind::WaterTower, *hilltopTank, 7111});
    // A hillside house gives way to a billboard, which stands well back from the kerb and would stand inside it.
    std::erase_if(lots, [&](const Lot& lot) {
        // Only lots off the road can go, so a billboard never removes a delivery address. Erasing
        // shifts the later lots' indices, so choices made by index come after this.
        return !lot.onRoad && std::ranges::any_of(roadside.props, [&](const Prop& prop) {
            return prop.kind == PropKind::Billboard &&
                   lot.footprint().distanceTo(planar(prop.placement.position)) < kPropClearance;
        });
    });
    // A count rather than an iterator, since the wild plants are appended to the same vector and
    // may move it. The roadside's own plants lie before it and are spared the check below.
    const auto planted = static_cast<std::ptrdiff_t>(roadside.plants.size());
    plantWilds(terrain, unbuilt, roadside);
    // What grew where the beach's houses and stairs now stand gives way to them.
    roadside.plants.erase(
        std::remove_if(roadside.plants.begin() + planted, roadside.plants.end(),
                       [&](const Plant& plant) { return !occupancy.isFree(planar(plant.position), kPlantRoom); }),
        roadside.plants.end());

    SiteFittings fittings = fitSites(sites);
    places = std::move(fittings.places);
    gates = std::move(fittings.gates);
    barriers = std::move(fittings.barriers);
    for (Place& point : schoolCarRoute(site(SiteKind::DrivingSchool).front, roads)) {
        places.push_back(std::move(point));
    }
    // Runs once the school's route points have joined the list and the terrain is final. A place
    // inside a site without a floor drops or rises to the ground; the others keep their height.
    for (Place& spot : places) {
        const Vec2 point = planar(spot.placement.position);
        if (std::ranges::any_of(
                sites, [&](const Site& on) { return !on.hasFloor() && on.footprint().distanceTo(point) <= 0; })) {
            spot.placement.position = terrain.groundAt(point);
        }
    }
    // These read the plan itself, so whatever they use must be filled by now; a member set later
    // would still look empty to them.
    chooseDeliveryPoints(*this);
    servicePoles = chooseServicePoles(roadside.lampPosts);
    bikeSpots = bikeParkingSpots(*this);
    streetLife = planStreetLife(*this);
}

// Searches `places` alone, not the restaurants, addresses or bike spots, and gives the first
// match.
const Place& TownPlan::place(std::string_view name) const {
    const auto found = std::ranges::find(places, name, &Place::name);
    if (found == places.end()) {
        throw std::out_of_range("The town has no place named " + std::string(name));
    }
    return *found;
}

// There must be a site of this kind, as the result of the search is used unchecked.
const Site& TownPlan::site(SiteKind kind) const {
    return *std::ranges::find(sites, kind, &Site::kind);
}

const TownPlan& townPlan(const PlanProgress& progress) {
    // Other threads that call meanwhile wait until the plan is complete. A progress listener must
    // therefore not call `townPlan()`, nor wait for a thread that does.
    static const TownPlan plan(progress);
    return plan;
}

} // namespace content::town
