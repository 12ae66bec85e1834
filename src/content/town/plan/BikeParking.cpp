#include "content/town/plan/BikeParking.h"

#include "content/town/TownPlan.h"

namespace content::town {
namespace {

/// Least metres between spots along a stretch; each next spot takes the other kerb.
constexpr float kSpacing = 60;
/// Clear of the junction mouths, the crossings and the stop lines.
constexpr float kFromEnds = 20;
/// From the kerb to the bike's middle: clear of the traffic in the outer lane.
constexpr float kFromKerb = 0.65f;
constexpr float kFromKerbInAnAlley = 0.5f;
/// Metres between the places tried along a stretch.
constexpr float kTry = 5;

struct Keepout {
    Vec2 centre;
    float radius;
};

std::vector<Keepout> keepouts(const TownPlan& plan) {
    std::vector<Keepout> out;
    const auto add = [&](Vec3 point, float radius) { out.push_back({planar(point), radius}); };
    for (const Placement& block : roadBlockPlaces()) add(block.position, 35);
    for (const Gate& gate : plan.gates) add(gate.closed.position, 6 + gate.width / 2);
    for (const Barrier& barrier : plan.barriers) add(barrier.hinge.position, 10);
    for (const Place& place : plan.places) add(place.placement.position, 12);
    for (const std::vector<Place>* doors : {&plan.restaurants, &plan.addresses})
        for (const Place& door : *doors) add(door.placement.position, 7);
    for (const TrafficLight& light : plan.roadside.trafficLights) add(light.stopLine.position, 14);
    for (const Prop& prop : plan.roadside.props)
        if (prop.kind == PropKind::BusStop || prop.kind == PropKind::Skip) add(prop.placement.position, 12);
    for (const Plant& plant : plan.roadside.plants)
        if (plant.fromRoad < 0.5f) add(plant.position, 2.5f);
    return out;
}

bool clearOfSites(const TownPlan& plan, Vec2 point) {
    return std::ranges::none_of(plan.sites, [&](const Site& site) { return site.footprint().distanceTo(point) < 8; });
}

} // namespace

std::vector<Place> bikeParkingSpots(const TownPlan& plan) {
    const std::vector<Keepout> away = keepouts(plan);
    std::vector<Place> spots;
    for (const Stretch& stretch : plan.roads.stretches) {
        const bool alley = stretch.kind == RoadKind::Alley;
        // Not the highway, nor the dirt tracks; a country road's bike stands on its edge.
        if (stretch.kind == RoadKind::Highway || stretch.kind == RoadKind::Dirt) continue;
        // An alley's lane runs closer to its kerb.
        const float fromKerb = alley ? kFromKerbInAnAlley : kFromKerb;
        const float length = stretch.length();
        float last = -kSpacing;
        for (float along = kFromEnds; along <= length - kFromEnds; along += kTry) {
            if (along - last < kSpacing) continue;
            const bool forwards = spots.size() % 2 == 0;
            const RoadSection section = stretch.travelled(forwards, along);
            const Vec3 point = section.at(stretch.profile.halfWidth - fromKerb);
            const Vec2 flat = planar(point);
            if (std::ranges::any_of(away, [&](const Keepout& k) { return distance(k.centre, flat) < k.radius; }))
                continue;
            if (!clearOfSites(plan, flat)) continue;
            last = along;
            spots.push_back(
                {"MotoEstacionada" + std::to_string(spots.size() + 1), {point, headingOf(section.forward)}});
        }
    }
    return spots;
}

} // namespace content::town
