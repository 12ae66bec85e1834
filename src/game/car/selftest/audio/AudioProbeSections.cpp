// Nothing in this file is translated: the probe writes a developer's report, in the car package's own words.
// The audio probe's slow-motion and torque-load sections, and the load window they sample with.
#include "engine/audio/SoundSource.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/selftest/audio/Vekt_AudioProbe.h"

#include <array>
#include <limits>

namespace {

// Limits for waits on the unscaled clock, so they still run out when the time scale is 0. The
// settle limit serves three waits of the torque section: reaching idle, reaching the limiter and
// reaching coast speed. The slow-motion failure text spells out the 6 s warm-up itself.
constexpr float kWarmUpSeconds = 6;
constexpr float kFreezeSeconds = 0.5f;
constexpr float kRecoverySeconds = 5;
constexpr float kSettleSeconds = 12;
// Normal speed comes first as a reference, then ever slower clocks. Zero is last and takes its own
// branch, which sets the scale to 1 to test the recovery.
constexpr std::array<float, 4> kTimeScales{1, 0.2f, 0.02f, 0};

std::string boolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

// Forces the engine's volumes to zero at each time scale and watches whether they rise again. A
// fade that multiplies the present volume could never leave zero, and starting from silence is
// what exposes it; an engine that was already audible would hide it.
Routine Vekt_AudioProbe::RunSlowMotionSilence() {
    const Ref<Vekt_Audio> audio = car ? car->Audio() : nullptr;
    crashCameraUnderTest = Find::first<Vekt_CrashCamera>(Inactive::Include);
    // The flag is raised only when the probe itself switched the camera off, so a camera that was
    // already disabled is not marked for switching back on.
    if (crashCameraUnderTest && crashCameraUnderTest->enabled()) {
        crashCameraUnderTest->setEnabled(false);
        crashCameraDisabledByUs = true;
    }

    if (car->Engine() && !car->Engine()->engineRunning) car->StartEngine();
    car->Inputs()->OverrideInputs(Vekt_Inputs{.throttleInput = 1});
    inputsOverriddenByUs = true;

    // The engine must first be heard without interference. Otherwise silence after the forced zero
    // could come from an engine that never made a sound.
    bool audible = false;
    const float warmUpStart = Time::unscaledNow();
    while (Time::unscaledNow() - warmUpStart < kWarmUpSeconds) {
        CollectEngineSources(audio.get());
        if (LoudestVolume() > 0) {
            audible = true;
            break;
        }
        co_await nextFrame();
    }

    // Sources are gathered again so the decision uses the present set and not the one from the
    // last loop pass. The empty case is tested before the silent one: a car with no sources is
    // skipped as a pass, while a car whose sources stay mute fails.
    CollectEngineSources(audio.get());
    if (engineSources.empty()) {
        Check("audio-slowmo-skipped", true,
              "Vehicle has no instantiated engine audio sources (no engine clips assigned) — nothing to sample.");
        co_return;
    }
    if (!audible) {
        Check("audio-slowmo-no-silence", false,
              "Engine never became audible during a 6 s warm-up at timeScale 1 with throttle held. sources=" +
                  std::to_string(engineSources.size()) + " engineRPM=" + text::number(car->engineRPM) +
                  " throttle_V=" + text::number(car->throttleInput_V));
        co_return;
    }

    // Scale and physics step are saved together, and the flag is raised only now. The exits above
    // have not touched the clock, so they leave nothing to put back.
    savedTimeScale = Time::scale();
    savedFixedDeltaTime = Time::physicsStep();
    timeScaleMutated = true;
    bool pass = true;
    std::string firstFailure, perScale;

    for (const float scale : kTimeScales) {
        Time::setScale(scale);
        // One frame passes under the new scale before the volumes are zeroed. The zero is then
        // read back with no wait in between, so no later frame can have raised the volume before
        // it is confirmed.
        co_await nextFrame();
        CollectEngineSources(audio.get());
        ZeroEngineSources();
        const bool zeroedOk = LoudestVolume() == 0;
        car->Inputs()->OverrideInputs(Vekt_Inputs{.throttleInput = 1});

        bool audibleAgain = false;
        float recoverySeconds = 0;
        bool scaleOk = false;
        std::string failure, entry;
        // With the clock stopped the rule is reversed: the sources must stay at exactly zero for
        // the whole freeze. Only after the scale returns to 1 must the sound come back.
        if (scale == 0) {
            float frozenMax = 0;
            int frozenFrames = 0;
            const float freezeStart = Time::unscaledNow();
            while (Time::unscaledNow() - freezeStart < kFreezeSeconds) {
                CollectEngineSources(audio.get());
                frozenMax = std::max(frozenMax, LoudestVolume());
                ++frozenFrames;
                co_await nextFrame();
            }
            // Recovery is timed from this moment, so the figure reported for scale 0 is the time
            // taken after resuming and leaves out the half second of freeze.
            Time::setScale(1);
            const float resumed = Time::unscaledNow();
            while (Time::unscaledNow() - resumed < kRecoverySeconds) {
                CollectEngineSources(audio.get());
                if (LoudestVolume() > 0) {
                    audibleAgain = true;
                    recoverySeconds = Time::unscaledNow() - resumed;
                    break;
                }
                co_await nextFrame();
            }
            scaleOk = audibleAgain && zeroedOk && frozenMax == 0;
            failure = "ts=0: zeroedOk=" + boolText(zeroedOk) + " maxWhileFrozen=" + text::number(frozenMax) +
                      " recoveredAfterResume=" + boolText(audibleAgain);
            if (!audibleAgain)
                failure += " (still silent " + text::number(kRecoverySeconds) + " s after the clock resumed)";
            entry = "[ts=0 frozenTicks=" + std::to_string(frozenFrames) +
                    " maxWhileFrozen=" + text::fixed(frozenMax, 4) + " recoveredOnResume=" + boolText(audibleAgain) +
                    " in=" + text::fixed(recoverySeconds, 3) + "s] ";
        } else {
            // The 5 s limit is real time, so little game time passes in it: 1 s at scale 0.2 and
            // only 0.1 s at 0.02. Any volume above zero counts as recovery, which asks only that
            // the fade gets started.
            float peak = 0;
            const float stepStart = Time::unscaledNow();
            while (Time::unscaledNow() - stepStart < kRecoverySeconds) {
                CollectEngineSources(audio.get());
                peak = std::max(peak, LoudestVolume());
                if (peak > 0) {
                    audibleAgain = true;
                    recoverySeconds = Time::unscaledNow() - stepStart;
                    break;
                }
                co_await nextFrame();
            }
            scaleOk = zeroedOk && audibleAgain;
            // The failure text is built on every pass, but it is kept only if this scale fails.
            failure = "ts=" + text::number(scale) + ": zeroedOk=" + boolText(zeroedOk) +
                      " recovered=" + boolText(audibleAgain) + " peak=" + text::fixed(peak, 5) +
                      " — engine stayed silent for " + text::number(kRecoverySeconds) +
                      " s after throttle was applied at this timeScale (absorbing zero on fade-in)";
            entry = "[ts=" + text::number(scale) + " zeroed=" + boolText(zeroedOk) +
                    " recovered=" + boolText(audibleAgain) + " in=" + text::fixed(recoverySeconds, 3) + "s] ";
        }
        if (!scaleOk) {
            // Tested before pass is cleared, so only the first failing scale is kept. Later scales
            // still run and add their entries to the report.
            if (pass) firstFailure = failure;
            pass = false;
        }
        perScale += entry;
    }

    // The saved clock is put back before the result is reported, so whatever runs next starts with
    // the scale and step found at the start.
    Time::setScale(savedTimeScale);
    Time::setPhysicsStep(savedFixedDeltaTime);
    timeScaleMutated = false;

    std::string detail = "semantics: recovers to audible within " + text::number(kRecoverySeconds) +
                         " s realtime after being forced to zero AT each timeScale (fade-in repro), not never-silent. "
                         "sources=" +
                         std::to_string(engineSources.size()) + " " + perScale;
    if (!pass) detail += "| FIRST FAILURE: " + firstFailure;
    Check("audio-slowmo-no-silence", pass, detail);
}

// Samples the load once per physics step and leaves the results in members. Every call starts them
// afresh, so a caller has to copy what it needs before it opens the next window. The window ends
// at the step target or the real-time cap, so it may hold fewer steps than requested.
Routine Vekt_AudioProbe::SampleLoadWindow(Ref<Vekt_Audio> audio, int targetSteps, float realtimeCap) {
    sampleSteps = sampleFallingEdges = samplePedalFallingEdges = 0;
    sampleSeconds = 0;
    sampleMaxLoad = 0;
    // Starts at the largest float so that the first sample replaces it. If no step was sampled,
    // the end of the routine sets it to 0, which keeps that huge number out of the reports.
    sampleMinLoad = std::numeric_limits<float>::max();
    sampleMaxOverrun = sampleMaxRPM = sampleMaxRawTorqueRatio = sampleMaxUngatedOverrun = sampleMaxGearInput = 0;
    const Ref<Vekt_Engine> engine = car ? car->Engine() : nullptr;
    bool wasHigh = false, pedalWasHigh = false, first = true;
    float lastClock = -1;
    const float start = Time::unscaledNow();
    // The real-time cap is what ends the loop when physics time stands still or the car or audio
    // is gone, because those passes count no step. Each pass still waits for a physics step first,
    // so it does not spin.
    while (sampleSteps < targetSteps && Time::unscaledNow() - start < realtimeCap) {
        co_await physicsStep();
        // Several frames may pass without a step, and a step is sampled once.
        if (Time::physicsNow() == lastClock || !car || !audio) continue;
        lastClock = Time::physicsNow();
        ++sampleSteps;
        const float load = audio->CurrentEngineLoad();
        // The pedal is tracked beside the load as a control: edges in the load but none in the
        // pedal show that the load does not simply follow the driver's input.
        const float pedal = car->throttleInput_V;
        sampleMaxLoad = std::max(sampleMaxLoad, load);
        sampleMinLoad = std::min(sampleMinLoad, load);
        sampleMaxOverrun = std::max(sampleMaxOverrun, audio->EngineOverrun01());
        sampleMaxRPM = std::max(sampleMaxRPM, car->engineRPM);
        sampleMaxGearInput = std::max(sampleMaxGearInput, car->gearInput_V);
        if (engine) {
            // The floor under the divisor keeps an engine with zero maximum torque from dividing
            // by zero.
            sampleMaxRawTorqueRatio = std::max(
                sampleMaxRawTorqueRatio, engine->producedTorqueAsNM / std::max(engine->maximumTorqueAsNM, 0.001f));
            sampleMaxUngatedOverrun = std::max(sampleMaxUngatedOverrun, UngatedOverrun(engine.get()));
        }
        // A falling edge is a step above the threshold followed by one at or below it: high, high,
        // low, high, low gives two. Load and pedal use the same threshold, so their edge counts
        // can be compared directly.
        const bool high = load > LoadLowThreshold, pedalHigh = pedal > LoadLowThreshold;
        if (!first) {
            if (wasHigh && !high) ++sampleFallingEdges;
            if (pedalWasHigh && !pedalHigh) ++samplePedalFallingEdges;
        }
        wasHigh = high;
        pedalWasHigh = pedalHigh;
        first = false;
    }
    // Length in simulated time, from the steps actually taken: 100 steps of 20 ms are 2 s, however
    // long they took in real time. Rates built on it are therefore per simulated second.
    sampleSeconds = Time::physicsStep() * float(sampleSteps);
    if (sampleSteps == 0) sampleMinLoad = 0;
}

// Runs five windows in a fixed order: idle, limiter, coast, coast without engine braking, and
// coast in neutral. The last three share one run-up, since no throttle is applied between them, so
// lengthening one leaves less speed for those that follow.
Routine Vekt_AudioProbe::RunTorqueLoad() {
    const Ref<Vekt_Audio> audio = car ? car->Audio() : nullptr;
    const Ref<Vekt_Engine> engine = car ? car->Engine() : nullptr;
    if (!engine) {
        Check("audio-load-torque-section-skipped", true,
              "Vehicle has no Vekt_Engine; the torque-ratio load axis has nothing to sample.");
        co_return;
    }

    loadAudioUnderTest = audio;
    savedLoadSource = audio->engineLoadSource;
    savedLoadBlend = audio->engineLoadBlend;
    loadConfigMutated = true;
    // However the section ends, the load axis and the drivetrain switches go back.
    struct Leave {
        Vekt_AudioProbe* probe;
        // A local's destructor runs on every co_return and also when a suspended coroutine is
        // destroyed, which restore calls at the end of the body would miss. The probe has to
        // outlive the coroutine, as only a plain pointer is held.
        ~Leave() {
            probe->RestoreLoadConfig();
            probe->RestoreDrivetrainControls();
        }
    } leave{this};

    // Set for the whole section, so that every window reads the torque ratio whichever load source
    // the car was configured with.
    audio->engineLoadSource = Vekt_Audio::EngineLoadSource::TorqueRatio;
    audio->engineLoadBlend = 1;
    if (!engine->engineRunning) car->StartEngine();
    car->Inputs()->OverrideInputs(Vekt_Inputs{.handbrakeInput = 1});
    inputsOverriddenByUs = true;

    bool settled = false;
    const float settleStart = Time::unscaledNow();
    while (Time::unscaledNow() - settleStart < kSettleSeconds) {
        // Idle means within 20 percent of the minimum: an engine with a minimum of 800 must be at
        // 960 rpm or less, with the car almost still. A timeout does not end the section, but it
        // fails the idle check.
        if (std::abs(car->speed) < 2 && car->engineRPM <= engine->minEngineRPM * 1.2f) {
            settled = true;
            break;
        }
        co_await nextFrame();
    }

    Routine idleWindow = SampleLoadWindow(audio, 50, 5);
    co_await idleWindow;
    {
        const float peak = sampleMaxLoad;
        const float raw = sampleMaxRawTorqueRatio;
        // The idle load must also be at most half the raw torque ratio. A raw peak of 0.08 sets
        // that limit at 0.04, tighter than the fixed 0.05; at 0.12 the fixed bar is the tighter
        // one. A raw peak of 0.005 or less is too small to compare, so that half passes unarmed.
        const bool armed = raw > 0.005f;
        const bool ok = peak <= raw * 0.5f || !armed;
        Check("audio-load-torque-limiter-idle", peak < 0.05f && settled && ok,
              "parked at idle on TorqueRatio: peak load over " + std::to_string(sampleSteps) + " fixed steps (" +
                  text::fixed(sampleSeconds, 2) + " s) = " + text::fixed(peak, 5) +
                  " (must be < 0.05). settledToIdle=" + boolText(settled) +
                  " engineRPM=" + text::fixed(car->engineRPM, 0) + " (idle " + text::fixed(engine->minEngineRPM, 0) +
                  ") speed=" + text::fixed(car->speed, 1) + " idleInput=" + text::fixed(engine->idleInput, 3) +
                  " fuelInput=" + text::fixed(engine->fuelInput, 3) + " producedNm=" +
                  text::fixed(engine->producedTorqueAsNM, 1) + "/" + text::fixed(engine->maximumTorqueAsNM, 1) +
                  ". CONTROL: peak UNSTRIPPED torque ratio over the same window = " + text::fixed(raw, 5) + ", armed=" +
                  boolText(armed) + " -> load must be <= " + text::fixed(raw * 0.5f, 5) + ", ok=" + boolText(ok) +
                  ". This is what fails if idle enrichment is not stripped as (fuel - idle)/(1 - idle): no stripping "
                  "leaves the full ratio, a bare (1 - idleInput) multiplier leaves most of it, and neither would be "
                  "caught by the 0.05 bar alone.");
    }

    // Stays false when there is no rev limiter, and the overrun check at the end then leaves this
    // window out instead of failing on it.
    bool aMeasured = false;
    float aPeak = 0, aUngated = 0;
    if (!engine->engineRevLimiter) {
        Check("audio-load-torque-limiter-skipped", true,
              "engineRevLimiter is disabled on this vehicle, so there is no duty cycle to observe. The oscillation "
              "assertion is not armed.");
    } else {
        // Full throttle against the handbrake holds the pedal constant, so any dips in the load
        // must come from the engine cutting fuel.
        car->Inputs()->OverrideInputs(Vekt_Inputs{.throttleInput = 1, .handbrakeInput = 1});
        const float cutThreshold = engine->maxEngineRPM - 100;
        bool reached = false;
        const float revStart = Time::unscaledNow();
        while (Time::unscaledNow() - revStart < kSettleSeconds) {
            if (car->engineRPM >= cutThreshold) {
                reached = true;
                break;
            }
            co_await nextFrame();
        }
        Routine limiterWindow = SampleLoadWindow(audio, 100, 10);
        co_await limiterWindow;
        // An empty window gives a rate of 0 instead of dividing by zero, and so fails against any
        // positive bar.
        const float rate = sampleSeconds > 0 ? float(sampleFallingEdges) / sampleSeconds : 0;
        const float pedalRate = sampleSeconds > 0 ? float(samplePedalFallingEdges) / sampleSeconds : 0;
        // Half the cut frequency: at 15 Hz the bar is 7.5 Hz, or 15 falling edges in a 2 s window.
        // The load must reach it and the pedal must stay under it.
        const float bar = engine->revLimiterCutFrequency * 0.5f;
        aMeasured = true;
        // Copied now because the coast window resets these members. This peak overrun must later
        // be exactly 0, since an engine at full throttle is not coasting.
        aPeak = sampleMaxOverrun;
        aUngated = sampleMaxUngatedOverrun;
        Check("audio-load-torque-limiter", pedalRate < bar && rate >= bar && reached,
              "WOT against the limiter on TorqueRatio: " + std::to_string(sampleFallingEdges) + " falling edges over " +
                  std::to_string(sampleSteps) + " fixed steps (" + text::fixed(sampleSeconds, 2) + " s) = " +
                  text::fixed(rate, 2) + " Hz, required >= " + text::fixed(bar, 2) + " (revLimiterCutFrequency " +
                  text::fixed(engine->revLimiterCutFrequency, 1) + " x 0.5). reachedLimiter=" + boolText(reached) +
                  " peakRPM=" + text::fixed(sampleMaxRPM, 0) + " cutThreshold=" + text::fixed(cutThreshold, 0) +
                  " load range " + text::fixed(sampleMinLoad, 3) + ".." + text::fixed(sampleMaxLoad, 3) +
                  ". CONTROL: the pedal-derived load (throttleInput_V) over the same window shows " +
                  std::to_string(samplePedalFallingEdges) + " falling edges (" + text::fixed(pedalRate, 2) +
                  " Hz), which must stay BELOW the same bar — the pedal is held at 1 throughout, so a load that still "
                  "listened to it could not produce these edges. NOTE the sample rate is the fixed step (" +
                  text::fixed(1 / std::max(Time::physicsStep(), 0.0001f), 0) + " Hz) against a cut window of only " +
                  text::fixed(300 / engine->revLimiterCutFrequency, 1) +
                  " ms, so some cuts fall between samples and the observed rate is legitimately below "
                  "revLimiterCutFrequency; the 0.5 factor in the bar is what absorbs that.");
    }

    // The handbrake is released as well, so the car can pick up speed for the coast.
    car->Inputs()->OverrideInputs(Vekt_Inputs{.throttleInput = 1});
    bool upToSpeed = false;
    const float accelerationStart = Time::unscaledNow();
    while (Time::unscaledNow() - accelerationStart < kSettleSeconds) {
        // Speed, revs and a finished shift must coincide, so the coast begins with a gear engaged
        // and the engine turning fast. A shift in progress would break the drive that the overrun
        // signal depends on.
        if (std::abs(car->speed) >= 35 && car->engineRPM >= 3800 && !car->shiftingNow) {
            upToSpeed = true;
            break;
        }
        co_await nextFrame();
    }
    car->Inputs()->OverrideInputs(Vekt_Inputs{});

    Routine coastWindow = SampleLoadWindow(audio, 75, 6);
    co_await coastWindow;
    // Kept aside before the next window overwrites the members. The speed is the value at the end
    // of the coast, while the others are taken over the whole window.
    const int coastSteps = sampleSteps;
    const float coastPeakOverrun = sampleMaxOverrun;
    const float coastSpeed = car->speed;
    const float coastPeakRPM = sampleMaxRPM;
    const float coastPeakLoad = sampleMaxLoad;

    // Repeats the coast with engine braking switched off and nothing else changed, so any overrun
    // still shown means the signal ignores that switch.
    overrunEngineUnderTest = engine;
    savedEngineBraking = engine->engineBraking;
    engineBrakingMutated = true;
    engine->engineBraking = false;
    Routine windowB = SampleLoadWindow(audio, 25, 3);
    co_await windowB;
    const float bPeak = sampleMaxOverrun;
    const float bUngated = sampleMaxUngatedOverrun;
    // The ungated value shows whether there was overrun to suppress. With 0.4 ungated, a peak of 0
    // passes and 0.01 fails; with 0.02 ungated the window proves nothing and is passed as unarmed.
    const bool bArmed = bUngated > 0.05f;
    const bool bOk = !(bArmed && bPeak != 0);
    // Put back before the neutral window, so that neutral is the only thing changed there. The
    // report below also reads this switch and should print the car's own setting.
    engine->engineBraking = savedEngineBraking;
    engineBrakingMutated = false;

    // The defaults let a car without a gearbox through: the result stays OK, and the report shows
    // that the window was not measured.
    bool cMeasured = false, cOk = true, cArmed = false, neutralReached = false;
    float cPeak = 0, cUngated = 0, cGreatestGearInput = 0;
    if (const Ref<Vekt_Gearbox> gearbox = car->Gearbox()) {
        overrunGearboxUnderTest = gearbox;
        savedForceToNGear = gearbox->forceToNGear;
        forceNGearMutated = true;
        gearbox->forceToNGear = true;
        const float neutralStart = Time::unscaledNow();
        while (Time::unscaledNow() - neutralStart < 3) {
            // Polls on physics steps instead of frames, so the window opens right after the step
            // on which the gear input reached zero. If that takes more than 3 s the window still
            // runs for the report, but it cannot be armed.
            co_await physicsStep();
            if (car->gearInput_V <= 0) {
                neutralReached = true;
                break;
            }
        }
        Routine windowC = SampleLoadWindow(audio, 25, 3);
        co_await windowC;
        cMeasured = true;
        cPeak = sampleMaxOverrun;
        cUngated = sampleMaxUngatedOverrun;
        cGreatestGearInput = sampleMaxGearInput;
        // Arming needs overrun worth suppressing, neutral reached, and a gear input that stayed at
        // zero through the whole window. If a gear came back part way, its overrun would be
        // genuine, so the window disarms and does not fail.
        if (cUngated > 0.05f && neutralReached) {
            cArmed = cGreatestGearInput <= 0;
            cOk = cArmed ? cPeak == 0 : true;
        }
        if (overrunGearboxUnderTest) overrunGearboxUnderTest->forceToNGear = savedForceToNGear;
        forceNGearMutated = false;
    }

    // The controls may pass unarmed, but the plain coast has no such way out: it must reach speed
    // and show more than 0.3. A signal stuck at zero would satisfy every control and is caught
    // only there.
    Check("audio-load-torque-limiter-overrun",
          (!aMeasured || aPeak == 0) && upToSpeed && coastPeakOverrun > 0.3f && bOk && cOk,
          "closed-throttle coast in gear: peak EngineOverrun01 over " + std::to_string(coastSteps) + " fixed steps = " +
              text::fixed(coastPeakOverrun, 3) + " (must be > 0.3). reachedCoastEntry=" + boolText(upToSpeed) +
              " peakRPM during coast=" + text::fixed(coastPeakRPM, 0) + " speed=" + text::fixed(coastSpeed, 1) +
              " gearInput_V=" + text::fixed(car->gearInput_V, 2) + " gearRatio=" +
              text::fixed(car->currentGearRatio, 2) + " engineBraking=" + boolText(engine->engineBraking) +
              " coefficient=" + text::fixed(engine->engineBrakingCoefficient, 3) +
              " (overrun scales as coefficient/0.15, clamped to 1). Peak drive load during the same coast = " +
              text::fixed(coastPeakLoad, 4) +
              " — coasting reads ~0 drive load, which is the whole point of the axis. || NEGATIVE CONTROLS, each "
              "reporting the value a form with the 'coupled' gate DELETED would have read ('ungated'); a window "
              "whose ungated value is itself ~0 is NOT ARMED and proves nothing about the gate. (A) WOT + "
              "handbrake: peak=" +
              text::fixed(aPeak, 5) + " ungated=" + text::fixed(aUngated, 5) + " measured=" + boolText(aMeasured) +
              " -> WEAK/unarmed by construction, because throttle 1 against cutoff " +
              text::fixed(engine->engineBrakingThrottleCutoff, 3) +
              " zeroes thrFade on its own; it catches a constant or throttle-ungated signal, NOT the gate. (B) "
              "engineBraking forced false, same coast: peak=" +
              text::fixed(bPeak, 5) + " ungated=" + text::fixed(bUngated, 5) + " armed=" + boolText(bArmed) +
              " ok=" + boolText(bOk) +
              " -> the only coverage of ruling R4's engineBraking term. (C) forced neutral, same coast: peak=" +
              text::fixed(cPeak, 5) + " ungated=" + text::fixed(cUngated, 5) + " armed=" + boolText(cArmed) + " ok=" +
              boolText(cOk) + " measured=" + boolText(cMeasured) + " neutralReached=" + boolText(neutralReached) +
              " maxGearInput_V during window=" + text::fixed(cGreatestGearInput, 2) +
              " (witness: must be 0 for the whole window or the control disarms)  -> covers the gearInput_V term. "
              "STILL UNCOVERED by any window: the engineRunning and currentGearRatio terms of 'coupled', and the "
              "clutch < 0.9 threshold — inspection only.");
}
