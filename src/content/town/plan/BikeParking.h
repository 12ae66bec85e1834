#pragma once

#include "content/town/plan/Sites.h"

#include <vector>

namespace content::town {

struct TownPlan;

/// Kerbside spots where a bike may stand parked, along every road but the highway and the dirt tracks, clear of
/// junctions, gates, bus stops, road blocks and the places where jobs stop. Each lies on the road surface beside the
/// right-hand kerb (a country road's edge), heading with the traffic, and is named "MotoEstacionada" and a number.
std::vector<Place> bikeParkingSpots(const TownPlan& plan);

} // namespace content::town
