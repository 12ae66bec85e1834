#pragma once

#include "content/town/plan/Planar.h"

#include <string_view>

namespace content::town {

/// The most important first.
enum class RoadKind { Highway, Avenue, Street, Alley, Country, Dirt };

inline constexpr float kKerbHeight = 0.1f;
inline constexpr float kLaneWidth = 3.4f;

/// The cross-section that all roads of a kind share.
struct RoadProfile {
    int lanesEachWay;
    /// From the centre line to the middle of the innermost lane.
    float firstLaneOffset;
    /// From the centre line to the kerb.
    float halfWidth;
    /// 0 where the road runs on the bare ground, with no kerb.
    float pavementWidth;
    float speedKmh;

    /// From the centre line to the middle of a lane; lane 0 is the innermost.
    float laneOffset(int lane) const { return firstLaneOffset + kLaneWidth * static_cast<float>(lane); }
    float outerWidth() const { return halfWidth + pavementWidth; }
};

/// A two-way road. Both its ends lie on other roads, and it meets every road that it crosses.
struct Road {
    std::string_view name;
    RoadKind kind;
    RoadProfile profile;
    Polyline centreLine;
};

/// The road tunnel runs along x at a fixed z, on the terrain's grid lines.
struct TunnelPlan {
    float westX = 0;
    float eastX = 130;
    float z = 1200;
    float ceilingHeight = 7;
    /// Height of the portals, and the least ground over the road between them.
    float cover = 11;
};
inline constexpr TunnelPlan kTunnel;

std::vector<Road> drawRoads();

} // namespace content::town
