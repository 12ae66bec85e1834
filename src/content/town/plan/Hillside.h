#pragma once

#include "content/town/plan/Lots.h"

#include <optional>

namespace content::town {

class Occupancy;

/// Concrete steps that climb the hillside between the houses, from an alley's kerb up the slope.
struct Stairway {
    /// On the ground, about two metres apart, bottom first.
    std::vector<Vec3> points;
    float width = 1.6f;
    /// For each flight, by the index of its top point, the sides where another path joins it and its low wall
    /// gives way: `kOpenLeft`, `kOpenRight`. Empty where none does.
    std::vector<uint8_t> openSides;

    static constexpr uint8_t kOpenLeft = 1;
    static constexpr uint8_t kOpenRight = 2;
};

/// How thickly the favela's houses stand at a point, in 0..1: for what stands in for them from afar.
float builtUpAt(Vec2 point);

/// Keeps the stairs' ground free, before any house is placed.
std::vector<Stairway> layStairways(const RoadNetwork& roads, const Terrain& terrain, Occupancy& occupancy);
/// Builds the bare slopes round the favela up with houses, each stepped above the one below it.
void buildHillside(const Terrain& terrain, Occupancy& occupancy, std::vector<Lot>& lots);
/// Builds the face of the hill behind the beach up the same way, with stairs from the kerbs below it. Gives where
/// the water tank that its houses share stands, at the top, if the paths leave room for it.
std::optional<Placement> buildBeachHillside(const RoadNetwork& roads, const Terrain& terrain, Occupancy& occupancy,
                                            std::vector<Lot>& lots, std::vector<Stairway>& stairways);

} // namespace content::town
