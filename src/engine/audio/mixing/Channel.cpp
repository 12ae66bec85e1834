#include "engine/audio/mixing/Channel.h"

#include "engine/audio/SampleFilter.h"
#include "engine/audio/dsp/Ramp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kCentreGain = std::numbers::sqrt2_v<float> / 2;

/// Runs code that the mixer cannot vouch for. One NaN would stay in the reverb for good, so a bad block is silenced.
void runFilter(SampleFilter& filter, std::span<float> samples, int channels, const Block& block) {
    bool usable = false;
    try {
        filter.process(samples, channels, double(block.firstFrame) / block.sampleRate);
        usable = std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); });
    } catch (...) {
        // The audio thread can neither log nor stop; a filter that cares reports its own failures.
    }
    if (!usable) std::ranges::fill(samples, 0.0f);
}

struct Gains {
    Ramp direct, toLeft, toRight, toSend;
};

// Unaliased, with a count that is often known, so that the compiler may run them on several frames at once.
template <class Count>
void panMono(Count frames, const float* __restrict in, float* __restrict stereo, float* __restrict send, Gains gains) {
    for (int i = 0; i < int(frames); ++i) {
        const float centre = kCentreGain * gains.direct.at(i);
        const float left = in[i] * (centre + gains.toLeft.at(i)), right = in[i] * (centre + gains.toRight.at(i));
        stereo[2 * i] += left;
        stereo[2 * i + 1] += right;
        send[i] += 0.5f * (left + right) * gains.toSend.at(i);
    }
}

template <class Count>
void panStereo(Count frames, const float* __restrict in, float* __restrict stereo, float* __restrict send,
               Gains gains) {
    for (int i = 0; i < int(frames); ++i) {
        const float middle = kCentreGain * (in[2 * i] + in[2 * i + 1]);
        const float left = in[2 * i] * gains.direct.at(i) + middle * gains.toLeft.at(i);
        const float right = in[2 * i + 1] * gains.direct.at(i) + middle * gains.toRight.at(i);
        stereo[2 * i] += left;
        stereo[2 * i + 1] += right;
        send[i] += 0.5f * (left + right) * gains.toSend.at(i);
    }
}

} // namespace

bool Channel::mix(const ChannelPlan& plan, std::span<const VoicePlan> voices, const Block& block, float* stereo,
                  float* send) {
    if (plan.gains.loudness() == 0 && m_gains.loudness() == 0) {
        for (const VoicePlan& entry : voices) entry.voice->skip(block, entry.controls, plan.pitch);
        m_wasSounding = false;
        return false;
    }

    int channels = 1;
    for (const VoicePlan& entry : voices) channels = std::max(channels, entry.voice->channels());
    StereoBlock samples;
    const std::span<float> used(samples.data(), size_t(block.frames) * channels);
    std::ranges::fill(used, 0.0f);
    bool sounding = false;
    for (const VoicePlan& entry : voices)
        sounding |= entry.voice->render(samples.data(), channels, block, entry.controls, plan.pitch);

    // Out of silence there is nothing to ramp from, and a ramp would blunt the attack.
    if (sounding && !m_wasSounding && plan.gains.loudness() > 0) m_gains = plan.gains;
    m_wasSounding = sounding;

    if (sounding)
        for (const std::shared_ptr<SampleFilter>& filter : plan.filters) {
            if (!filter) break;
            runFilter(*filter, used, channels, block);
        }
    channels = m_effects.process(samples, channels, block.frames, plan.effects);
    pan(samples, channels, block.frames, plan.gains, stereo, send);
    return true;
}

void Channel::pan(const StereoBlock& samples, int channels, int frames, const ChannelGains& target, float* stereo,
                  float* send) {
    const Ramp direct(m_gains.direct, target.direct, frames);
    const Ramp toLeft(m_gains.left, target.left, frames);
    const Ramp toRight(m_gains.right, target.right, frames);
    const Ramp toSend(m_gains.send, target.send, frames);
    const Gains gains{direct, toLeft, toRight, toSend};
    forFrames(frames, [&](auto count) {
        if (channels == 1)
            panMono(count, samples.data(), stereo, send, gains);
        else
            panStereo(count, samples.data(), stereo, send, gains);
    });
}

} // namespace engine
