// Nothing in this file is translated: the probe writes a developer's report, in the car package's own words.
#include "engine/audio/SoundSource.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/selftest/audio/Vekt_AudioProbe.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// A relative limit of two percent, shared by the power and pitch checks. The report texts spell
// the tolerances out as words, so they have to be changed together.
constexpr float kTolerance = 0.02f;
constexpr float kLoadTolerance = 1e-6f;
constexpr float kUnisonGainFloor = 0.1f;
constexpr int kVoiceBudget = 4;
constexpr float kDefaultLowRPM = 750, kDefaultHighRPM = 7000;
// Each reference is 2.5 times the one before. Between two neighbours the lower layer's ratio
// reaches at most 2.5 and the upper one's falls no lower than 0.4, which stays inside the general
// limits of 0.05 and 3.
constexpr std::array<float, 4> kUnisonReferences{800, 2000, 5000, 12500};

std::string boolText(bool value) {
    return value ? "True" : "False";
}

std::string seedText() {
    std::string joined;
    for (const float ref : Vekt_AudioProbe::SeedReferenceRPMs)
        joined += (joined.empty() ? "" : "/") + text::number(ref, "F0");
    return joined;
}

/// The pair of references that brackets `rpm`, with its two gains; `held` carries from one sample to the next.
struct Pair {
    int lo = 0;
    float gLo = 0, gHi = 0;
};
// A sweep should pass the same `held` from start to end, since the choice of pair may depend on
// the previous one. The list needs at least two references: the clamp's upper bound is the size
// minus two, so that the entry after `lo` exists. Four references allow 0 to 2.
Pair lookUp(float rpm, const std::vector<float>& refs, int& held) {
    Pair pair;
    pair.lo = std::clamp(Vekt_Audio::PickPair(rpm, refs, held), 0, int(refs.size()) - 2);
    Vekt_Audio::PairWeights(rpm, refs[size_t(pair.lo)], refs[size_t(pair.lo) + 1], pair.gLo, pair.gHi);
    return pair;
}

std::vector<float> seedLadder() {
    return {Vekt_AudioProbe::SeedReferenceRPMs.begin(), Vekt_AudioProbe::SeedReferenceRPMs.end()};
}

// Empty slots stay in the list and keep their index, so the list's size is not the number of
// usable layers.
int nonEmptyCount(const std::vector<Vekt_Audio::EngineSound>& layers) {
    return int(std::ranges::count_if(layers, [](const Vekt_Audio::EngineSound& layer) { return !layer.Empty(); }));
}

/// The engine's rpm window, from the car's engine part; 750..7000 without one, and never empty.
void engineWindow(Vekt_CarController* car, float& low, float& high) {
    low = kDefaultLowRPM;
    high = kDefaultHighRPM;
    if (car && car->Engine()) {
        low = car->Engine()->minEngineRPM;
        high = car->Engine()->maxEngineRPM;
    }
    // An equal or reversed window gets a span of 1000, so the sweeps over it take samples. With
    // both ends at 800 it becomes 800..1800, which is 41 samples at a step of 25.
    if (low >= high) high = low + 1000;
}

} // namespace

void Vekt_AudioProbe::RunBlendPowerFlat() {
    const std::vector<float> refs = seedLadder();
    int held = 0;
    float worst = 0, worstRPM = -1;
    const int samples = 360;
    for (int i = 1; i <= samples; ++i) {
        const float rpm = float(25 * i);
        const Pair pair = lookUp(rpm, refs, held);
        const float deviation = std::abs(std::sqrt(pair.gLo * pair.gLo + pair.gHi * pair.gHi) - 1);
        // Strictly greater, so the first rpm with the worst value is reported, and -1 stays if no
        // sample deviates at all.
        if (deviation > worst) {
            worst = deviation;
            worstRPM = rpm;
        }
    }
    Check("audio-blend-power-flat", worst < kTolerance,
          std::to_string(samples) + " rpm samples 25..9000 step 25 over refs " + seedText() +
              ": worst |sqrt(gLo^2 + gHi^2) - 1| = " + text::number(worst, "E3") + " at " +
              text::number(worstRPM, "F0") + " RPM (tolerance 0.02).");
}

void Vekt_AudioProbe::RunLoadCrossfadeNoDip() {
    float worst = 0, worstLoad = -1;
    const int samples = 21;
    for (int i = 0; i < samples; ++i) {
        // Computed from the index rather than summed up, so rounding does not build up on the way
        // to full load.
        const float load = float(i) * 0.05f;
        float wOn = 0, wOff = 0;
        Vekt_Audio::LoadWeights(load, wOn, wOff);
        const float deviation = std::abs(wOn * wOn + wOff * wOff - 1);
        if (deviation > worst) {
            worst = deviation;
            worstLoad = load;
        }
    }
    // Constant power alone does not prove an even split: weights of 1 and 0 at half load would
    // pass the sweep. The anchor therefore requires both weights to be near 0.707107.
    float halfOn = 0, halfOff = 0;
    Vekt_Audio::LoadWeights(0.5f, halfOn, halfOff);
    const float s = std::sqrt(0.5f);
    const float anchor = std::max(std::abs(halfOn - s), std::abs(halfOff - s));
    Check("audio-load-crossfade-no-dip", anchor < kLoadTolerance && worst < kLoadTolerance,
          std::to_string(samples) +
              " load samples 0..1 step 0.05 through Vekt_Audio.LoadWeights: worst |wOn^2 + wOff^2 - 1| = " +
              text::number(worst, "E3") + " at load " + text::number(worstLoad, "F2") +
              " (tolerance 1e-6). Half-load anchor: wOn=" + text::number(halfOn, "F6") +
              " wOff=" + text::number(halfOff, "F6") + " vs sqrt(0.5)=" + text::number(s, "F6") + ", worst deviation " +
              text::number(anchor, "E3") + " (a linear split would read 0.500000 here).");
}

void Vekt_AudioProbe::RunBlendNoGap() {
    float low = 0, high = 0;
    engineWindow(car.get(), low, high);
    const std::vector<float> refs = seedLadder();
    int held = 0, samples = 0;
    float lowest = std::numeric_limits<float>::max(), lowestRPM = -1;
    // The window comes from the car but the references are the seeds, so this tests the blend
    // maths over the car's rpm range, not its own layers. The default 750..7000 gives 251 samples.
    for (float rpm = low; rpm <= high; rpm += 25) {
        const Pair pair = lookUp(rpm, refs, held);
        ++samples;
        // Only silence fails here; an uneven level is left to the power sweep.
        const float total = pair.gLo + pair.gHi;
        if (total < lowest) {
            lowest = total;
            lowestRPM = rpm;
        }
    }
    Check("audio-blend-no-gap", lowest > 0,
          std::to_string(samples) + " rpm samples across the engine window " + text::number(low, "F0") + ".." +
              text::number(high, "F0") + " step 25 (alive = 1): lowest total pair gain = " +
              text::number(lowest, "F4") + " at " + text::number(lowestRPM, "F0") + " RPM. Must be > 0.");
}

// Tells whether a layer can follow the rpm at this ratio of rpm to reference. With a reference of
// 2000, a minimum of 500 and a maximum of 9000, the layer's own limits are 0.25 and 4.5; the upper
// one is cut to 3, so 500..6000 rpm lies inside.
bool Vekt_AudioProbe::IsWithinProportionalWindow(const EngineSound* layer, float rawRatio) {
    if (!layer || layer->referenceRPM <= 0) return false;
    // A maximum or minimum of zero or less means the layer sets no limit of its own, and the
    // general one applies. The reference was checked above, so the division is sound.
    const float hi = layer->maxRPM > 0 ? layer->maxRPM / layer->referenceRPM : 3;
    const float lo = layer->minRPM > 0 ? layer->minRPM / layer->referenceRPM : 0.05f;
    return rawRatio <= std::min(hi, 3.0f) && rawRatio >= std::max(lo, 0.05f);
}

// Pitch times reference is the rpm a layer actually sounds at, so it should give back the rpm that
// was asked for. Layers without a positive reference have nothing to compare and are skipped.
void Vekt_AudioProbe::RunPitchTracksRPM(const std::vector<EngineSound>& layers) {
    int unclamped = 0, clamped = 0, windows = 0, worstSlot = -1;
    float worst = 0, worstRPM = -1;
    for (size_t j = 0; j < layers.size(); ++j) {
        const EngineSound& layer = layers[j];
        if (layer.Empty() || layer.referenceRPM <= 0) continue;
        // Never below 1, because the error is divided by the rpm.
        const float start = std::max(layer.minRPM, 1.0f);
        if (layer.maxRPM <= start) continue;
        // The factor is 1/64, so a wide layer gets about 65 samples, while a narrow one is not
        // stepped finer than 25 rpm. A span of 6400 steps by 100; a span of 1000 steps by 25 and
        // takes 41.
        const float step = std::max((layer.maxRPM - start) * 0.015625f, 25.0f);
        for (float rpm = start; rpm <= layer.maxRPM; rpm += step) {
            // Beyond the window the pitch is not expected to follow the rpm, so these samples are
            // counted apart instead of as errors.
            if (!IsWithinProportionalWindow(&layer, rpm / layer.referenceRPM)) {
                ++clamped;
                continue;
            }
            const float p = Vekt_Audio::EvaluateProportionalPitch(&layer, rpm);
            const float error = std::abs(p * layer.referenceRPM - rpm) / rpm;
            ++unclamped;
            if (error > worst) {
                worst = error;
                worstRPM = rpm;
                worstSlot = int(j);
            }
        }
        // Counts each layer swept, even one whose samples were all clamped.
        ++windows;
    }
    std::string detail =
        std::to_string(unclamped) + " unclamped samples across " + std::to_string(windows) + " layer window(s) (" +
        std::to_string(clamped) +
        " excluded as clamped): worst |pitch * referenceRPM - rpm| / rpm = " + text::number(worst, "E3") + " at " +
        text::number(worstRPM, "F0") + " RPM on layer " + std::to_string(worstSlot) + " (tolerance 0.02).";
    // With no samples the worst error is still 0 and would look perfect, so the check also
    // requires at least one.
    if (unclamped == 0) detail += " FAIL: every sample was clamped, so nothing was actually tested.";
    Check("audio-pitch-tracks-rpm", worst < kTolerance && unclamped > 0, detail);
}

// Two layers heard together must sound at the same rpm, or the engine seems to run at two speeds.
// The verdict rests on a ladder built here, so it does not depend on the car; the live layers only
// add a note to the report.
void Vekt_AudioProbe::RunLayerUnison(const std::vector<EngineSound>& liveLayers) {
    std::vector<EngineSound> ladder;
    for (const float r : kUnisonReferences) {
        ladder.push_back(MakeLayer(0, 3 * r, 0.8f, 1.2f, 1));
        ladder.back().referenceRPM = r;
    }
    // Same order as the ladder, so the index of a pair finds both its references and its layers.
    const std::vector<float> refs(kUnisonReferences.begin(), kUnisonReferences.end());
    int held = 0, samples = 0, clamped = 0;
    float worst = 0, worstRPM = -1;
    for (int rpmStep = 100; rpmStep <= 12000; rpmStep += 25) {
        const float rpm = float(rpmStep);
        const Pair pair = lookUp(rpm, refs, held);
        // Where one layer is nearly silent a mismatch would hardly be heard, so only samples with
        // both gains above the floor count.
        if (pair.gLo <= kUnisonGainFloor || pair.gHi <= kUnisonGainFloor) continue;
        const EngineSound& a = ladder[size_t(pair.lo)];
        const EngineSound& b = ladder[size_t(pair.lo) + 1];
        if (!IsWithinProportionalWindow(&a, rpm / a.referenceRPM) ||
            !IsWithinProportionalWindow(&b, rpm / b.referenceRPM)) {
            ++clamped;
            continue;
        }
        const float pA = Vekt_Audio::EvaluateProportionalPitch(&a, rpm);
        const float pB = Vekt_Audio::EvaluateProportionalPitch(&b, rpm);
        // At 3000 rpm over references 2000 and 5000, pitches of 1.5 and 0.6 both sound at 3000 and
        // the error is 0. With 0.7 for the second it sounds at 3500, an error of 0.167, which
        // fails.
        const float error = std::abs(pA * a.referenceRPM - pB * b.referenceRPM) / rpm;
        ++samples;
        if (error > worst) {
            worst = error;
            worstRPM = rpm;
        }
    }
    std::string detail =
        std::to_string(samples) + " rpm samples across " + text::number(100.0f, "F0") + ".." +
        text::number(12000.0f, "F0") +
        " step 25 on a self-contained 800/2000/5000/12500 ladder, where both pair members exceed "
        "gain 0.1 (" +
        std::to_string(clamped) +
        " excluded as clamped): worst |pitchA * refA - pitchB * refB| / rpm = " + text::number(worst, "E3") + " at " +
        text::number(worstRPM, "F0") + " RPM (tolerance 0.02).";
    if (samples == 0) detail += " FAIL: no unclamped two-layer overlap was found, so nothing was actually tested.";
    detail += " Live vehicle for reference: " + CountLiveUnisonOverlap(&liveLayers) + ".";
    Check("audio-layer-unison", worst < kTolerance && samples > 0, detail);
}

void Vekt_AudioProbe::RunProportionalPitch(const std::vector<EngineSound>& layers) {
    RunPitchTracksRPM(layers);
    RunLayerUnison(layers);
}

std::string Vekt_AudioProbe::CountLiveUnisonOverlap(const std::vector<EngineSound>* liveLayers) const {
    if (!liveLayers) return "no layers";
    // Each reference keeps its slot number, because sorting breaks the link between position and
    // layer.
    std::vector<std::pair<float, int>> carrying;
    for (size_t i = 0; i < liveLayers->size(); ++i) {
        const EngineSound& layer = (*liveLayers)[i];
        if (!layer.Empty() && layer.referenceRPM > 0) carrying.push_back({layer.referenceRPM, int(i)});
    }
    // Also keeps lookUp from getting a list too short to hold a pair.
    if (carrying.size() < 2) return "only " + std::to_string(carrying.size()) + " layer(s) carry a reference";
    // Pairs are neighbours in rising order, while the car's slots may be in any order.
    std::ranges::stable_sort(carrying, {}, &std::pair<float, int>::first);
    std::vector<float> refs;
    for (const auto& [ref, slot] : carrying) refs.push_back(ref);
    float low = 0, high = 0;
    engineWindow(car.get(), low, high);
    int held = 0, overlap = 0, clamped = 0;
    for (float rpm = low; rpm <= high; rpm += 25) {
        const Pair pair = lookUp(rpm, refs, held);
        if (pair.gLo <= kUnisonGainFloor || pair.gHi <= kUnisonGainFloor) continue;
        // Counted before the window test, so the clamped samples are part of this number. In
        // RunLayerUnison they are left out of the total.
        ++overlap;
        // From pair to sorted position to slot: references 5000, 800 and 2000 sort to slots 1, 2
        // and 0, so a pair starting at position 1 means slots 2 and 0.
        const EngineSound& a = (*liveLayers)[size_t(carrying[size_t(pair.lo)].second)];
        const EngineSound& b = (*liveLayers)[size_t(carrying[size_t(pair.lo) + 1].second)];
        if (!IsWithinProportionalWindow(&a, rpm / a.referenceRPM) ||
            !IsWithinProportionalWindow(&b, rpm / b.referenceRPM))
            ++clamped;
    }
    return std::to_string(overlap) + " two-layer overlap samples under the probe's test ladder, " +
           std::to_string(clamped) + " of them window-clamped";
}

void Vekt_AudioProbe::SetAllReferenceRPMs(std::vector<EngineSound>& layers, float value) {
    for (EngineSound& layer : layers)
        if (!layer.Empty()) layer.referenceRPM = value;
}

// The other layers keep their values, so a caller who wants a single reference has to clear them
// first.
void Vekt_AudioProbe::SetFirstNonNullReferenceRPM(std::vector<EngineSound>& layers, float value) {
    for (EngineSound& layer : layers) {
        if (layer.Empty()) continue;
        layer.referenceRPM = value;
        return;
    }
}

// The position advances only on filled slots, so gaps do not use up a seed. After the four seeds
// the references go on in steps of 2000: the fifth filled layer gets 8036 and the sixth 10036.
void Vekt_AudioProbe::SeedReferenceLadder(std::vector<EngineSound>& layers) {
    int position = 0;
    for (EngineSound& layer : layers) {
        if (layer.Empty()) continue;
        layer.referenceRPM =
            position < 4 ? SeedReferenceRPMs[size_t(position)] : 6036.0f + 2000.0f * float(position - 3);
        ++position;
    }
}

void Vekt_AudioProbe::RunVoiceCount() {
    const Ref<Vekt_Audio> audio = car ? car->Audio() : nullptr;
    // Must run before the count below, which reads the collected sources.
    CollectEngineSources(audio.get());
    const int playing = int(std::ranges::count_if(
        engineSources, [](const Ref<SoundSource>& source) { return source && source->isPlaying(); }));
    const int layers = audio ? int(audio->engineSounds.size()) : 0;
    const std::string base = "layers=" + std::to_string(layers) + " sources=" + std::to_string(engineSources.size()) +
                             " playing=" + std::to_string(playing);
    // The blend mode is a member we know by name: it is read directly.
    const bool equalPower = audio && audio->engineBlendMode == Vekt_Audio::EngineBlendMode::EqualPower;
    // A car without an audio part also takes this branch. The skip is recorded as passed under its
    // own name, so the report shows the budget was not measured.
    if (!equalPower) {
        Check("audio-voice-count-legacy-skipped", true,
              "Blend-mode field 'engineBlendMode' reads 'Legacy', not EqualPower, so this vehicle runs the legacy "
              "path where all 2xN engine sources play by design. " +
                  base + " — the <= 4 budget arms only on the equal-power path.");
        return;
    }
    Check("audio-voice-count", playing <= kVoiceBudget,
          "Equal-power path via 'engineBlendMode' = EqualPower: playing=" + std::to_string(playing) +
              " (budget <= 4) " + base);
}

// The three maths checks run first and leave the car alone. After them the car's own audio is
// switched to equal power and given test references, and the gate, pitch and voice checks run on
// that temporary setup until it is put back.
Routine Vekt_AudioProbe::RunEqualPowerBlend() {
    RunBlendPowerFlat();
    RunLoadCrossfadeNoDip();
    RunBlendNoGap();

    const Ref<Vekt_Audio> audio = car ? car->Audio() : nullptr;
    const int count = audio ? nonEmptyCount(audio->engineSounds) : 0;
    // Nothing has been changed yet at this point, so leaving here needs no restore.
    if (count < 2) {
        Check("audio-equalpower-section-skipped", true,
              "Vehicle has " + std::to_string(count) +
                  " non-null engine layer(s); the pairwise crossfade needs at least 2. The three pure-maths "
                  "assertions above are unaffected.");
        RunVoiceCount();
        co_return;
    }

    // All that the restore needs is stored before the flag is raised and before the first change
    // to the audio.
    blendAudioUnderTest = audio;
    savedBlendMode = audio->engineBlendMode;
    std::vector<float> saved;
    // One entry per slot, with 0 for an empty one, so saved values and slots keep the same index.
    for (const EngineSound& layer : audio->engineSounds) saved.push_back(layer.Empty() ? 0 : layer.referenceRPM);
    savedReferenceRPMs = saved;
    blendConfigMutated = true;
    // Left however the block ends, the blend mode and the references go back.
    struct Leave {
        Vekt_AudioProbe* probe;
        // A coroutine destroyed while it waits also destroys its locals, so stopping the probe
        // during the one-second wait restores the setup too.
        ~Leave() { probe->RestoreBlendConfig(); }
    } leave{this};

    std::vector<EngineSound>& layers = audio->engineSounds;
    SetAllReferenceRPMs(layers, 0);
    audio->engineBlendMode = Vekt_Audio::EngineBlendMode::EqualPower;
    // The mode and references have to be in place before each reload, and the gate's answer is
    // read only after it.
    audio->ReloadBlendMode();
    const bool engagedAllZero = ReadUseProportionalBlend(audio.get());
    // Clears the list again so that exactly one layer carries a reference in the second case.
    SetAllReferenceRPMs(layers, 0);
    SetFirstNonNullReferenceRPM(layers, 2500);
    audio->ReloadBlendMode();
    const bool engagedFirstOnly = ReadUseProportionalBlend(audio.get());
    Check("audio-blend-gate-rejects-invalid-refs", !engagedAllZero && !engagedFirstOnly,
          "EqualPower requested with all referenceRPM = 0 -> engaged=" + boolText(engagedAllZero) +
              "; with only the first layer authored -> engaged=" + boolText(engagedFirstOnly) +
              ". Both must be false, i.e. the component falls back to Legacy. This is the state every shipped "
              "vehicle would be in if a user flipped the mode without authoring refs.");

    // This ladder stays in place for the rest of the routine, so the pitch and voice checks below
    // work on it rather than on the car's own references.
    SeedReferenceLadder(layers);
    audio->ReloadBlendMode();
    const bool accepted = ReadUseProportionalBlend(audio.get());
    Check("audio-blend-gate-accepts-valid-refs", accepted,
          std::string("ResolveBlendMode ") + (accepted ? "accepted" : "REJECTED") + " a strictly increasing " +
              std::to_string(nonEmptyCount(layers)) + "-layer ladder seeded from " + seedText() +
              ". If this is false the voice budget below measures the LEGACY path.");

    RunPitchTracksRPM(layers);
    RunLayerUnison(layers);

    // The voice count needs a running engine under load to say anything about playing sources.
    if (car->Engine() && !car->Engine()->engineRunning) car->StartEngine();
    car->Inputs()->OverrideInputs(Vekt_Inputs{.throttleInput = 0.5f});
    inputsOverriddenByUs = true;
    // The unscaled clock keeps the wait at one real second even if game time is slowed or paused.
    const float start = Time::unscaledNow();
    while (Time::unscaledNow() - start < 1) co_await nextFrame();
    // Still inside the guarded block, so the sources are counted before the saved blend mode
    // returns.
    RunVoiceCount();
}
