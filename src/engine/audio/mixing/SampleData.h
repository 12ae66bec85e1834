#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct StreamSource;

enum class LoadState : std::uint8_t { Unloaded, Loading, Loaded, Failed };

/// A clip's samples, shared with the voices that play them. Nothing changes once `state` reads Loaded.
struct SampleData {
    int channels = 1; ///< 1 or 2.
    int sampleRate = 0;
    int frames = 0;
    std::vector<float> samples;                 ///< Interleaved; empty for a streamed clip.
    std::shared_ptr<const StreamSource> stream; ///< Decoded while it plays, instead of samples.
    std::atomic<LoadState> state = LoadState::Unloaded;
};

} // namespace engine
