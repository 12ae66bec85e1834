#pragma once

#include <span>

namespace engine {

/// Changes a source's samples on the audio thread, before its volume, position and other effects apply.
///
/// The mixer shares ownership for as long as it may call it, so the source and its object can be destroyed at any
/// moment. A filter must therefore own whatever it reads, and never touch a component. It is destroyed on the main
/// thread.
class SampleFilter {
public:
    virtual ~SampleFilter() = default;

    /// `block` is interleaved. `clock` is the audio clock at its first frame, in seconds: the same for every source
    /// in one block. Not called while the source is stopped, paused or virtual. Must not allocate or wait.
    virtual void process(std::span<float> block, int channels, double clock) = 0;
};

} // namespace engine
