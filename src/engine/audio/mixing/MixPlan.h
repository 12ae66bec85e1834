#pragma once

#include "engine/audio/mixing/EffectChain.h"
#include "engine/audio/mixing/Voice.h"

#include <vector>

namespace engine {

class Channel;
class SampleFilter;

struct VoicePlan {
    std::shared_ptr<Voice> voice;
    VoiceControls controls;
};

/// How loud a source is in the mix.
struct ChannelGains {
    float direct = 0;          ///< Its non-positional share, which keeps a stereo clip's sides.
    float left = 0, right = 0; ///< Its positional share, panned.
    float send = 0;            ///< The share of all that which also enters the zone reverb.

    float loudness() const { return direct + left + right; }
};

/// What one source should sound like.
struct ChannelPlan {
    std::shared_ptr<Channel> channel;
    int firstVoice = 0, voiceCount = 0; ///< Into MixPlan::voices.
    float pitch = 1;
    ChannelGains gains; ///< All zero makes it virtual: its voices move on unheard, at almost no cost.
    std::array<std::shared_ptr<SampleFilter>, 4> filters; ///< In order; the first null ends them.
    EffectPlan effects;
};

/// Everything the audio thread needs, rewritten by the main thread every frame.
///
/// A plan keeps alive all that it names, and only the main thread ever rewrites one. So nothing the audio thread uses
/// can be freed under it, and it never frees anything itself.
struct MixPlan {
    std::vector<ChannelPlan> channels;
    std::vector<VoicePlan> voices;
    ReverbSettings zoneRoom;
    float zoneGain = 0; ///< 0 outside every reverb zone.
    EffectPlan listenerEffects;
    float volume = 1;
};

} // namespace engine
