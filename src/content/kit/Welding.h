#pragma once

#include "content/kit/MeshBuilder.h"

namespace content {

/// For each vertex, the index of the first vertex at the same position (to within a twentieth of a millimetre).
std::vector<MeshBuilder::Index> weldPositions(const std::vector<Vertex>& vertices);

} // namespace content
