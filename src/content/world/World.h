#pragma once

namespace content {

namespace town {
struct TownObjects;
struct TownPlan;
} // namespace town

/// Defines the weather's settings and the template that lights the windows.
void installWorld();

/// Gives the town its street lamps, lit windows, sea, gates and barriers.
void bringTownToLife(const town::TownObjects& town, const town::TownPlan& plan);

} // namespace content
