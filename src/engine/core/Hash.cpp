/*
 * Hashes bytes or text through one shared loop, run with the basis and prime of the result's
 * width. Empty input returns the basis itself.
 */
#include "engine/core/Hash.h"

#include "engine/core/Text.h"

namespace engine {

namespace {

constexpr std::uint32_t kBasis32 = 0x811c9dc5;
constexpr std::uint32_t kPrime32 = 16777619;
constexpr std::uint64_t kBasis64 = 0xcbf29ce484222325;
constexpr std::uint64_t kPrime64 = 0x100000001b3;

template <class Word, class Units> Word fnv(const Units& units, Word basis, Word prime) {
    Word hash = basis;
    // Unsigned arithmetic wraps the product to the word's width. Multiplying before the xor would
    // give different values.
    for (const auto unit : units) hash = (hash ^ unit) * prime;
    return hash;
}

} // namespace

std::uint32_t fnv32(std::span<const std::uint8_t> bytes) {
    return fnv(bytes, kBasis32, kPrime32);
}

std::uint64_t fnv64(std::span<const std::uint8_t> bytes) {
    return fnv(bytes, kBasis64, kPrime64);
}

std::uint32_t fnv32OfUtf16(std::string_view value) {
    return fnv(text::toUtf16(value), kBasis32, kPrime32);
}

} // namespace engine
