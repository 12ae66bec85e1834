#pragma once

namespace content {
namespace town {
struct TownPlan;
}

/// Parks the driving school's car, and another at the impound yard, under the scene roots where the game looks.
void addParkedCars(const town::TownPlan& plan);

} // namespace content
