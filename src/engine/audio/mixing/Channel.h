#pragma once

#include "engine/audio/mixing/MixPlan.h"

#include <span>

namespace engine {

/// One source's way through the mixer: its voices summed, filtered, and panned into the mix. Audio thread only.
class Channel {
public:
    /// Adds the block to the interleaved `stereo` and to the zone reverb's `send`. False when it added nothing.
    bool mix(const ChannelPlan& plan, std::span<const VoicePlan> voices, const Block& block, float* stereo,
             float* send);

private:
    void pan(const StereoBlock& samples, int channels, int frames, const ChannelGains& target, float* stereo,
             float* send);

    EffectChain m_effects;
    ChannelGains m_gains;
    bool m_wasSounding = false;
};

} // namespace engine
