#pragma once

#include "content/town/model/Patch.h"

namespace content::town {

struct TownPlan;

/// Draws the roads that lie in the patch, with their kerbs, pavements and marks.
void modelRoads(const TownPlan& plan, Patch& patch);
/// What the pavement is made of about a point on it.
Finish pavementAt(const TownPlan& plan, Vec2 point);

} // namespace content::town
