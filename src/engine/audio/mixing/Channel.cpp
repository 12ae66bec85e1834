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

} // namespace

void Channel::mix(const ChannelPlan& plan, std::span<const VoicePlan> voices, const Block& block, float* stereo,
                  float* send) {
    if (plan.gains.loudness() == 0 && m_gains.loudness() == 0) {
        for (const VoicePlan& entry : voices) entry.voice->skip(block, entry.controls, plan.pitch);
        m_wasSounding = false;
        return;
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
}

void Channel::pan(const StereoBlock& samples, int channels, int frames, const ChannelGains& target, float* stereo,
                  float* send) {
    const Ramp direct(m_gains.direct, target.direct, frames);
    const Ramp toLeft(m_gains.left, target.left, frames);
    const Ramp toRight(m_gains.right, target.right, frames);
    const Ramp toSend(m_gains.send, target.send, frames);
    const auto add = [&](int i, float left, float right) {
        stereo[2 * i] += left;
        stereo[2 * i + 1] += right;
        send[i] += 0.5f * (left + right) * toSend.at(i);
    };

    const float* in = samples.data();
    if (channels == 1) {
        for (int i = 0; i < frames; ++i) {
            const float centre = kCentreGain * direct.at(i);
            add(i, in[i] * (centre + toLeft.at(i)), in[i] * (centre + toRight.at(i)));
        }
        return;
    }
    for (int i = 0; i < frames; ++i) {
        const float middle = kCentreGain * (in[2 * i] + in[2 * i + 1]);
        add(i, in[2 * i] * direct.at(i) + middle * toLeft.at(i), in[2 * i + 1] * direct.at(i) + middle * toRight.at(i));
    }
}

} // namespace engine
