#pragma once

#include "content/town/model/Patch.h"

namespace content::town {

class Terrain;
struct TownPlan;

/// What the ground is painted, which the map picture shares.
Color groundColorAt(const Terrain& terrain, Vec2 point);

/// Draws the patch's square of the terrain, with its grass.
void modelGround(const Terrain& terrain, Patch& patch);

/// The terrain between two corners as collision meshes, since footsteps tell sand from grass by the collider.
struct GroundColliders {
    MeshData grass;
    MeshData sand;
};
GroundColliders groundColliders(const Terrain& terrain, Vec2 min, Vec2 max);

/// The open sea, with the distance from the waterline in each vertex's u.
MeshData seaMesh(const TownPlan& plan);
/// A strip just over the sand for the waves to run up, with the distance from the waterline in u.
MeshData surfMesh(const TownPlan& plan);

} // namespace content::town
