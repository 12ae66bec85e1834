#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace engine {

/// The most frames mixed in one go. Changes take effect at its borders, and ramp over its length.
inline constexpr int kBlockFrames = 256;

using MonoBlock = std::array<float, kBlockFrames>;
using StereoBlock = std::array<float, 2 * kBlockFrames>;

/// Calls `loop(frames)`, and with a full block passes the count as a constant: a loop over a count the compiler knows
/// it can run on several samples at once, each sample's sums in the same order, so that the result is the same.
template <class Loop> void forFrames(int frames, Loop&& loop) {
    if (frames == kBlockFrames)
        loop(std::integral_constant<int, kBlockFrames>{});
    else
        loop(frames);
}

/// The stretch of time being mixed.
struct Block {
    std::int64_t firstFrame = 0; ///< On the audio clock.
    int frames = 0;
    int sampleRate = 0;
};

} // namespace engine
