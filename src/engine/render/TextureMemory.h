#pragma once

#include <cstdint>

namespace engine {

/// Bytes of the textures that are on the graphics chip now.
int64_t textureMemory();

} // namespace engine
