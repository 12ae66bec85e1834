#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// The most frames mixed in one go. Changes take effect at its borders, and ramp over its length.
inline constexpr int kBlockFrames = 256;

using MonoBlock = std::array<float, kBlockFrames>;
using StereoBlock = std::array<float, 2 * kBlockFrames>;

/// The stretch of time being mixed.
struct Block {
    std::int64_t firstFrame = 0; ///< On the audio clock.
    int frames = 0;
    int sampleRate = 0;
};

} // namespace engine
