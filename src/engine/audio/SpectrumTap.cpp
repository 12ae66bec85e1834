/*
 * Copies a source's first channel into a ring on the audio thread, and on the main thread turns
 * the newest stretch of it into magnitudes with a real FFT. The threads share the ring and a
 * running count of samples written, whose low bits give the slot. Clearing only notes that count,
 * so the audio thread never has to wait.
 */
#include "engine/audio/SpectrumTap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <kiss_fftr.h>
#include <numbers>
#include <stdexcept>

namespace engine {

struct SpectrumTap::Transform {
    int size = 0;
    kiss_fftr_cfg config = nullptr;
    std::vector<float> window;
    std::vector<float> input;
    std::vector<kiss_fft_cpx> output;
    float scale = 1;

    ~Transform() { kiss_fftr_free(config); }

    void resize(int samples) {
        if (samples == size) return;
        kiss_fftr_free(config);
        config = kiss_fftr_alloc(samples, 0, nullptr, nullptr);
        if (!config) throw std::bad_alloc();
        size = samples;
        window.resize(samples);
        input.resize(samples);
        // A real FFT of n samples gives n / 2 + 1 values, 5 for 8 samples; spectrum() leaves out
        // the last, at half the sample rate.
        output.resize(samples / 2 + 1);
        // Four-term Blackman-Harris: its side lobes sit 92 dB down, so a loud bass does not smear into the mids.
        double sum = 0;
        for (int i = 0; i < samples; ++i) {
            const double x = 2 * std::numbers::pi * i / (samples - 1);
            window[i] = float(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x));
            sum += window[i];
        }
        // A sine of amplitude 1 centred on a bin reaches half the window's sum there, so this
        // factor brings it back to 1.
        scale = float(2 / sum);
    }
};

SpectrumTap::SpectrumTap() : m_ring(kRing), m_transform(std::make_unique<Transform>()) {}

SpectrumTap::~SpectrumTap() = default;

void SpectrumTap::process(std::span<float> block, int channels, double) {
    if (channels < 1) return;
    // Relaxed is enough here, as no other thread writes this count.
    std::int64_t written = m_written.load(std::memory_order_relaxed);
    // kRing is 16384, a power of two, so the mask wraps the count: sample 16384 goes to slot 0
    // again.
    for (size_t i = 0; i < block.size(); i += size_t(channels)) m_ring[size_t(written++ & (kRing - 1))] = block[i];
    // The release makes the samples visible before the count that covers them, and pairs with the
    // acquire in spectrum().
    m_written.store(written, std::memory_order_release);
}

void SpectrumTap::clear() {
    m_clearedAt.store(m_written.load(std::memory_order_acquire), std::memory_order_relaxed);
}

void SpectrumTap::spectrum(std::span<float> bins) {
    const int count = int(bins.size());
    if (count < 1 || count > kMostBins || !std::has_single_bit(unsigned(count)))
        throw std::invalid_argument("a spectrum needs a power of two of bins, up to 4096");
    std::ranges::fill(bins, 0.0f);
    const int samples = 2 * count;
    const std::int64_t written = m_written.load(std::memory_order_acquire);
    // Only samples since the last clear() count: 512 bins stay zero until 1024 new ones have come.
    if (written - m_clearedAt.load(std::memory_order_relaxed) < samples) return;

    Transform& transform = *m_transform;
    transform.resize(samples);
    // The audio thread may overwrite the oldest samples meanwhile; with a ring at least twice the window that would
    // take it longer than a spectrum takes.
    for (int i = 0; i < samples; ++i)
        transform.input[i] = m_ring[size_t((written - samples + i) & (kRing - 1))] * transform.window[i];
    kiss_fftr(transform.config, transform.input.data(), transform.output.data());
    for (int i = 0; i < count; ++i)
        bins[i] = transform.scale * std::sqrt(transform.output[i].r * transform.output[i].r +
                                              transform.output[i].i * transform.output[i].i);
}

} // namespace engine
