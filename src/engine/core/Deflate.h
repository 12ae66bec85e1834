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
};

} // namespace engine
