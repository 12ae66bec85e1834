#pragma once

#include "game/car/Vekt_Component.h"

#include <array>
#include <deque>

namespace engine {
class SoundClip;
class SoundGroup;
class SoundSource;
} // namespace engine

class Vekt_Axle;
class Vekt_Engine;
class Vekt_Gearbox;
class Vekt_OtherAddons;

/// A car's sounds: the engine in layers recorded at several speeds, and its events and effects. Every source is made
/// once, under the child "All Audio Sources", and then only switched and faded.
class Vekt_Audio : public Vekt_Component {
public:
    enum class EngineBlendMode { Legacy, EqualPower };
    enum class EngineLoadSource { Throttle, TorqueRatio };
    enum class EngineAudioEvent : uint8_t {
        None,
        GearShift,
        GearEngageReverse,
        GearEngageNeutral,
        LimiterCut,
        TurboBlowOff
    };

    /// One layer of the engine: a loop on the throttle and one off it, recorded at one speed.
    struct EngineSound {
        Ref<SoundSource> audioSourceOn;
        Asset<SoundClip> audioClipOn;
        Ref<SoundSource> audioSourceOff;
        Asset<SoundClip> audioClipOff; ///< May be the same as the other.
        Vec3 localPosition{0, 0, 1.5f};
        float minPitch = 0.1f, maxPitch = 1;
        float minRPM = 600, maxRPM = 8000;
        float minDistance = 10, maxDistance = 200;
        float maxVolume = 1;
        float referenceRPM = 0; ///< At which the recording plays at pitch 1; 0 is none.
        bool inUse = true;      ///< False for an empty slot, which everything skips.

        bool Empty() const { return !inUse; }
    };
    /// One sound: a single clip, or one of several.
    struct Sound {
        Ref<SoundSource> audioSource;
        std::vector<Asset<SoundClip>> audioClips;
        Vec3 localPosition;
        float minDistance = 5, maxDistance = 50;
        float maxVolume = 1;
        float minPitch = 1, maxPitch = 1;

        Asset<SoundClip> Clip() const { return audioClips.empty() ? nullptr : audioClips.front(); }
    };
    // The records of each sound, which differ only in their defaults.
    using EngineStart = Sound;
    using TurboSound = Sound;
    using GearboxSound = Sound;
    using CrashSound = Sound;
    using ReverseSound = Sound;
    using WindSound = Sound;
    using BrakeSound = Sound;
    using NosSound = Sound;
    using ExhaustFlameSound = Sound;
    using BlowSound = Sound;
    using LimiterSound = Sound;
    using DeflateSound = Sound;
    using InflateSound = Sound;
    using FlatSound = Sound;

    static constexpr float AUDIO_DEADZONE = 0.04f, PITCH_DEADZONE = 0.04f;
    static constexpr int defaultPriority = 128;
    static constexpr int peripheralPriorityOffset = 32;
    static constexpr int playerPriorityBonus = 32;
    static constexpr int PeripheralPriority = defaultPriority + peripheralPriorityOffset;
    static constexpr int OneShotPoolSize = 4;
    static constexpr int kEventCapacity = 8;

    Asset<SoundGroup> audioMixer;
    EngineBlendMode engineBlendMode = EngineBlendMode::Legacy;
    EngineLoadSource engineLoadSource = EngineLoadSource::Throttle;
    float engineLoadBlend = 1;       ///< On the torque axis: 0 follows the pedal, 1 the torque.
    float effectVolumeSmoothing = 0; ///< A second; 0 or less sets at once.
    float pitchRandomness = 0;       ///< Of the one-shots, either way.
    bool normalizeCrashByMass = false;
    float crashMaxVolumeReference = 20000; ///< Impulse, or impulse a kilogram, for a full crash.

    std::vector<EngineSound> engineSounds = std::vector<EngineSound>(4, EngineSound{.inUse = false});
    EngineStart engineStart{.localPosition = {0, 0, 1.5f}, .minDistance = 5, .maxDistance = 65};
    TurboSound turboSound{.localPosition = {0, 0, 1.5f}, .minDistance = 5, .maxDistance = 50, .maxVolume = 0.2f};
    GearboxSound gearboxSound{.localPosition = {0, -0.25f, 0.5f}, .minDistance = 3, .maxDistance = 15};
    CrashSound crashSound{.minDistance = 10, .maxDistance = 100};
    ReverseSound reverseSound{.minDistance = 5, .maxDistance = 60, .maxVolume = 0.8f, .minPitch = 0.8f};
    WindSound windSound{.minDistance = 5, .maxDistance = 50, .maxVolume = 0.1f};
    BrakeSound brakeSound{.minDistance = 10, .maxDistance = 100, .maxVolume = 0.25f};
    NosSound nosSound{.localPosition = {0, 0, -1.5f}, .minDistance = 5, .maxDistance = 70};
    ExhaustFlameSound exhaustFlameSound{.localPosition = {0, -0.35f, -1.75f}, .minDistance = 5, .maxDistance = 80};
    BlowSound blowSound{.localPosition = {0, -0.2f, -1.5f}, .minDistance = 3, .maxDistance = 20, .maxVolume = 0.2f};
    LimiterSound limiterSound{.localPosition = {0, 0, 1.5f}, .minDistance = 5, .maxDistance = 60, .maxVolume = 0.8f};
    DeflateSound wheelDeflateSound{.minDistance = 5, .maxDistance = 25};
    InflateSound wheelInflateSound{.minDistance = 5, .maxDistance = 25};
    /// Only the set-up defaults give it a clip.
    FlatSound wheelFlatSound{.minDistance = 5, .maxDistance = 50};

    int PooledOneShotCount = 0;
    int LimiterOneShotCount = 0;

    /// 0..1: how hard the engine brakes the car with the throttle shut, sampled every physics step.
    float EngineOverrun01() const { return engineOverrun01; }
    void SetEngineOverrun01(float overrun) { engineOverrun01 = overrun; }
    float CurrentEngineLoad();
    bool UsesEqualPower() const { return useProportionalBlend; }
    const std::vector<float>& SortedReferences() const { return sortedRefs; }

    void ReloadBlendMode();
    /// Four layers, for idle, low, mid and high, blended by equal power.
    void ApplyDefaultEngineLayers();
    /// The set-up of a newly fitted car: the settings' clips and mixer, and crash volume by mass.
    void ApplySetupDefaults();
    /// No layer sounds afterwards.
    void DisableEngineSounds();
    int EffectivePriority(int basePriority) const;
    void SetPlayerPriorityBias(bool isPlayer);
    void Reload() {}

    static int HighestLayerIndex(const std::vector<EngineSound>& layers);
    /// The lower slot of the pair of layers that bracket `rpm`, with a margin either way; written back to `held`.
    static int PickPair(float rpm, const std::vector<float>& refs, int& held);
    static void PairWeights(float rpm, float refLo, float refHi, float& gLo, float& gHi);
    static void LoadWeights(float load, float& wOn, float& wOff);
    static float EvaluateLayerGain(const EngineSound* layer, float rpm, bool isHighest);
    static float EvaluateLayerPitch(const EngineSound* layer, float rpm);
    static float EvaluateProportionalPitch(const EngineSound* layer, float rpm);

    int CountPoolPlaying(const std::vector<Asset<SoundClip>>& clips) const;
    Ref<SoundSource> PlayPooledOneShot(Asset<SoundClip> clip, float volume, float pitch, Vec3 localPosition,
                                       float minDistance, float maxDistance);
    void EnsureOneShotPool();
    void Enqueue(EngineAudioEvent event, float value);
    int CrashSoundsAlive() const { return int(crashAudioSources.size()); }

    void DeflateWheel();
    void InflateWheel();
    /// From the car, when a contact begins.
    void OnCollision(const Contact& contact);

    void onStart();
    void onEnable();
    void onDisable();
    void onPhysicsStep();
    void onUpdate();

private:
    Ref<SoundSource> NewSource(const std::string& name, const Sound& sound, Asset<SoundClip> clip, float volume,
                               bool loop, bool playNow, bool destroyAfterFinished, int priority);
    void SampleLoad();
    void DetectEvents();
    void SeedLatches();
    void DrainEvents();
    void UpdateEngine();
    void UpdateEqualPower();
    void UpdateLegacy();
    void StartOrStop(size_t slot, EngineSound& layer, bool engaged);
    void UpdateEffects();
    void UpdateExhaustPops();
    void LerpSource(const Ref<SoundSource>& source, float volume, float pitch);
    void LerpVolume(const Ref<SoundSource>& source, float volume, float rate);
    void LerpPitch(const Ref<SoundSource>& source, float pitch, float rate);
    void OnVehicleChanged(Ref<Vekt_CarController> car);
    Routine CollectSourcesAfterAStep();
    void CollectSources();
    Asset<SoundClip> RandomClip(const std::vector<Asset<SoundClip>>& clips) const;
    std::string NameOf(const Asset<SoundClip>& clip, const char* fallback) const;
    void NameSources();

    float engineOverrun01 = 0;
    std::vector<Ref<SoundSource>> allAudioSources;
    std::vector<bool> audioStatesBeforeDisabling;
    Ref<Vekt_Axle> cachedFrontAxle;
    Ref<Vekt_Engine> cachedEngine;
    Ref<Vekt_Gearbox> cachedGearbox;
    Ref<Vekt_OtherAddons> cachedOtherAddons;
    int priorityBias = 0;
    bool useProportionalBlend = false;
    std::vector<int> sortedLayerIndexes;
    std::vector<float> sortedRefs;
    int heldPairLo = 0;
    std::vector<int> savedTimeSamplesOn, savedTimeSamplesOff;
    float latchedTorqueLoad = 0;
    bool hasPoweredAxles = true;

    std::deque<Ref<SoundSource>> crashAudioSources;
    std::array<EngineAudioEvent, kEventCapacity> pendingEvents{};
    std::array<float, kEventCapacity> pendingEventData{};
    int pendingEventCount = 0;
    bool lastCutFuel = false;
    float lastLimiterFireTime = -10;
    int lastGearState = 0;
    int lastGearForAudio = 0;
    bool audioEventLatchesSeeded = false;
    std::array<Ref<SoundSource>, OneShotPoolSize> oneShotPool;
    int oneShotPoolIndex = 0;

    // Each source's object is named after its clip.
    std::string engineStartName, turboSoundName, blowSoundName, reverseSoundName, brakeSoundName, wheelFlatSoundName;
    std::string nosSoundName, windSoundName, wheelDeflateSoundName, wheelInflateSoundName;
    std::vector<std::string> engineSoundOnNames, engineSoundOffNames, exhaustFlameSoundNames, crashSoundNames;
    std::vector<std::string> oneShotPoolNames;
};
