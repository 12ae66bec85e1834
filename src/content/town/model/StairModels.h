#pragma once

#include "content/town/model/Patch.h"
#include "content/town/plan/Hillside.h"

namespace content::town {

/// Draws the flights of a stairway whose middles lie in the patch: a ramp between low walls from afar, and the
/// steps on it from close by. They do not collide: the slope under them carries whoever climbs.
void modelStairway(const Stairway& stairway, Patch& patch);

} // namespace content::town
