#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// FNV-1a. These values end up in stored files, so they must never change.

std::uint32_t fnv32(std::span<const std::uint8_t> bytes);
std::uint64_t fnv64(std::span<const std::uint8_t> bytes);
/// One step for each UTF-16 unit of the text.
std::uint32_t fnv32OfUtf16(std::string_view text);

} // namespace engine
