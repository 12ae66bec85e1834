// Nothing in this file is translated: the probe writes a developer's report, in the car package's own words.
#include "game/car/selftest/audio/Vekt_AudioProbe.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/settings/Vekt_Settings.h"

#include <cstring>
#include <cxxabi.h>

namespace {

const char* const kFolder = "Vekt_AudioProbe";

std::string boolText(bool value) {
    return value ? "True" : "False";
}

// Demangles the runtime type and keeps only the part after the last scope mark, so a
// std::runtime_error is reported as "runtime_error". If demangling fails, the raw typeid name goes
// through the same cut.
std::string typeNameOf(const std::exception& error) {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
    std::string type = status == 0 && readable ? readable : typeid(error).name();
    // __cxa_demangle allocates its result with malloc, so it must be freed here, after the copy
    // into type. On failure the pointer is null, which free accepts.
    std::free(readable);
    if (const size_t scope = type.rfind("::"); scope != std::string::npos) type = type.substr(scope + 2);
    return type;
}

// NaN fails both comparisons and comes back unchanged, so callers that may divide by zero must
// guard the division themselves.
float clamp01(float value) {
    return value < 0 ? 0 : value > 1 ? 1 : value;
}

struct LayerSet {
    std::string name;
    std::vector<Vekt_Audio::EngineSound> layers;
};

// Stands for a hole in a ladder. The gates need such slots to show that an index counts the holes
// too and that a hole is never chosen as the highest layer.
Vekt_Audio::EngineSound emptySlot() {
    return Vekt_Audio::EngineSound{.inUse = false};
}

} // namespace

void Vekt_AudioProbe::RunAll() {
    startRoutine(RunAllRoutine());
}

// Gives the car back at once when the component is disabled, without waiting for the routine to be
// torn down. The guard in RunAllRoutine may call RestoreAll again later; that is harmless because
// each restore step clears its own flag.
void Vekt_AudioProbe::onDisable() {
    RestoreAll();
    running = false;
}

Routine Vekt_AudioProbe::RunAllRoutine() {
    running = true;
    results.clear();
    // A flag means "the matching saved value is valid and must be written back". All of them start
    // false, so RestoreAll can't write a value saved by an earlier run.
    inputsOverriddenByUs = timeScaleMutated = crashCameraDisabledByUs = blendConfigMutated = loadConfigMutated = false;
    engineBrakingMutated = forceNGearMutated = autoReverseMutated = turboChargedMutated = limiterClipsMutated = false;
    frameRateMutated = false;

    // These two gates need no player car, so they run before the car is looked up and their
    // results are in the report even when the setup check fails.
    RunLegacyBitwiseGate();
    RunDefaultLadderGate();

    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    car = manager ? manager->activePlayerVehicle : nullptr;
    const bool hasAudio = car && car->Audio();
    const bool hasInputs = car && car->Inputs();
    // This exit comes before the Leave guard exists, so it has to write the report and clear
    // running itself. Nothing on the car has been changed yet, hence no restore.
    if (!car || !hasAudio || !hasInputs) {
        Check("setup", false,
              "No player vehicle with both Vekt_Audio and Vekt_Input in scene. car=" + boolText(bool(car)) +
                  " audio=" + boolText(hasAudio) + " inputs=" + boolText(hasInputs));
        WriteReport();
        running = false;
        co_return;
    }

    // Left by a finished run or by one abandoned with its routine or cut short by an error: either way the car is
    // given back and reported, and a run that did not reach its end never reads as a pass.
    struct Leave {
        Vekt_AudioProbe* probe;
        bool ended = false;
        ~Leave() {
            // The order matters: the car is restored first, the abandoned check is added before
            // the report is written so that it counts against allPass, and running drops last, so
            // whoever polls IsRunning finds the report already handled.
            probe->RestoreAll();
            if (!ended)
                probe->Check("audio-run-abandoned", false,
                             "The run stopped after " + std::to_string(probe->results.size()) +
                                 " checks, before its sections ended; whatever it had changed was given back.");
            probe->WriteReport();
            probe->running = false;
        }
    } leave{this};

    // The sections run strictly one after another because they share one car, one clock and one
    // set of saved-value fields; two at once would overwrite each other's saved state.
    Routine slowMotion = RunSlowMotionSilence();
    co_await slowMotion;
    Routine blend = RunEqualPowerBlend();
    co_await blend;
    Routine load = RunTorqueLoad();
    co_await load;
    Routine events = RunEventOneShots();
    co_await events;
    // Reached only when all four sections have returned. An exception or a destroyed routine skips
    // it, and the guard then records the failed check.
    leave.ended = true;
}

// Keeps the result for the report and logs it right away, so the log still shows how far a run
// came if the report can't be written.
void Vekt_AudioProbe::Check(const std::string& name, bool pass, const std::string& detail) {
    results.push_back({name, pass, detail});
    Log::info("Vekt_AudioProbe: {}{} — {}", pass ? "PASS " : "FAIL ", name, detail);
}

std::string Vekt_AudioProbe::ReportJson(const ProbeReport& report) {
    return Vekt_ProbeReportJson(report);
}

void Vekt_AudioProbe::WriteReport() {
    ProbeReport report;
    report.checks = results;
    for (const CheckResult& each : results)
        if (!each.pass) report.allPass = false;
    const std::string path = Vekt_WriteProbeReport("Vekt_AudioProbe", kFolder, "report_", ReportJson(report));
    // An empty path means no report file was produced. lastReportPath then keeps naming the
    // previous report, and the DONE line isn't logged.
    if (path.empty()) return;
    lastReportPath = path;
    Log::info("Vekt_AudioProbe: DONE allPass={} -> {}", boolText(report.allPass), path);
}

// Undoes only what the flags say was changed, so it may be called at any time and more than once.
// A new section that changes the car needs its own flag and saved value, plus a step here. Targets
// are checked first because they may be unset.
void Vekt_AudioProbe::RestoreAll() {
    if (timeScaleMutated) {
        // Scale and physics step are saved and restored as a pair under one flag, so a section
        // that changes either must save both before it sets the flag.
        Time::setScale(savedTimeScale);
        Time::setPhysicsStep(savedFixedDeltaTime);
        timeScaleMutated = false;
    }
    if (inputsOverriddenByUs) {
        if (car && car->Inputs()) car->Inputs()->DisableOverrideInputs();
        inputsOverriddenByUs = false;
    }
    if (crashCameraDisabledByUs) {
        if (crashCameraUnderTest) crashCameraUnderTest->setEnabled(true);
        crashCameraDisabledByUs = false;
    }
    if (frameRateMutated) {
        frameRateMutated = false;
        Time::setFrameCap(savedTargetFrameRate);
        Window::setVerticalSync(savedVSyncCount > 0);
    }
    if (autoReverseMutated) {
        autoReverseMutated = false;
        if (autoReverseInputUnderTest) autoReverseInputUnderTest->autoReverse = savedAutoReverse;
    }
    if (turboChargedMutated) {
        turboChargedMutated = false;
        if (turboEngineUnderTest) turboEngineUnderTest->turboCharged = savedTurboCharged;
    }
    RestoreLimiterClips();
    RestoreBlendConfig();
    RestoreLoadConfig();
    RestoreDrivetrainControls();
}

void Vekt_AudioProbe::RestoreLimiterClips() {
    if (!limiterClipsMutated) return;
    limiterClipsMutated = false;
    if (limiterAudioUnderTest && savedLimiterClips) limiterAudioUnderTest->limiterSound.audioClips = *savedLimiterClips;
}

// Puts back the blend mode and the reference RPMs, then reloads. The reload must come last,
// because the blend mode in use is worked out from the values written just before it.
void Vekt_AudioProbe::RestoreBlendConfig() {
    if (!blendConfigMutated) return;
    blendConfigMutated = false;
    if (!blendAudioUnderTest) return;
    blendAudioUnderTest->engineBlendMode = savedBlendMode;
    if (savedReferenceRPMs) {
        std::vector<EngineSound>& layers = blendAudioUnderTest->engineSounds;
        // Saved RPMs are matched to layers by slot index, holes included. Taking the shorter
        // length keeps the loop in bounds if the layer list changed size after the save.
        const size_t count = std::min(layers.size(), savedReferenceRPMs->size());
        for (size_t i = 0; i < count; ++i)
            if (!layers[i].Empty()) layers[i].referenceRPM = (*savedReferenceRPMs)[i];
    }
    blendAudioUnderTest->ReloadBlendMode();
}

void Vekt_AudioProbe::RestoreLoadConfig() {
    if (!loadConfigMutated) return;
    loadConfigMutated = false;
    if (!loadAudioUnderTest) return;
    loadAudioUnderTest->engineLoadSource = savedLoadSource;
    loadAudioUnderTest->engineLoadBlend = savedLoadBlend;
}

void Vekt_AudioProbe::RestoreDrivetrainControls() {
    if (engineBrakingMutated) {
        engineBrakingMutated = false;
        if (overrunEngineUnderTest) overrunEngineUnderTest->engineBraking = savedEngineBraking;
    }
    if (forceNGearMutated) {
        forceNGearMutated = false;
        if (overrunGearboxUnderTest) overrunGearboxUnderTest->forceToNGear = savedForceToNGear;
    }
}

// Picks the used layer with the largest maxRPM. The strict comparison lets the first of two equal
// layers win: with peaks 3000, 6500, 6500 and 1500 it returns the layer at index 1. The pointer
// points into the caller's vector and is null when no slot is used.
const Vekt_AudioProbe::EngineSound* Vekt_AudioProbe::LegacyReferenceHighest(const std::vector<EngineSound>* layers) {
    if (!layers || layers->empty()) return nullptr;
    const EngineSound* highest = nullptr;
    for (const EngineSound& layer : *layers) {
        if (layer.Empty()) continue;
        if (!highest || layer.maxRPM > highest->maxRPM) highest = &layer;
    }
    return highest;
}

// A parabola over the layer's range: silent at both ends, maxVolume in the middle. For 2000 to
// 6500 RPM at volume 0.85, 3125 RPM gives t = 0.25, a = -0.5, shape 0.75 and gain 0.6375. The
// highest layer stays at full volume from the middle upwards, so the sound doesn't fade out at the
// redline.
float Vekt_AudioProbe::LegacyReferenceGain(const EngineSound* layer, float rpm, bool isHighest) {
    if (!layer) return 0;
    if (layer->minRPM <= rpm && rpm <= layer->maxRPM) {
        const float t = (rpm - layer->minRPM) / (layer->maxRPM - layer->minRPM);
        const float a = (t + t) - 1;
        // The negated test is not the same as t >= 0.5. For a layer whose minRPM equals its
        // maxRPM, t is 0/0, a NaN, and the highest layer then still takes the value 1, while the
        // others yield NaN. Rewriting it would change the reference.
        const float shape = isHighest && !(t < 0.5f) ? 1 : 1 - a * a;
        return shape * layer->maxVolume;
    }
    if (rpm > layer->maxRPM) return isHighest ? layer->maxVolume : 0;
    return 0;
}

float Vekt_AudioProbe::LegacyReferencePitch(const EngineSound* layer, float rpm) {
    if (!layer) return 0;
    if (rpm > layer->maxRPM) return layer->maxPitch;
    float c = 0;
    if (layer->minRPM != layer->maxRPM) c = clamp01((rpm - layer->minRPM) / (layer->maxRPM - layer->minRPM));
    return layer->minPitch + c * (layer->maxPitch - layer->minPitch);
}

// Stricter than ==, because +0 and -0 count as different, but two NaNs match whatever their
// payload. The zero-width test layer needs that: at exactly 1500 RPM its reference gain is NaN.
bool Vekt_AudioProbe::BitEquals(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    return ToBits(a) == ToBits(b);
}

int32_t Vekt_AudioProbe::ToBits(float value) {
    FloatBits bits{};
    bits.asFloat = value;
    int32_t pattern = 0;
    std::memcpy(&pattern, &bits, sizeof pattern);
    return pattern;
}

std::string Vekt_AudioProbe::Describe(const EngineSound* layer) {
    if (!layer) return "null";
    return "rpm[" + text::number(layer->minRPM) + "," + text::number(layer->maxRPM) + "] pitch[" +
           text::number(layer->minPitch) + "," + text::number(layer->maxPitch) +
           "] vol=" + text::number(layer->maxVolume);
}

Vekt_AudioProbe::EngineSound Vekt_AudioProbe::MakeLayer(float minRPM, float maxRPM, float minPitch, float maxPitch,
                                                        float maxVolume) {
    EngineSound layer;
    layer.minRPM = minRPM;
    layer.maxRPM = maxRPM;
    layer.minPitch = minPitch;
    layer.maxPitch = maxPitch;
    layer.maxVolume = maxVolume;
    return layer;
}

// Compares the live highest-layer, gain and pitch functions with the frozen ones on two made-up
// ladders and, if a car is present, on a copy of its own layers. Each used layer gets 361 samples,
// so the two made-up sets alone give 6 x 361 = 2166.
void Vekt_AudioProbe::RunLegacyBitwiseGate() {
    std::vector<LayerSet> sets;
    // Layers 1 and 2 share a 6500 RPM peak to test the tie-break, and the last layer has zero
    // width to test the division by zero. The tie check further down reads sets[0] and expects
    // index 1, so this set must stay first and keep its order.
    sets.push_back({"synthetic-4layer-tie",
                    {MakeLayer(0, 3000, 0.6f, 1.3f, 0.7f), MakeLayer(2000, 6500, 0.8f, 1.6f, 0.85f),
                     MakeLayer(4000, 6500, 0.9f, 1.4f, 0.95f), MakeLayer(1500, 1500, 0.5f, 1.1f, 0.8f)}});
    sets.push_back({"sparse-with-nulls",
                    {emptySlot(), MakeLayer(500, 4000, 0.7f, 1.5f, 0.6f), emptySlot(),
                     MakeLayer(3500, 7200, 0.85f, 1.35f, 0.9f)}});
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    if (manager && manager->activePlayerVehicle && manager->activePlayerVehicle->Audio())
        sets.push_back({"vehicle-serialized", manager->activePlayerVehicle->Audio()->engineSounds});

    int gainMismatches = 0, pitchMismatches = 0, highestMismatches = 0, samples = 0;
    std::string firstFailure;
    // Keeps only the first message. Later mismatches are still counted, but one wrong formula
    // could produce thousands of them and swamp the report.
    const auto fail = [&firstFailure](std::string text) {
        if (firstFailure.empty()) firstFailure = std::move(text);
    };
    for (const LayerSet& set : sets) {
        const EngineSound* ref = LegacyReferenceHighest(&set.layers);
        const int idx = Vekt_Audio::HighestLayerIndex(set.layers);
        // The index is range-checked before use, so a wild result from the live function becomes a
        // reported mismatch and not an out-of-bounds read. With -1 both pointers are null and
        // count as equal.
        const EngineSound* live = idx >= 0 && idx < int(set.layers.size()) ? &set.layers[size_t(idx)] : nullptr;
        if (ref != live) {
            ++highestMismatches;
            fail(set.name + ": highest layer resolved to index " + std::to_string(idx) + " (" + Describe(live) +
                 ") but the frozen reference chose " + Describe(ref) +
                 " — the tie-break is a strict '>' (first wins).");
        }
        for (size_t k = 0; k < set.layers.size(); ++k) {
            const EngineSound& layer = set.layers[k];
            if (layer.Empty()) continue;
            for (int s = 0; s <= 360; ++s) {
                const float rpm = float(25 * s);
                ++samples;
                // Each side uses its own idea of the highest layer. If the two disagree on it,
                // gain mismatches can follow from that alone, so look at highestMismatches first.
                const float liveGain = Vekt_Audio::EvaluateLayerGain(&layer, rpm, int(k) == idx);
                const float refGain = LegacyReferenceGain(&layer, rpm, &layer == ref);
                const std::string where =
                    set.name + " layer " + std::to_string(k) + " " + Describe(&layer) + " @rpm " + text::number(rpm);
                if (!BitEquals(liveGain, refGain)) {
                    ++gainMismatches;
                    fail(where + ": gain " + text::number(liveGain, "R") + " != reference " +
                         text::number(refGain, "R"));
                }
                const float livePitch = Vekt_Audio::EvaluateLayerPitch(&layer, rpm);
                const float refPitch = LegacyReferencePitch(&layer, rpm);
                if (!BitEquals(livePitch, refPitch)) {
                    ++pitchMismatches;
                    fail(where + ": pitch " + text::number(livePitch, "R") + " != reference " +
                         text::number(refPitch, "R"));
                }
            }
        }
    }
    const int tieIndex = Vekt_Audio::HighestLayerIndex(sets[0].layers);
    const bool tieKeepsFirstLayer = tieIndex == 1;
    if (!tieKeepsFirstLayer)
        fail("tie-break: layers 1 and 2 both peak at 6500 RPM, expected index 1 (first wins) but got " +
             std::to_string(tieIndex));
    // Our layers live in a list with empty slots, so "no array" and "an empty array" read the same.
    const bool degenerateInputsOk = Vekt_Audio::HighestLayerIndex({}) == -1 &&
                                    Vekt_Audio::HighestLayerIndex({emptySlot(), emptySlot(), emptySlot()}) == -1;
    if (!degenerateInputsOk) fail("HighestLayerIndex did not return -1 for null / empty / all-null input");

    const bool pass = tieKeepsFirstLayer && degenerateInputsOk && gainMismatches == 0 && pitchMismatches == 0 &&
                      highestMismatches == 0;
    std::string names;
    for (const LayerSet& set : sets) names += (names.empty() ? "" : ", ") + set.name;
    std::string detail = std::to_string(sets.size()) + " layer sets (" + names + "), " + std::to_string(samples) +
                         " rpm samples, 0..9000 step 25, bit-exact. gainMismatches=" + std::to_string(gainMismatches) +
                         " pitchMismatches=" + std::to_string(pitchMismatches) +
                         " highestMismatches=" + std::to_string(highestMismatches) +
                         " tieKeepsFirstLayer=" + boolText(tieKeepsFirstLayer) +
                         " degenerateInputsOk=" + boolText(degenerateInputsOk);
    if (!pass) detail += " | FIRST FAILURE: " + firstFailure;
    Check("audio-legacy-bitwise", pass, detail);
}

void Vekt_AudioProbe::RunDefaultLadderGate() {
    // Declared outside the try block so that the object is destroyed at the end even when building
    // the ladder throws.
    Ref<SceneObject> scratch;
    try {
        // Made at run time, it is never saved with the scene; inactive, it never plays.
        scratch = SceneObject::create("Vekt_AudioProbe_DefaultLadder");
        scratch->setActive(false);
        const Ref<Vekt_Audio> audio = scratch->add<Vekt_Audio>();
        audio->ApplyDefaultEngineLayers();
        // The resolver state is read just below, so the mode has to be reloaded after the default
        // layers are written.
        audio->ReloadBlendMode();

        const std::vector<EngineSound>& layers = audio->engineSounds;
        const int count = int(layers.size());
        const Vekt_Audio::EngineBlendMode mode = audio->engineBlendMode;
        const bool resolverEngaged = ReadUseProportionalBlend(audio.get());
        const int highest = Vekt_Audio::HighestLayerIndex(layers);
        const bool settingsPresent = bool(Vekt_Settings::Instance());
        bool allClips = false;
        std::string clips, refs;
        // Clip names and references are gathered only for the expected four layers. With another
        // count both texts stay empty and the check fails on the count.
        if (count == 4) {
            allClips = true;
            for (int i = 0; i < count; ++i) {
                const EngineSound& layer = layers[size_t(i)];
                if (i > 0) {
                    clips += ", ";
                    refs += "/";
                }
                clips += std::to_string(i) + "=";
                if (layer.Empty()) {
                    allClips = false;
                    clips += "<null layer>";
                    refs += "-";
                    continue;
                }
                if (!layer.audioClipOn) allClips = false;
                clips += layer.audioClipOn ? layer.audioClipOn->name() : "<no clip>";
                refs += text::number(layer.referenceRPM, "F0");
            }
        }
        const bool equalPower = mode == Vekt_Audio::EngineBlendMode::EqualPower;
        // Missing clips are forgiven only when there is no settings object. With one present, each
        // of the four layers must have its throttle-on clip.
        const bool pass = count == 4 && equalPower && highest == 2 && resolverEngaged && (allClips || !settingsPresent);
        Check("audio-default-ladder", pass,
              "ApplyDefaultEngineLayers() on a scratch component: layers=" + std::to_string(count) +
                  " (want 4) mode=" + (equalPower ? "EqualPower" : "Legacy") +
                  " (want EqualPower) resolverEngaged=" + boolText(resolverEngaged) + " (want True) refs=" + refs +
                  " highestMaxRPMLayer=" + std::to_string(highest) + " (want 2) clips[" + clips +
                  "] settingsPresent=" + boolText(settingsPresent) +
                  ". WHAT FAILS THIS: a ladder whose sorted references stop being strictly increasing or drop to 0 "
                  "(the resolver then falls back to Legacy and the default vehicle quietly loses the whole feature), "
                  "a layer left without a throttle-on clip, a blend mode not written at the end of the method, or a "
                  "maxRPM edit that moves the redline layer off index 2 and changes which layer the LEGACY path "
                  "treats as the top of the range.");
    } catch (const std::exception& error) {
        Check("audio-default-ladder", false,
              "Threw while authoring the default ladder: " + typeNameOf(error) + " " + error.what());
    }
    if (scratch) destroyNow(scratch.get());
}

bool Vekt_AudioProbe::ReadUseProportionalBlend(const Vekt_Audio* audio) {
    return audio && audio->UsesEqualPower();
}

// Rebuilds the list of sources that ZeroEngineSources and LoudestVolume work on, at most two per
// used layer. Call it before either of them; they don't look at the layers again, so sources
// replaced later would be missed.
void Vekt_AudioProbe::CollectEngineSources(const Vekt_Audio* audio) {
    engineSources.clear();
    if (!audio) return;
    for (const EngineSound& layer : audio->engineSounds) {
        if (layer.Empty()) continue;
        if (layer.audioSourceOn) engineSources.push_back(layer.audioSourceOn);
        if (layer.audioSourceOff) engineSources.push_back(layer.audioSourceOff);
    }
}

void Vekt_AudioProbe::ZeroEngineSources() {
    for (const Ref<SoundSource>& source : engineSources)
        if (source) source->setVolume(0);
}

// Reads the volume set on each source, not the sound actually heard. Returns 0 when the list is
// empty, which looks the same as silence.
float Vekt_AudioProbe::LoudestVolume() const {
    float loudest = 0;
    for (const Ref<SoundSource>& source : engineSources)
        if (source) loudest = std::max(loudest, source->volume());
    return loudest;
}

// Multiplies four fades, each normally 0 to 1, into the expected overrun strength. With throttle
// 0.05 and cutoff 0.2 the first is 0.75; at 4200 RPM between a floor of 1400 and a maximum of 7000
// the second is 0.5; clutch 0 and coefficient 0.15 add factors of 1, giving 0.375.
float Vekt_AudioProbe::UngatedOverrun(const Vekt_Engine* engine) const {
    if (!engine) return 0;
    const float throttle = car ? car->throttleInput_P : 0;
    const float cutoff = engine->engineBrakingThrottleCutoff;
    const float maxRPM = engine->maxEngineRPM;
    const float floorRPM = engine->engineBrakingMinRPMFactor * maxRPM;
    // A cutoff of zero or less can't be divided by, so the fade becomes a switch: 1 with the
    // throttle closed, 0 otherwise.
    const float throttleFade = cutoff > 0 ? clamp01(1 - throttle / cutoff) : throttle <= 0 ? 1.0f : 0.0f;
    // Without room between the floor and the maximum RPM the fade is 0, which also avoids a
    // division by zero.
    const float rpmFade = maxRPM > floorRPM ? clamp01((engine->engineRPM - floorRPM) / (maxRPM - floorRPM)) : 0;
    const float clutch = const_cast<Vekt_Engine*>(engine)->GetEffectiveClutchInput();
    // The braking coefficient counts in full from 0.15 upwards; 0.075 halves the result.
    const float coefficient = clamp01(engine->engineBrakingCoefficient / 0.15f);
    return throttleFade * rpmFade * (1 - clutch) * coefficient;
}
