/*
 * Edits a run of samples in place: mixing, gain, envelopes, filters, echo, drive and reverb. The
 * editing calls return the signal itself so that they chain, and their order matters because the
 * level setters measure what is there at that moment. A circular signal stands for a loop: sounds
 * added past its end carry on at its start, and filters are warmed on its tail. Fixed and moving
 * filters share one routine, and echo and reverb rely on add for the wrapping.
 */
#include "content/sounds/kit/Signal.h"

#include "engine/audio/dsp/Biquad.h"
#include "engine/audio/dsp/Reverb.h"

#include <algorithm>
#include <cmath>

namespace content::sounds {
namespace {

using engine::Biquad;

/// A circular signal runs this much of its end through a filter first, so that the filter meets the start already warm.
constexpr float kWarmUpSeconds = 0.5f;
// A swept filter is redesigned once per 16 frames, since doing so for each sample would cost far
// more.
constexpr int kFramesPerSweepStep = 16;
constexpr float kInaudible = 1e-6f;

float timeOf(int frame) {
    return float(frame) / kSampleRate;
}

float smoothRise(float share) {
    const float t = std::clamp(share, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

Signal::Signal(float seconds, bool circular) : m_samples(framesIn(seconds)), m_circular(circular) {}

int Signal::framesIn(float seconds) {
    // At least one frame, even for zero or negative lengths, so the mean in rms and the modulo in
    // add never divide by zero.
    return std::max(1, int(std::lround(double(seconds) * kSampleRate)));
}

float Signal::peak() const {
    float peak = 0;
    for (float sample : m_samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

float Signal::rms() const {
    double energy = 0;
    for (float sample : m_samples) energy += sample * sample;
    return float(std::sqrt(energy / frames()));
}

Signal& Signal::add(const Signal& other, float gain, float atSeconds) {
    size_t start = size_t(std::lround(std::max(atSeconds, 0.0f) * double(kSampleRate)));
    // A start beyond the loop's end is brought back into it. Without a loop, such a start adds
    // nothing.
    if (m_circular) start %= m_samples.size();
    std::span<const float> rest = other.samples();
    // In a loop of 100 frames, 30 frames added at 90 fill the last 10 and then the first 20. A
    // sound longer than the loop goes round again and piles up on itself; in a signal that is not
    // circular the excess is dropped.
    while (!rest.empty() && start < m_samples.size()) {
        const size_t count = std::min(rest.size(), m_samples.size() - start);
        std::transform(rest.begin(), rest.begin() + count, m_samples.begin() + start, m_samples.begin() + start,
                       [gain](float added, float sample) { return sample + gain * added; });
        rest = rest.subspan(count);
        start = m_circular ? 0 : m_samples.size();
    }
    return *this;
}

Signal& Signal::multiply(const Signal& other) {
    // Past the end of a shorter `other` the result is silence; it is not repeated, even in a loop.
    for (int i = 0; i < frames(); ++i) m_samples[i] *= i < other.frames() ? other.m_samples[i] : 0;
    return *this;
}

Signal& Signal::scale(float gain) {
    for (float& sample : m_samples) sample *= gain;
    return *this;
}

Signal& Signal::scaleToPeak(float target) {
    // The floor keeps a silent signal silent instead of dividing by zero.
    return scale(target / std::max(peak(), kInaudible));
}

Signal& Signal::scaleToRms(float target) {
    return scale(target / std::max(rms(), kInaudible));
}

Signal& Signal::shape(const Contour& gain) {
    for (int i = 0; i < frames(); ++i) m_samples[i] *= gain(timeOf(i));
    return *this;
}

Signal& Signal::strike(float attack, float fall) {
    const int attackFrames = framesIn(attack);
    // The share of the level that survives one frame; after `fall` seconds the product is 1/e.
    const float kept = std::exp(-1 / (fall * kSampleRate));
    float gain = 1;
    for (int i = 0; i < frames(); ++i) {
        // The gain holds at 1 during the attack, so the fall begins where the rise ends. Once it
        // drops below a millionth, after about 14 falls, it stays at zero.
        gain = gain > kInaudible ? gain * (i < attackFrames ? 1 : kept) : 0;
        m_samples[i] *= i < attackFrames ? smoothRise(float(i) / float(attackFrames)) : gain;
    }
    return *this;
}

Signal& Signal::fade(float in, float out) {
    // A fade longer than the signal is cut to its length, and the two may overlap and multiply. A
    // length of 0 still counts as one frame, so the first and last samples always become zero.
    const int inFrames = std::min(framesIn(in), frames());
    const int outFrames = std::min(framesIn(out), frames());
    for (int i = 0; i < inFrames; ++i) m_samples[i] *= smoothRise(float(i) / float(inFrames));
    for (int i = 0; i < outFrames; ++i) m_samples[frames() - 1 - i] *= smoothRise(float(i) / float(outFrames));
    return *this;
}

Signal& Signal::sweep(const std::function<Biquad(float)>& design) {
    engine::BiquadState state;
    // With `keep` false the samples pass through the filter only to build up its state and are
    // left unchanged.
    const auto run = [&](int from, bool keep) {
        for (int start = from; start < frames(); start += kFramesPerSweepStep) {
            const Biquad step = design(timeOf(start));
            for (int i = start; i < std::min(start + kFramesPerSweepStep, frames()); ++i) {
                const float filtered = state.process(step, m_samples[i]);
                if (keep) m_samples[i] = filtered;
            }
            state.flushTail();
        }
    };
    // The loop's last half second, or all of a shorter loop, is run first. It has to come before
    // the kept pass, which overwrites those samples, and it prevents a jump at the seam.
    if (m_circular) run(std::max(0, frames() - framesIn(kWarmUpSeconds)), false);
    run(0, true);
    return *this;
}

Signal& Signal::filter(const Biquad& filter) {
    // A constant design makes this a sweep that stands still, so fixed filters get the same
    // warm-up.
    return sweep([&](float) { return filter; });
}

Signal& Signal::lowPass(float hertz, float q) {
    return filter(Biquad::lowPass(hertz, q, kSampleRate));
}

Signal& Signal::highPass(float hertz, float q) {
    return filter(Biquad::highPass(hertz, q, kSampleRate));
}

Signal& Signal::bandPass(float hertz, float q) {
    return filter(Biquad::bandPass(hertz, q, kSampleRate));
}

Signal& Signal::resonate(float hertz, float q, float gain) {
    return filter(Biquad::peak(hertz, q, gain, kSampleRate));
}

Signal& Signal::sweepLowPass(const Contour& hertz, float q) {
    return sweep([&](float time) { return Biquad::lowPass(hertz(time), q, kSampleRate); });
}

Signal& Signal::sweepBandPass(const Contour& hertz, float q) {
    return sweep([&](float time) { return Biquad::bandPass(hertz(time), q, kSampleRate); });
}

Signal& Signal::echo(float delay, float feedback) {
    constexpr float kQuietestRepeat = 0.01f;
    // The repeats are taken from a copy because add would otherwise read samples it had already
    // changed.
    const Signal dry = *this;
    float at = delay;
    // A feedback of -0.45 gives five repeats, the last at -0.018; the next, 0.008, is too quiet.
    // The magnitude must stay below 1, or the loop would not end.
    for (float gain = feedback; std::abs(gain) > kQuietestRepeat; gain *= feedback, at += delay) add(dry, gain, at);
    return *this;
}

Signal& Signal::overdrive(float amount) {
    // Scaling first makes the distortion depend on `amount` alone and not on the incoming level.
    // With 2.5, a sample at half the peak comes out at 0.86 of it.
    scaleToPeak(amount);
    for (float& sample : m_samples) sample = std::tanh(sample);
    return scaleToPeak();
}

Signal& Signal::reverberate(const engine::ReverbSettings& room, int side) {
    constexpr int kChunk = 256;
    // For a loop the wet copy is longer by the decay time, and the final add wraps that tail onto
    // the start. Otherwise the tail ends with the signal.
    Signal wet(seconds() + (m_circular ? room.decayTime : 0));
    wet.add(*this);
    engine::Reverb reverb(kSampleRate);
    for (int start = 0; start < wet.frames(); start += kChunk) {
        const int count = std::min(kChunk, wet.frames() - start);
        // Cleared for each chunk because the reverb adds to what the buffer holds.
        float stereo[2 * kChunk] = {};
        reverb.addTo(stereo, &wet.m_samples[start], count, room);
        // The buffer interleaves two channels, so `side` must be 0 or 1. The chunk may be
        // overwritten because the reverb has already read it.
        for (int i = 0; i < count; ++i) wet.m_samples[start + i] = stereo[2 * i + side];
    }
    return add(wet);
}

} // namespace content::sounds
