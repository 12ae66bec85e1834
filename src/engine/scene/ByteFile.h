#pragma once

#include "engine/core/Asset.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A built-in resource of raw bytes, read as the format its owner knows.
struct ByteFile : Resource {
    std::vector<uint8_t> bytes;
};

} // namespace engine
