#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
#include "content/town/model/GroundModel.h"
#include "content/town/model/RoadColliders.h"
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

/// The depot's yard is ground a chase car can drive into through the gate, as the trucks do: with the whole plot
/// blocked, a player standing in the yard had the police waiting at the fence for ever.
void addDepotYard(const Site& depot, NavGeometry& geometry) {
    const float half = depot.width / 2;
    const Vec3 corners[] = {
        depot.front.toWorld({-half, 0, 0}), depot.front.toWorld({-half, 0, DepotYard::kWarehouseFront}),
        depot.front.toWorld({half, 0, DepotYard::kWarehouseFront}), depot.front.toWorld({half, 0, 0})};
    const bool upward = cross(corners[1] - corners[0], corners[2] - corners[0]).y > 0;
    const std::array<uint32_t, 6> up{0, 1, 2, 0, 2, 3}, down{0, 2, 1, 0, 3, 2};
    geometry.addTriangles(corners, upward ? up : down, kOffRoadArea);

    blockIn(depot, {-half, DepotYard::kWarehouseFront}, {half, depot.depth}, kBlockHeight / 2, geometry);
    constexpr float kThickness = 0.3f, kFenceHeight = 2.2f;
    const float line = DepotYard::kFence;
    blockIn(depot, {-half, line - kThickness}, {DepotYard::kGate.x, line + kThickness}, kFenceHeight, geometry);
    blockIn(depot, {DepotYard::kGate.y, line - kThickness}, {half, line + kThickness}, kFenceHeight, geometry);
    blockIn(depot, {-half, line}, {-half + kThickness, DepotYard::kWarehouseFront}, kFenceHeight, geometry);
    blockIn(depot, {half - kThickness, line}, {half, DepotYard::kWarehouseFront}, kFenceHeight, geometry);
    const Vec2 container{DepotYard::kContainer.x / 2, DepotYard::kContainer.z / 2};
    for (const float x : DepotYard::kContainerXs) {
        const Vec2 at{x, DepotYard::kContainerZ};
        blockIn(depot, at - container, at + container, DepotYard::kContainer.y, geometry);
    }
    const Vec2 crates{DepotYard::kCrates.x, DepotYard::kCrates.z};
    blockIn(depot, crates - Vec2{0.8f, 0.8f}, crates + Vec2{0.8f, 0.8f}, 1.3f, geometry);
}

void addObstacles(const TownPlan& plan, NavGeometry& geometry) {
    const auto block = [&](const Plot& plot) {
        blockIn(plot, {-plot.width / 2, 0}, {plot.width / 2, plot.depth}, kBlockHeight / 2, geometry);
    };
    std::ranges::for_each(plan.lots, block);
    for (const Site& site : plan.sites) {
        if (site.kind == SiteKind::FreightDepot) {
            addDepotYard(site, geometry);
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
