#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
#include "content/town/model/GroundModel.h"
#include "content/town/model/RoadColliders.h"
#include "engine/navigation/NavMesh.h"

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

void addObstacles(const TownPlan& plan, NavGeometry& geometry) {
    const auto block = [&](const Plot& plot) {
        geometry.addObstacle(plot.front.toWorld({0, 0, plot.depth / 2}), {plot.width, kBlockHeight, plot.depth},
                             Quat::euler(0, plot.front.heading, 0));
    };
    std::ranges::for_each(plan.lots, block);
    for (const Site& site : plan.sites) {
        if (site.kind != SiteKind::BeachRamp) {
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
