#pragma once

#include "engine/audio/SampleFilter.h"

#include <atomic>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// Listens to what a source plays, for a spectrum on the main thread. Add it with SoundSource::addFilter; it leaves
/// the samples as they are.
class SpectrumTap : public SampleFilter {
public:
    /// The most bins a spectrum may have; it takes twice as many samples.
    static constexpr int kMostBins = 4096;

    SpectrumTap();
    ~SpectrumTap() override;

    /// Audio thread: keeps the first channel.
    void process(std::span<float> block, int channels, double clock) override;

    /// Main thread: the magnitudes of the latest 2 × bins samples under a Blackman-Harris window, bins being a power
    /// of two up to kMostBins; a full-scale sine reads about 1 in its bin. Bin i spans i × rate / (2 × bins) Hz. Zeros
    /// until it has heard that much. Allocates only when the size changes.
    void spectrum(std::span<float> bins);
    /// Forgets what it has heard, as after a stop.
    void clear();

private:
    static constexpr int kRing = 4 * kMostBins;

    std::vector<float> m_ring;
    std::atomic<std::int64_t> m_written = 0;
    std::atomic<std::int64_t> m_clearedAt = 0;

    struct Transform;
    std::unique_ptr<Transform> m_transform; ///< Main thread only.
};

} // namespace engine
