#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/detail/View.h"

namespace engine {

/// Refills `data` with the quads of the flares in view, as Hidden/Flare takes them.
void buildFlareMesh(const View& view, MeshData& data);

} // namespace engine
