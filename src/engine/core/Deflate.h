#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Raw DEFLATE streams, with no zlib or gzip wrapping, as files that other programs write carry them. Any thread.
class Deflate {
public:
    /// At the smallest output the library can make.
    static Result<std::vector<std::uint8_t>> compress(std::span<const std::uint8_t> bytes);
    /// Fails unless the stream ends exactly after `size` bytes: a short or a long one is damaged.
    static Result<std::vector<std::uint8_t>> inflate(std::span<const std::uint8_t> stream, std::size_t size);

    /// For what the game keeps squeezed in memory, the town's meshes and the pictures not yet on the chip: the fastest
    /// level, in the zlib format, two to three times as quick as zlib's own fastest for about the same size.
    static std::vector<std::uint8_t> squeeze(std::span<const std::uint8_t> bytes);
    /// False unless the squeezed bytes fill `into` exactly.
    static bool unsqueeze(std::span<const std::uint8_t> squeezed, std::span<std::uint8_t> into);
};

} // namespace engine
