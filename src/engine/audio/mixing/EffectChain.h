#pragma once

#include "engine/audio/ReverbSettings.h"
#include "engine/audio/dsp/Biquad.h"
#include "engine/audio/mixing/Block.h"

#include <memory>

namespace engine {

class Reverb;

/// The effects asked for on a source or on the listener.
struct EffectPlan {
    static constexpr int kHighPassSlot = 0;
    static constexpr int kLowPassSlot = 1;
    static constexpr int kFirstGroupSlot = 2;
    static constexpr int kSlotCount = 6;

    std::array<Biquad, kSlotCount> filters{}; ///< Slots left at their default cost nothing.
    std::shared_ptr<Reverb> reverb;           ///< None for a dry signal.
    ReverbSettings room;
};

/// Runs an EffectPlan on the audio thread.
class EffectChain {
public:
    /// Works in place on interleaved samples. A reverb makes mono stereo, so this returns the new channel count.
    int process(StereoBlock& samples, int channels, int frames, const EffectPlan& plan);

private:
    void filter(StereoBlock& samples, int channels, int frames, const EffectPlan& plan);
    void reverberate(StereoBlock& samples, int channels, int frames, const EffectPlan& plan);

    std::array<std::array<BiquadState, 2>, EffectPlan::kSlotCount> m_states{};
    float m_dryGain = 1;
};

} // namespace engine
