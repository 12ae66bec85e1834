#pragma once

#include "engine/Prelude.h"

#include "game/car/audio/Vekt_Audio.h"
#include "game/car/selftest/Vekt_ProbeReport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Vekt_CarController;
class Vekt_CrashCamera;
class Vekt_Engine;
class Vekt_Gearbox;
class Vekt_Input;

/// Checks the player car's engine sound end to end: the layer maths against frozen formulas, the default ladder, and
/// then the car driven through blending, pitch, load and one-shot events. Every check is logged as it is made and the
/// run ends with a report under "Vekt_AudioProbe" in the data folder. Nothing of the game calls it; a test scene or
/// the driver does. Whatever it changes on the car it gives back, however the run ends.
class Vekt_AudioProbe : public Behaviour {
public:
    using CheckResult = Vekt_ProbeCheckResult;
    using ProbeReport = Vekt_ProbeReport;
    union FloatBits {
        float asFloat;
        int32_t asInt;
    };

    using EngineSound = Vekt_Audio::EngineSound;

    static constexpr std::array<float, 4> SeedReferenceRPMs{727, 2005, 4025, 6036};
    static constexpr float LoadLowThreshold = 0.05f;

    std::vector<CheckResult> results;
    Ref<Vekt_CarController> car;
    bool inputsOverriddenByUs = false;
    bool timeScaleMutated = false;
    float savedTimeScale = 1;
    float savedFixedDeltaTime = 0.02f;
    Ref<Vekt_CrashCamera> crashCameraUnderTest;
    bool crashCameraDisabledByUs = false;
    Ref<Vekt_Audio> blendAudioUnderTest;
    bool blendConfigMutated = false;
    Vekt_Audio::EngineBlendMode savedBlendMode = Vekt_Audio::EngineBlendMode::Legacy;
    std::optional<std::vector<float>> savedReferenceRPMs;
    Ref<Vekt_Audio> loadAudioUnderTest;
    bool loadConfigMutated = false;
    Vekt_Audio::EngineLoadSource savedLoadSource = Vekt_Audio::EngineLoadSource::Throttle;
    float savedLoadBlend = 0;
    Ref<Vekt_Engine> overrunEngineUnderTest;
    bool engineBrakingMutated = false;
    bool savedEngineBraking = false;
    Ref<Vekt_Gearbox> overrunGearboxUnderTest;
    bool forceNGearMutated = false;
    bool savedForceToNGear = false;
    std::vector<Ref<SoundSource>> engineSources;
    Ref<Vekt_Input> autoReverseInputUnderTest;
    bool autoReverseMutated = false;
    bool savedAutoReverse = false;
    Ref<Vekt_Engine> turboEngineUnderTest;
    bool turboChargedMutated = false;
    bool savedTurboCharged = false;
    Ref<Vekt_Audio> limiterAudioUnderTest;
    bool limiterClipsMutated = false;
    std::optional<std::vector<Asset<SoundClip>>> savedLimiterClips;
    bool frameRateMutated = false;
    int32_t savedTargetFrameRate = -1;
    int32_t savedVSyncCount = 1; ///< 1 when frames waited for the display.
    int32_t sampleSteps = 0;
    float sampleSeconds = 0;
    float sampleMaxLoad = 0, sampleMinLoad = 0;
    int32_t sampleFallingEdges = 0;
    int32_t samplePedalFallingEdges = 0;
    float sampleMaxOverrun = 0;
    float sampleMaxRPM = 0;
    float sampleMaxRawTorqueRatio = 0;
    float sampleMaxUngatedOverrun = 0;
    float sampleMaxGearInput = 0;

    /// Starts a run and returns at once.
    void RunAll();
    Routine RunAllRoutine();
    bool IsRunning() const { return running; }
    /// The file of the last report written; empty before.
    const std::string& LastReportPath() const { return lastReportPath; }

    void Check(const std::string& name, bool pass, const std::string& detail);
    void WriteReport();
    static std::string ReportJson(const ProbeReport& report);

    void RestoreAll();
    void RestoreBlendConfig();
    void RestoreLoadConfig();
    void RestoreDrivetrainControls();
    void RestoreLimiterClips();

    // The layer maths as first written, which the live functions must reproduce bit for bit.
    static const EngineSound* LegacyReferenceHighest(const std::vector<EngineSound>* layers);
    static float LegacyReferenceGain(const EngineSound* layer, float rpm, bool isHighest);
    static float LegacyReferencePitch(const EngineSound* layer, float rpm);
    static bool BitEquals(float a, float b);
    static int32_t ToBits(float value);
    static std::string Describe(const EngineSound* layer);
    static EngineSound MakeLayer(float minRPM, float maxRPM, float minPitch, float maxPitch, float maxVolume);

    void RunLegacyBitwiseGate();
    void RunDefaultLadderGate();
    static bool ReadUseProportionalBlend(const Vekt_Audio* audio);

    void CollectEngineSources(const Vekt_Audio* audio);
    void ZeroEngineSources();
    float LoudestVolume() const;
    float UngatedOverrun(const Vekt_Engine* engine) const;

    // Blending, pitch and voices.
    void RunBlendPowerFlat();
    void RunLoadCrossfadeNoDip();
    void RunBlendNoGap();
    void RunPitchTracksRPM(const std::vector<EngineSound>& layers);
    void RunLayerUnison(const std::vector<EngineSound>& liveLayers);
    void RunProportionalPitch(const std::vector<EngineSound>& layers);
    static bool IsWithinProportionalWindow(const EngineSound* layer, float rawRatio);
    std::string CountLiveUnisonOverlap(const std::vector<EngineSound>* liveLayers) const;
    static void SetAllReferenceRPMs(std::vector<EngineSound>& layers, float value);
    static void SetFirstNonNullReferenceRPM(std::vector<EngineSound>& layers, float value);
    static void SeedReferenceLadder(std::vector<EngineSound>& layers);
    void RunVoiceCount();

    Routine RunSlowMotionSilence();
    Routine RunEqualPowerBlend();
    Routine RunTorqueLoad();
    Routine RunEventOneShots();

    /// Fills the sample fields, once a physics step, for `targetSteps` steps or `realtimeCap` real seconds.
    Routine SampleLoadWindow(Ref<Vekt_Audio> audio, int targetSteps, float realtimeCap);
    Routine RunBlowOffCheck(Ref<Vekt_Audio> audio, Ref<Vekt_Engine> engine, bool stopped);
    Routine RunReverseShiftCheck(Ref<Vekt_Audio> audio, Ref<Vekt_Gearbox> gearbox, bool stopped, bool gearZero,
                                 bool inFirst);
    Routine RunLimiterCheck(Ref<Vekt_Audio> audio, Ref<Vekt_Engine> engine);
    /// Ends once `seconds` of real time have passed, looking once a frame.
    Routine WaitRealtime(float seconds);
    /// A 220 Hz sine at a quarter of full scale, ramped 4 ms at each end.
    static Asset<SoundClip> MakeProbeTone(const std::string& clipName, float seconds);

    void onDisable();

private:
    bool running = false;
    std::string lastReportPath;
};
