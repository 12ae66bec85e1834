#pragma once

#include "content/town/plan/Roadside.h"

namespace content::town {

class Occupancy;

/// How wooded the open land is at a point, in 0..1.
float woodedAt(Vec2 point);

/// Adds woods, back-yard trees, scrub and rocks wherever the ground is still free.
void plantWilds(const Terrain& terrain, const Occupancy& occupancy, Roadside& scenery);

} // namespace content::town
