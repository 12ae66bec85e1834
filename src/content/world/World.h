#pragma once

namespace content {

namespace town {
struct TownObjects;
struct TownPlan;
} // namespace town

/// Defines the weather's settings, the template that lights the windows, and the look of vehicles' lamps.
void installWorld();

/// Gives the town its street lamps, lit windows, sea, gates and barriers.
void bringTownToLife(const town::TownObjects& town, const town::TownPlan& plan);

} // namespace content
