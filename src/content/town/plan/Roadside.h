#pragma once

#include "content/town/plan/Sites.h"

#include <cstdint>
#include <optional>

namespace content::town {

class Terrain;

struct LampPost {
    enum class Style { Utility, Boulevard };

    /// At the foot of the pole, facing the road.
    Placement foot;
    Style style = Style::Utility;
    /// The post that this one's wires run to.
    std::optional<size_t> wiredTo;

    /// Where the light comes from.
    Vec3 head() const { return foot.toWorld(style == Style::Utility ? Vec3{0, 7, 2.2f} : Vec3{0, 9, 3.2f}); }
};

/// The signal for one approach to a junction.
struct TrafficLight {
    /// At the foot of the pole on the right-hand kerb, heading the way that the traffic goes.
    Placement foot;
    /// The middle of the stop line, with the same heading.
    Placement stopLine;
    float stopLineWidth = 0;
    size_t junction = 0;
    /// 0 or 1: a junction's lights of the same phase are green together.
    int phase = 0;
};

/// `WaterTower`: the tank on legs that the houses of the beach's hill share, at its top.
enum class PropKind { Bench, Bin, BusStop, StopSign, SpeedSign, Parasol, Billboard, Skip, Boat, Rock, WaterTower };

/// A small thing that stands by itself, facing the road.
struct Prop {
    PropKind kind;
    Placement placement;
    uint32_t seed = 0;
};

/// Palm is the leaning coconut palm and RoyalPalm the straight grey column of the avenues; Mango is the broad shade
/// tree of back yards and squares, Flamboyant the wide red-flowering one, and Sapling a young tree tied to its stake.
enum class Species { Palm, Broadleaf, Ipe, Banana, Eucalyptus, Bush, RoyalPalm, Mango, Flamboyant, Sapling };

struct Plant {
    Species species;
    Vec3 position;
    float scale = 1;
    uint32_t seed = 0;
    /// From the nearest kerb, negative on the road.
    float fromRoad = 0;
};

struct Roadside {
    std::vector<LampPost> lampPosts;
    std::vector<TrafficLight> trafficLights;
    std::vector<Prop> props;
    std::vector<Plant> plants;
};

/// How far a bus shelter stands behind its kerb.
inline constexpr float kBusStopKerb = 2;

/// Pedestrian crossings take this much of each end of a town stretch, with the stop line behind them.
inline constexpr float kCrossingDepth = 4.5f;

/// The six police road blocks: each lies in the right-hand lane, heading with the traffic.
std::span<const Placement> roadBlockPlaces();

Roadside furnishRoadside(const RoadNetwork& roads, const Terrain& terrain, const std::vector<Site>& sites);

} // namespace content::town
