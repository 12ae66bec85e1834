#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundGroup.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class Playback;
class SampleFilter;

/// How a positional sound fades between its minimum and maximum distance. Beyond the maximum it fades no further.
enum class Rolloff {
    Logarithmic, ///< Minimum distance over distance, as in open air.
    Linear,      ///< Down to silence at the maximum.
    Custom,      ///< A curve over distance divided by the maximum.
};

/// Plays one clip at a time, and any number of one-shots over it. Changes are heard from the end of the frame.
/// Disabling it, or deactivating or destroying its object, stops it; while that lasts it refuses to play.
class SoundSource : public Component {
public:
    static constexpr int kOrder = kEngineOrder;
    static constexpr int kLowestPriority = 256;

    /// From the position last set, else from the start; a clip already playing starts again.
    void play() { playAt(0); }
    void playAfter(float seconds);
    /// Starts on the very sample at which Audio::clock() reaches `clock`; at once when that has passed.
    void playAt(double clock);
    /// Leaves the source's own clip alone. `volume` multiplies the source's.
    void playOnce(Asset<SoundClip> clip, float volume = 1);
    /// One-shots too. Rewinds.
    void stop();
    void pause();
    void resume();

    /// Its clip or a one-shot is sounding or waiting to start. False after pause(), but true in the global pause.
    bool isPlaying() const;
    /// Playing, but not mixed: it is inaudible or outranked. Its position still moves on.
    bool isVirtual() const;

    // The position in the clip, in seconds or in the clip's frames.
    float time() const;
    void setTime(float seconds);
    int frame() const;
    void setFrame(int frame);

    const Asset<SoundClip>& clip() const { return m_clip; }
    /// Another clip stops the one that is playing.
    void setClip(Asset<SoundClip> clip);
    bool looping() const { return m_looping; }
    void setLooping(bool looping) { m_looping = looping; }
    /// Off unless set.
    bool playsOnEnable() const { return m_playsOnEnable; }
    void setPlaysOnEnable(bool plays) { m_playsOnEnable = plays; }

    /// Clamped to 0..1.
    float volume() const { return m_volume; }
    void setVolume(float volume);
    bool muted() const { return m_muted; }
    void setMuted(bool muted) { m_muted = muted; }
    /// The playing speed; 0 and below stand still.
    float pitch() const { return m_pitch; }
    void setPitch(float pitch);
    /// 0 is the most important, 256 the least.
    int priority() const { return m_priority; }
    void setPriority(int priority);
    const Asset<SoundGroup>& group() const { return m_group; }
    void setGroup(Asset<SoundGroup> group) { m_group = std::move(group); }
    /// Keeps playing during Audio::setPaused(true).
    bool ignoresPause() const { return m_ignoresPause; }
    void setIgnoresPause(bool ignores) { m_ignoresPause = ignores; }

    /// 0, the default, is heard the same everywhere; 1 comes from its object's position.
    float spatialBlend() const { return m_spatialBlend; }
    void setSpatialBlend(float blend);
    /// In metres. Full volume up to the minimum.
    float minDistance() const { return m_minDistance; }
    void setMinDistance(float metres) { m_minDistance = metres; }
    float maxDistance() const { return m_maxDistance; }
    void setMaxDistance(float metres) { m_maxDistance = metres; }
    Rolloff rolloff() const { return m_rolloff; }
    void setRolloff(Rolloff rolloff) { m_rolloff = rolloff; }
    const Curve& rolloffCurve() const { return m_rolloffCurve; }
    /// Also selects Rolloff::Custom.
    void setRolloffCurve(Curve curve);
    /// The share of its volume that is left so many metres away.
    float gainAtDistance(float metres) const;
    /// Degrees: 0 is a point, 180 is as loud in both ears from anywhere, 360 swaps the sides.
    float spread() const { return m_spread; }
    void setSpread(float degrees);
    /// 1 shifts the pitch as motion does in air, 0 not at all.
    float dopplerLevel() const { return m_dopplerLevel; }
    void setDopplerLevel(float level);
    /// How much of it a reverb zone takes up; 0 keeps it out of every zone.
    float reverbZoneMix() const { return m_reverbZoneMix; }
    void setReverbZoneMix(float mix);

    /// At most so many filters run on one source; those added beyond are not heard.
    static constexpr int kMostFilters = 4;
    /// The first filter, or null.
    std::shared_ptr<SampleFilter> filter() const { return m_filters.empty() ? nullptr : m_filters.front(); }
    /// Replaces every filter with this one; null removes them all. A clone starts without any.
    void setFilter(std::shared_ptr<SampleFilter> filter);
    /// Runs after those added before it.
    void addFilter(std::shared_ptr<SampleFilter> filter);
    void removeFilter(const std::shared_ptr<SampleFilter>& filter);
    const std::vector<std::shared_ptr<SampleFilter>>& filters() const { return m_filters; }

    void onEnable();
    void onDisable() { stop(); }

private:
    Playback& playback();

    Asset<SoundClip> m_clip;
    Asset<SoundGroup> m_group;
    Curve m_rolloffCurve;
    Rolloff m_rolloff = Rolloff::Logarithmic;
    float m_volume = 1;
    float m_pitch = 1;
    float m_spatialBlend = 0;
    float m_minDistance = 1;
    float m_maxDistance = 500;
    float m_spread = 0;
    float m_dopplerLevel = 1;
    float m_reverbZoneMix = 1;
    int m_priority = 128;
    int m_nextStartFrame = 0;
    bool m_looping = false;
    bool m_playsOnEnable = false;
    bool m_muted = false;
    bool m_ignoresPause = false;
    Transient<std::vector<std::shared_ptr<SampleFilter>>> m_filters;
    Transient<std::shared_ptr<Playback>> m_playback;
};

} // namespace engine
