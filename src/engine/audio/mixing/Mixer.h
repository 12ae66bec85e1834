#pragma once

#include "engine/audio/dsp/Limiter.h"
#include "engine/audio/dsp/Reverb.h"
#include "engine/audio/mixing/MixPlan.h"
#include "engine/audio/mixing/TripleBuffer.h"

#include <span>

namespace engine {

/// Turns the newest MixPlan into stereo samples. It knows nothing of scenes or devices.
class Mixer {
public:
    explicit Mixer(int sampleRate);

    int sampleRate() const { return m_sampleRate; }
    /// Frames mixed so far. Any thread.
    std::int64_t clock() const { return m_clock.load(std::memory_order_relaxed); }

    /// Main thread: an empty plan to fill, and then to publish.
    MixPlan& beginPlan();
    void publishPlan() { m_plans.publish(); }

    /// Audio thread: fills `stereo`, interleaved. Never allocates, frees or waits.
    void mix(std::span<float> stereo);

private:
    void mixBlock(const MixPlan& plan, int frames);
    /// False when it added nothing.
    bool addZoneReverb(const MixPlan& plan, int frames);

    const int m_sampleRate;
    TripleBuffer<MixPlan> m_plans;
    std::atomic<std::int64_t> m_clock = 0;

    StereoBlock m_mix{};
    MonoBlock m_send{};
    Reverb m_zoneReverb;
    ReverbSettings m_zoneRoom;
    int m_zoneFramesLeft = 0; ///< Until the zone reverb has emptied and can rest.
    EffectChain m_listenerEffects;
    float m_volume = 1;
    Limiter m_limiter;
};

} // namespace engine
