#pragma once

#include <string>
#include <vector>

namespace content {
namespace town {
struct TownPlan;
}

/// Parks the driving school's car, and another at the impound yard, under the scene roots where the game looks.
void addParkedCars(const town::TownPlan& plan);
/// The templates of those cars.
std::vector<std::string> parkedCarTemplates();

} // namespace content
