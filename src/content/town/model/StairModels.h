#pragma once

#include "content/town/model/Patch.h"
#include "content/town/plan/Hillside.h"
#include "engine/render/Mesh.h"

namespace content::town {

class Terrain;

/// Draws the flights of a stairway whose middles lie in the patch: a ramp between low walls, the steps on it from
/// close by, and the ramp alone from afar.
void modelStairway(const Stairway& stairway, Patch& patch);

/// One mesh for all the stairs: a ramp through the middle of each riser, so that feet and wheels keep within half a
/// step of the treads, running down into the ground at its ends and sides.
MeshData stairColliders(const std::vector<Stairway>& stairways, const Terrain& terrain);

} // namespace content::town
