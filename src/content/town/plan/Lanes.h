#pragma once

#include "content/town/plan/Planar.h"

#include <optional>

namespace content::town {

struct RoadNetwork;

/// Indices into the plan's lanes and that lane's points.
struct LaneLink {
    size_t lane = 0;
    size_t point = 0;
};

struct LanePoint {
    /// On the road's surface.
    Vec3 position;
    float speedKmh = 0;
    /// Where a driver may leave the lane. A lane's last point always has one.
    std::optional<LaneLink> link;
};

/// A one-way chain of points: along a stretch, or one way through a junction.
struct Lane {
    std::vector<LanePoint> points;
    bool crossesJunction = false;
    /// Dirt roads: routes may use them, traffic does not. The other lanes stay connected without them.
    bool routeOnly = false;
};

std::vector<Lane> drawLanes(const RoadNetwork& network);

} // namespace content::town
