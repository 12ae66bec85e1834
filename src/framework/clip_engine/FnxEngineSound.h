#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundSource.h"

namespace engine {
class SoundListener;
}

namespace clip_engine {

/// The engine speeds that are recorded. Each step above idle has a loop on load and a loop off load.
enum class Step { Idle, IdleLow, Low, LowMid, Mid, MidHigh, High, VeryHigh, Aggression, Count };

/// The loops. The first kSteadyLayerCount are always there; the rest have switches.
enum class Layer {
    Idle,
    IdleLowOn,
    IdleLowOff,
    LowOn,
    LowOff,
    LowMidOn,
    LowMidOff,
    MidOn,
    MidOff,
    MidHighOn,
    MidHighOff,
    HighOn,
    HighOff,
    VeryHighOn,
    VeryHighOff,
    AggressionOn,
    AggressionOff,
    Limiter,
    Count
};

inline constexpr int kSteadyStepCount = int(Step::Aggression);
inline constexpr int kSteadyLayerCount = int(Layer::AggressionOn);
inline constexpr int kLayerCount = int(Layer::Count);

/// For every layer but the limiter, which has no step.
constexpr Step stepOf(Layer layer) {
    return Step((int(layer) + 1) / 2);
}
constexpr bool isOnLoad(Layer layer) {
    return int(layer) % 2 == 1;
}

enum class LoadSource {
    Simulated, ///< Worked out from the pedal, the speed and the gearbox.
    Fed,       ///< Taken from `engineLoad`.
};

/// An engine's sound from looped recordings, cross-faded by rpm and load. It sounds while it is enabled: its first
/// update builds a source for each layer, and disabling it destroys them. Every curve is read at rpmRatio().
class FnxEngineSound : public Behaviour {
public:
    // What the vehicle writes every frame.
    float engineCurrentRPM = 0;
    float maxRPMLimit = 7000;
    bool gasPedalPressing = false;
    bool isShifting = false;
    bool isReversing = false;
    float carCurrentSpeed = 0;
    float carMaxSpeed = 250; ///< In the same unit as the current speed.
    LoadSource loadSource = LoadSource::Simulated;
    float engineLoad = 0; ///< 0..1.

    /// 0..1, and squared on its way to the layers, so that it fades evenly to the ear.
    float masterVolume = 1;
    float pitchMultiplier = 1;
    bool pitchMultiplierOnIdle = true;

    bool useAggression = false; ///< A harsher layer on top of the others.
    float aggressionLevel = 0.5f;
    bool useLimiter = false;
    Curve limiterVolumeCurve = Curve::easeInOut(0.97f, 0, 1, 1);
    /// The share of their volume that the other layers keep under a full limiter layer.
    float limiterDucking = 0.35f;

    // Where it is heard. A change to these takes effect with the next rebuild, which a new group causes by itself.
    Asset<SoundGroup> audioMixer;
    float spatialBlend = 1;
    Rolloff audioRolloffMode = Rolloff::Logarithmic;
    float minDistance = 2;
    float maxDistance = 250;
    float dopplerLevel = 1;

    /// Pauses the layers while the listener is beyond the maximum distance.
    bool pauseWhenFar = true;
    /// For that test; with none, the one that hears.
    Ref<SoundListener> audioListener;
    /// Raises the group's kPresenceParameter with the load, when the group has it.
    bool drivesMixer = false;
    static constexpr std::string_view kPresenceParameter = "EnginePresence";
    /// The listener is inside the helmet or the cabin. Whoever loads the clips picks a set by it.
    bool interior = false;

    /// Swapping a clip rebuilds the layers. A layer without a clip has no source.
    Asset<SoundClip>& clip(Layer layer) { return m_clips[size_t(layer)]; }
    Curve& pitchCurve(Step step) { return m_pitchCurves[size_t(step)]; }
    Curve& volumeCurve(Step step) { return m_volumeCurves[size_t(step)]; }
    /// Null until the first update after enabling or rebuild().
    Ref<SoundSource> source(Layer layer) const { return m_sources[size_t(layer)]; }

    /// Sets the steps' curves for loops recorded at these rising rpm ratios: all play in tune with the engine, and
    /// neighbours cross-fade at equal power. The aggression layer is taken as recorded with the high step.
    void tune(const std::array<float, kSteadyStepCount>& recordedRatios);
    /// Destroys the sources; the next update makes new ones.
    void rebuild();

    float rpmRatio() const { return maxRPMLimit > 0 ? std::max(engineCurrentRPM / maxRPMLimit, 0.0f) : 0; }
    /// The load that is heard, 0..1.
    float load() const { return m_load; }
    float pitchOf(Layer layer) const;

    void onUpdate();
    void onDisable();
    void onEnable() { rebuild(); }

private:
    Asset<SoundClip> wantedClip(Layer layer) const;
    bool needsRebuild() const;
    void build();
    void followLoad();
    float limiterLevel() const;
    float loadWeightOf(Layer layer) const;
    float levelOf(Layer layer) const;
    void followDistance();
    void driveMixer(bool driving);

    std::array<Asset<SoundClip>, kLayerCount> m_clips;
    std::array<Curve, size_t(Step::Count)> m_pitchCurves;
    std::array<Curve, size_t(Step::Count)> m_volumeCurves;
    std::array<Ref<SoundSource>, kLayerCount> m_sources;
    Transient<Asset<SoundGroup>> m_drivenGroup;
    float m_load = 0;
    bool m_pausedByDistance = false;
};

} // namespace clip_engine
