#pragma once

#include "engine/Prelude.h"
#include "engine/render/Mesh.h"

namespace content::town {

struct RoadNetwork;

/// Each is one welded mesh: a seam between two meshes would throw a rider.
struct RoadColliders {
    MeshData asphalt;
    MeshData dirt;
    MeshData pavements;
};

RoadColliders roadColliders(const RoadNetwork& roads);

} // namespace content::town
