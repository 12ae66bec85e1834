#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
#include "content/town/model/GroundModel.h"
#include "content/town/model/RoadColliders.h"
#include "content/town/plan/SchoolYard.h"
#include "engine/navigation/NavMesh.h"

#include <array>

namespace content::town {
namespace {

/// Open ground further than this from a road, or this near the water, is left out.
constexpr float kOffRoadReach = 28;
constexpr float kDrySand = 8;
constexpr float kBlockHeight = 12;
/// Only the police drive by this mesh. A chase car keeps its centre on it, yet its nose runs 2.25 m ahead and it cuts
/// in on bends: with less room it meets the posts by the kerb and the shop fronts head on.
constexpr float kChaseCarClearance = 2.2f;

void addVerges(const Terrain& terrain, NavGeometry& geometry) {
    const GroundColliders ground = groundColliders(terrain, Terrain::kMin, Terrain::kMax);
    for (const MeshData* mesh : {&ground.grass, &ground.sand}) {
        const std::span<const uint32_t> indices = mesh->subMeshes[0];
        for (size_t first = 0; first < indices.size(); first += 3) {
            const Terrain::Sample sample = terrain.sampleAt(planar(mesh->positions[indices[first]]));
            if (sample.fromRoad < kOffRoadReach && sample.inland > kDrySand) {
                geometry.addTriangles(mesh->positions, indices.subspan(first, 3), kOffRoadArea);
            }
        }
    }
}

/// A box in a plot's frame from `min` to `max`, standing as far below its floor as above, where the ground falls away.
void blockIn(const Plot& plot, Vec2 min, Vec2 max, float height, NavGeometry& geometry) {
    const Vec2 middle = (min + max) / 2;
    geometry.addObstacle(plot.front.toWorld({middle.x, 0, middle.y}), {max.x - min.x, 2 * height, max.y - min.y},
                         Quat::euler(0, plot.front.heading, 0));
}

/// A post standing in a plot, as the police see one: a box round its foot.
void postIn(const Plot& plot, Vec2 foot, NavGeometry& geometry) {
    blockIn(plot, foot - Vec2{0.2f, 0.2f}, foot + Vec2{0.2f, 0.2f}, 1.5f, geometry);
}

/// A fenced yard is ground a chase car can drive into through the gate: with the whole plot blocked, a player standing
/// in the yard had the police waiting at the fence for ever.
void addFencedYard(const Site& site, const FencedYard& yard, NavGeometry& geometry) {
    const float half = site.width / 2;
    const float open = yard.open > 0 ? yard.open : site.depth;
    const Vec3 corners[] = {site.front.toWorld({-half, 0, 0}), site.front.toWorld({-half, 0, open}),
                            site.front.toWorld({half, 0, open}), site.front.toWorld({half, 0, 0})};
    const bool upward = cross(corners[1] - corners[0], corners[2] - corners[0]).y > 0;
    const std::array<uint32_t, 6> up{0, 1, 2, 0, 2, 3}, down{0, 2, 1, 0, 3, 2};
    geometry.addTriangles(corners, upward ? up : down, kOffRoadArea);

    constexpr float kThickness = 0.3f;
    if (open < site.depth) {
        blockIn(site, {-half, open}, {half, site.depth}, kBlockHeight / 2, geometry);
    } else {
        blockIn(site, {-half, open - kThickness}, {half, open}, yard.height, geometry);
    }
    const float line = yard.fence;
    blockIn(site, {-half, line - kThickness}, {yard.gate.x, line + kThickness}, yard.height, geometry);
    blockIn(site, {yard.gate.y, line - kThickness}, {half, line + kThickness}, yard.height, geometry);
    blockIn(site, {-half, line}, {-half + kThickness, open}, yard.height, geometry);
    blockIn(site, {half - kThickness, line}, {half, open}, yard.height, geometry);
}

void addDepotYard(const Site& depot, NavGeometry& geometry) {
    addFencedYard(depot, DepotYard::kYard, geometry);
    const Vec2 container{DepotYard::kContainer.x / 2, DepotYard::kContainer.z / 2};
    for (const float x : DepotYard::kContainerXs) {
        const Vec2 at{x, DepotYard::kContainerZ};
        blockIn(depot, at - container, at + container, DepotYard::kContainer.y, geometry);
    }
    const Vec2 crates{DepotYard::kCrates.x, DepotYard::kCrates.z};
    blockIn(depot, crates - Vec2{0.8f, 0.8f}, crates + Vec2{0.8f, 0.8f}, 1.3f, geometry);
}

/// The school's yard with its office, the hill-start ramp (whose sides stand half a metre up), the stop sign and the
/// trees on the lawn, and the signpost's two legs out in front.
void addSchoolYard(const Site& school, NavGeometry& geometry) {
    using Grounds = SchoolGrounds;
    addFencedYard(school, Grounds::kYard, geometry);
    const Vec2 office[] = {{Grounds::kOfficeMin.x, Grounds::kOfficeMin.z},
                           {Grounds::kOfficeMax.x, Grounds::kOfficeMax.z}};
    blockIn(school, office[0], office[1], Grounds::kOfficeMax.y, geometry);
    const SchoolYard& yard = schoolYard();
    const SchoolYard::Ramp& ramp = yard.ramp;
    blockIn(school, {ramp.centreX - ramp.width / 2, ramp.foot}, {ramp.centreX + ramp.width / 2, ramp.end}, 1, geometry);
    for (const SchoolYard::Stop& stop : yard.stops) {
        if (stop.kind == SchoolYard::StopKind::StopSign) {
            postIn(school, stop.point + rightOf(stop.direction) * (stop.halfWidth + 0.7f), geometry);
        }
    }
    for (const Vec2 tree : Grounds::kTrees) {
        postIn(school, tree, geometry);
    }
    for (const float side : {-1.f, 1.f}) {
        postIn(school, Vec2{Grounds::kSignpost.x + side * Grounds::kSignpostWidth * 0.46f, Grounds::kSignpost.z},
               geometry);
    }
}

/// The pitch, with each goal and its net behind it.
void addPitch(const Site& pitch, NavGeometry& geometry) {
    addFencedYard(pitch, PitchGrounds::kYard, geometry);
    constexpr float kNet = 1.4f;
    const float x = PitchGrounds::kGoalX, z = PitchGrounds::kGoalZ, half = PitchGrounds::kGoalWidth / 2;
    blockIn(pitch, {x, z - half}, {x + kNet, z + half}, 2, geometry);
    blockIn(pitch, {-x - kNet, z - half}, {-x, z + half}, 2, geometry);
}

/// The mansion's grounds, in through the gate and up the drive to the door by the pool, round the hall, the columns
/// of its terrace, the canopy's feet and the pool.
void addMansionGrounds(const Site& mansion, NavGeometry& geometry) {
    using Grounds = MansionGrounds;
    addFencedYard(mansion, Grounds::kYard, geometry);
    blockIn(mansion, Grounds::kHallMin.xz(), Grounds::kHallMax.xz(), Grounds::kHallMax.y, geometry);
    blockIn(mansion, Grounds::kPoolMin.xz(), Grounds::kPoolMax.xz(), 1, geometry);
    blockIn(mansion, Grounds::kLoungersMin.xz(), Grounds::kLoungersMax.xz(), 1, geometry);
    for (const float z : Grounds::kColumnZs) {
        for (const float x : Grounds::kColumnXs) {
            postIn(mansion, {x, z}, geometry);
        }
    }
    for (const Vec2 foot : Grounds::kCanopyFeet) {
        postIn(mansion, foot, geometry);
    }
    for (const float z : Grounds::kPalmZs) {
        postIn(mansion, {-Grounds::kPalmX, z}, geometry);
        postIn(mansion, {Grounds::kPalmX, z}, geometry);
    }
    postIn(mansion, Grounds::kIpe, geometry);
}

void addObstacles(const TownPlan& plan, NavGeometry& geometry) {
    const auto block = [&](const Plot& plot) {
        blockIn(plot, {-plot.width / 2, 0}, {plot.width / 2, plot.depth}, kBlockHeight / 2, geometry);
    };
    std::ranges::for_each(plan.lots, block);
    for (const Site& site : plan.sites) {
        if (site.kind == SiteKind::FreightDepot) {
            addDepotYard(site, geometry);
        } else if (site.kind == SiteKind::DrivingSchool) {
            addSchoolYard(site, geometry);
        } else if (site.kind == SiteKind::FootballPitch) {
            addPitch(site, geometry);
        } else if (site.kind == SiteKind::Mansion) {
            addMansionGrounds(site, geometry);
        } else if (site.kind != SiteKind::BeachRamp) {
            block(site);
        }
    }
    const auto post = [&](Vec3 foot) { geometry.addObstacle(foot + Vec3{0, 1, 0}, {0.4f, 3, 0.4f}); };
    for (const LampPost& lamp : plan.roadside.lampPosts) {
        post(lamp.foot.position);
    }
    for (const TrafficLight& light : plan.roadside.trafficLights) {
        post(light.foot.position);
    }
    for (const Prop& prop : plan.roadside.props) {
        post(prop.placement.position);
    }
    for (const KerbsideCar& car : plan.streetLife.cars) {
        geometry.addObstacle(car.placement.toWorld({0, 0.8f, 0}), {1.8f, 1.6f, 4.4f},
                             Quat::euler(0, car.placement.heading, 0));
    }
    for (const Plant& plant : plan.roadside.plants) {
        if (plant.species != Species::Bush && plan.terrain.sampleAt(planar(plant.position)).fromRoad < kOffRoadReach) {
            post(plant.position);
        }
    }
}

} // namespace

Asset<NavMesh> bakeNavigation(const TownPlan& plan) {
    NavGeometry geometry;
    const RoadColliders roads = roadColliders(plan.roads);
    geometry.addTriangles(roads.asphalt.positions, roads.asphalt.subMeshes[0], kRoadArea);
    geometry.addTriangles(roads.dirt.positions, roads.dirt.subMeshes[0], kRoadArea);
    geometry.addTriangles(roads.pavements.positions, roads.pavements.subMeshes[0], kOffRoadArea);
    addVerges(plan.terrain, geometry);
    addObstacles(plan, geometry);
    return NavMesh::bake(geometry, {.agentRadius = kChaseCarClearance, .cellSize = 0.6f});
}

} // namespace content::town
