/*
 * Filters a block in place and, when the plan names a reverb, adds it and leaves the block stereo.
 * The filters run first, so the reverb is fed the filtered signal. Filter states and the dry gain
 * belong to the chain, so one chain must serve a single signal, with its blocks in order.
 */
#include "engine/audio/mixing/EffectChain.h"

#include "engine/audio/dsp/Decibels.h"
#include "engine/audio/dsp/Ramp.h"
#include "engine/audio/dsp/Reverb.h"

#include <numbers>

namespace engine {

int EffectChain::process(StereoBlock& samples, int channels, int frames, const EffectPlan& plan) {
    filter(samples, channels, frames, plan);
    if (!plan.reverb) return channels;
    reverberate(samples, channels, frames, plan);
    return 2;
}

void EffectChain::filter(StereoBlock& samples, int channels, int frames, const EffectPlan& plan) {
    for (int slot = 0; slot < EffectPlan::kSlotCount; ++slot) {
        const Biquad filter = plan.filters[slot];
        for (int channel = 0; channel < channels; ++channel) {
            float* signal = samples.data() + channel;
            BiquadState state = m_states[slot][channel];
            if (filter.isBypass()) {
                // A bypassed slot leaves the samples alone but shows its state the last two
                // frames, so that a filter switched on later starts from the recent signal. A
                // block of one frame gives that frame twice.
                state.follow(signal[std::max(frames - 2, 0) * channels], signal[(frames - 1) * channels]);
            } else {
                for (int i = 0; i < frames; ++i) signal[i * channels] = state.process(filter, signal[i * channels]);
                state.flushTail();
            }
            m_states[slot][channel] = state;
        }
    }
}

void EffectChain::reverberate(StereoBlock& samples, int channels, int frames, const EffectPlan& plan) {
    // Mono is shared between the two sides at equal power, as the panner would have done.
    const float width = channels == 1 ? std::numbers::sqrt2_v<float> / 2 : 1;
    const Ramp dry(m_dryGain, millibelsToGain(plan.room.dryLevel), frames);
    MonoBlock input;
    // Backwards, because mono widens in place.
    for (int i = frames - 1; i >= 0; --i) {
        // For mono both indices name the same sample: frame 3 reads sample 3 and writes 6 and 7.
        const float left = width * samples[i * channels];
        const float right = width * samples[i * channels + channels - 1];
        // Taken before the dry gain, so a low dry level does not starve the reverb.
        input[i] = 0.5f * (left + right);
        samples[2 * i] = left * dry.at(i);
        samples[2 * i + 1] = right * dry.at(i);
    }
    plan.reverb->addTo(samples.data(), input.data(), frames, plan.room);
}

} // namespace engine
