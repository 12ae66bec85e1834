#pragma once

#include "engine/core/Asset.h"

namespace engine {

class Mesh;

/// Shared simple meshes, centred on the origin. Copy one before editing it.
namespace primitives {
Asset<Mesh> cube();     ///< 1 m a side.
Asset<Mesh> sphere();   ///< 1 m across.
Asset<Mesh> cylinder(); ///< 1 m across, 2 m tall.
Asset<Mesh> capsule();  ///< 1 m across, 2 m tall.
Asset<Mesh> quad();     ///< 1 m a side, upright, seen when looking along +z.
Asset<Mesh> plane();    ///< 10 m a side, facing up.
} // namespace primitives

} // namespace engine
