#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/audio/detail/EffectPlans.h"
#include "engine/audio/mixing/MixPlan.h"
#include "engine/core/Ref.h"
#include "engine/math/Mat4.h"

#include <optional>

namespace engine {

class SoundSource;

/// The main thread's record of what one source has sounding. It outlives the source for as long as that takes to
/// fade out.
class Playback {
public:
    explicit Playback(Ref<SoundSource> source);

    void startClip(Asset<SoundClip> clip, int position, std::int64_t startFrame);
    void startOneShot(Asset<SoundClip> clip, float gain);
    /// Cross-fades to another position. The clip must be playing or paused.
    void seek(int position);
    void stopClip();
    void stopAll();
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    bool isPlaying() const;
    bool isVirtual() const { return m_virtual; }
    /// The voice of the source's own clip, until it ends or is stopped.
    const Voice* clipVoice() const;

    /// Reads the source and its place for this frame. False once there is nothing left to hear.
    bool refresh(const Pose& ears, bool globalPause);
    int priority() const { return m_priority; }
    float loudness() const { return m_plan.gains.loudness(); }
    void loadClips(bool wait);
    void addTo(MixPlan& plan, bool heard);

    /// Whether the audio system has it in its list.
    bool followed = false;

private:
    struct Entry {
        Asset<SoundClip> clip;
        std::shared_ptr<Voice> voice;
        VoiceControls controls;
        bool oneShot = false;

        bool live() const { return !controls.stopped && !voice->finished(); }
    };

    void start(Asset<SoundClip> clip, int position, std::int64_t startFrame, VoiceControls controls, bool oneShot);
    void readSource(const SoundSource& source, const Pose& ears);
    float followDoppler(float distance, float level);

    Ref<SoundSource> m_source;
    std::vector<Entry> m_entries;
    ChannelPlan m_plan;
    KeptEffects m_effects;
    int m_priority = 0;
    bool m_paused = false;
    bool m_virtual = false;
    float m_tailSecondsLeft = 0; ///< Of its own reverb, once the voices are over.
    std::optional<float> m_lastDistance;
    std::optional<float> m_recedingSpeed; ///< Metres a second, smoothed.
};

} // namespace engine
