#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/detail/AudioDevice.h"
#include "engine/audio/detail/Playback.h"
#include "engine/audio/detail/VoicePool.h"
#include "engine/audio/mixing/Mixer.h"

namespace engine {

class ReverbZone;

/// Turns the scene into a plan for the mixer once a frame, and keeps something pulling that mixer.
class AudioSystem {
public:
    static AudioSystem& get();

    float volume = 1;
    bool paused = false;
    Audio::Capture capture;

    Mixer& mixer() { return m_mixer; }
    VoicePool& voices() { return m_voices; }
    /// Keeps the playback in the mix until it falls silent.
    void follow(const std::shared_ptr<Playback>& playback);

    void openDevice();
    void closeDevice() { m_device.reset(); }
    void suspendDevice(bool suspended);

    void update();
    /// The part of update() that writes the plan.
    void plan();

private:
    void replaceLostDevice();
    void planSources(MixPlan& plan);
    void planZone(MixPlan& plan);
    void pullMixer();

    /// Its voices are shared with the mixer, which lets go of them in its own time.
    VoicePool m_voices;
    Mixer m_mixer{Audio::kSampleRate};
    std::unique_ptr<AudioDevice> m_device; ///< After the mixer, so that it stops first.
    std::vector<std::shared_ptr<Playback>> m_playbacks;
    std::vector<Playback*> m_ranking;
    std::vector<Ref<ReverbZone>> m_zones;
    Pose m_ears;
    KeptEffects m_listenerEffects;
    double m_framesOwed = 0; ///< With no device: how far the frames have run ahead of the mixer.
};

} // namespace engine
