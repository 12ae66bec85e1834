#pragma once

#include "content/town/model/Patch.h"

namespace content::town {

struct TownPlan;

/// Draws the roads that lie in the patch, with their kerbs, pavements and marks.
void modelRoads(const TownPlan& plan, Patch& patch);

} // namespace content::town
