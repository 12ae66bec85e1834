#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

enum class LoadState : std::uint8_t { Unloaded, Loading, Loaded, Failed };

/// A clip's samples, shared with the voices that play them. Nothing changes once `state` reads Loaded.
struct SampleData {
    int channels = 1; ///< 1 or 2.
    int sampleRate = 0;
    int frames = 0;
    std::vector<float> samples; ///< Interleaved.
    std::atomic<LoadState> state = LoadState::Unloaded;
};

} // namespace engine
