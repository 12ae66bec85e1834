// Nothing in this file is translated: the probe writes a developer's report, in the car package's own words.
// The audio probe's event section: the turbo's blow-off, one gear sound a shift between first and reverse, and the
// limiter's cadence and voice cap.
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/selftest/audio/Vekt_AudioProbe.h"

#include <cmath>

namespace {

using GearState = Vekt_Gearbox::GearState;

// Blow-off lifts made, and how many of them must succeed. The bar of eight applies separately to
// lifts that spooled and lifts that were heard, so each count may fall short by two at most.
constexpr int kAttempts = 10;
constexpr int kRequired = 8;
// Frame cap held during the blow-off check. At 25 fps a frame lasts 40 ms, so with a 20 ms physics
// step two steps pass between frames. The report text spells out 25 fps itself and has to be
// changed along with this value.
constexpr int kPinnedFrameRate = 25;
constexpr int kToneRate = 44100;

std::string boolText(bool value) {
    return value ? "True" : "False";
}

// Gear index 0 is not enough to prove first gear, since a shift to reverse also lands on that
// index. Callers that need first gear test this state together with the index.
bool inForwardGear(const Vekt_Gearbox& gearbox) {
    return gearbox.currentGearState.gearState == GearState::InForwardGear;
}

// A blow-off sound without a source reads as not playing, so such a car counts as silent instead
// of failing on a null reference.
bool blowOffPlaying(const Vekt_Audio& audio) {
    return audio.blowSound.audioSource && audio.blowSound.audioSource->isPlaying();
}

} // namespace

// Counts on the unscaled clock, so a changed time scale does not stretch the wait. The time is
// tested once a frame, so the wait may overrun by up to a frame; callers that need the true length
// measure it themselves.
Routine Vekt_AudioProbe::WaitRealtime(float seconds) {
    const float start = Time::unscaledNow();
    while (Time::unscaledNow() - start < seconds) co_await nextFrame();
}

// Builds a sine of known length for the limiter windows. The phase advances 1382.3008 radians a
// second, which is 220 Hz. A length of 0.06 s gives 2646 samples and 0.5 s gives 22050; very short
// requests are raised to 64 samples.
Asset<SoundClip> Vekt_AudioProbe::MakeProbeTone(const std::string& clipName, float seconds) {
    const int n = std::max(math::roundToInt(seconds * float(kToneRate)), 64);
    std::vector<float> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Linear fade at both ends, measured from the nearer end: 176.4 samples are 4 ms at 44100
        // Hz. The first and last samples are exactly zero, so the tone starts and stops without a
        // jump, and sample 88 is at about half strength.
        const float ramp = math::clamp01(float(std::min(i, n - 1 - i)) / 176.4f);
        samples[size_t(i)] = std::sin(float(i) * 1382.3008f / float(kToneRate)) * 0.25f * ramp;
    }
    return SoundClip::fromSamples(clipName, std::move(samples), 1, kToneRate);
}

// Brings the car to rest in first gear, then runs the three event checks in turn. A wait that
// times out does not end the section; its result is handed on as a flag, and the check that
// depends on it fails and reports why.
Routine Vekt_AudioProbe::RunEventOneShots() {
    const Ref<Vekt_Audio> audio = car ? car->Audio() : nullptr;
    const Ref<Vekt_Engine> engine = car ? car->Engine() : nullptr;
    const Ref<Vekt_Gearbox> gearbox = car ? car->Gearbox() : nullptr;
    // A null car leaves both references null, so this exit also guards the direct uses of car
    // below. The skip is recorded as a passing check under its own name, which keeps it visible in
    // the report.
    if (!engine || !gearbox) {
        Check("audio-events-section-skipped", true,
              "Vehicle has no Vekt_Engine and/or Vekt_Gearbox, so the fixed-step event latch has nothing to observe. "
              "engine=" +
                  boolText(bool(engine)) + " gearbox=" + boolText(bool(gearbox)));
        co_return;
    }

    // The old value is stored before the flag is raised, and the flag before the switch is
    // changed, so a restore that goes by the flag finds a valid saved value. The switch stays off
    // through all three checks, whose gear changes should come from the probe's own shift calls.
    autoReverseInputUnderTest = car->Inputs();
    savedAutoReverse = autoReverseInputUnderTest->autoReverse;
    autoReverseMutated = true;
    autoReverseInputUnderTest->autoReverse = false;

    // Brake and handbrake together for at most 15 s. The absolute speed is tested, so a car
    // rolling backwards is not taken for a stopped one.
    car->Inputs()->OverrideInputs(Vekt_Inputs{.brakeInput = 1, .handbrakeInput = 1});
    inputsOverriddenByUs = true;
    bool stopped = false;
    const float stopStart = Time::unscaledNow();
    while (Time::unscaledNow() - stopStart < 15) {
        if (std::abs(car->speed) < 1) {
            stopped = true;
            break;
        }
        co_await nextFrame();
    }

    // The foot brake is let go but the handbrake holds the car while the gearbox settles. The
    // resulting flag is only reported; the reverse check is armed by the stricter first-gear test
    // further down.
    car->Inputs()->OverrideInputs(Vekt_Inputs{.handbrakeInput = 1});
    bool gearZero = false;
    const float settleStart = Time::unscaledNow();
    while (Time::unscaledNow() - settleStart < 12) {
        if (gearbox->currentGear == 0 && !gearbox->shiftingNow) {
            gearZero = true;
            break;
        }
        co_await nextFrame();
    }
    // First gear is requested only when no forward gear is engaged, so a gearbox that has already
    // settled there is not made to shift again.
    if (!inForwardGear(*gearbox)) gearbox->ShiftToGear(0);

    // Index, no shift in progress and forward state must all hold in the same frame. Index 0 alone
    // would also accept neutral or reverse, and the first leg of the reverse check would then
    // start from the wrong gear.
    bool inFirst = false;
    const float firstStart = Time::unscaledNow();
    while (Time::unscaledNow() - firstStart < 5) {
        if (gearbox->currentGear == 0 && !gearbox->shiftingNow && inForwardGear(*gearbox)) {
            inFirst = true;
            break;
        }
        co_await nextFrame();
    }
    Routine pause = WaitRealtime(0.5f);
    co_await pause;

    // Each check is awaited before the next starts, because all three drive the same car through
    // input overrides and would otherwise overwrite each other's pedals.
    Routine blowOff = RunBlowOffCheck(audio, engine, stopped);
    co_await blowOff;
    Routine reverse = RunReverseShiftCheck(audio, gearbox, stopped, gearZero, inFirst);
    co_await reverse;
    Routine limiter = RunLimiterCheck(audio, engine);
    co_await limiter;
}

// Each attempt spools the turbo at full throttle, lifts off, listens for half a second and then
// cools down. The turbo is forced on for this, and turboChargedMutated is still set when the
// routine ends, whereas the frame settings are put back before the report.
Routine Vekt_AudioProbe::RunBlowOffCheck(Ref<Vekt_Audio> audio, Ref<Vekt_Engine> engine, bool stopped) {
    turboEngineUnderTest = engine;
    savedTurboCharged = engine->turboCharged;
    turboChargedMutated = true;
    engine->turboCharged = true;
    savedTargetFrameRate = Time::frameCap();
    savedVSyncCount = Window::verticalSync() ? 1 : 0;
    frameRateMutated = true;
    // Vertical sync goes off before the cap is set, since otherwise the display could set the
    // frame pace instead of the cap.
    Window::setVerticalSync(false);
    Time::setFrameCap(kPinnedFrameRate);

    // Spooled and heard are counted separately, so the report can tell a turbo that never built
    // pressure from a blow-off sound that was missed. A lift that did not spool is still listened
    // to.
    int heard = 0, spooled = 0, frames = 0;
    float worstLatency = 0, frameSum = 0;
    std::string firstMiss;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        car->Inputs()->OverrideInputs(Vekt_Inputs{.throttleInput = 1, .handbrakeInput = 1});
        bool spooledNow = false;
        const float spoolStart = Time::unscaledNow();
        while (Time::unscaledNow() - spoolStart < 8) {
            if (car->engineRPM >= 5500 && engine->turboChargePsi >= 7) {
                spooledNow = true;
                break;
            }
            co_await nextFrame();
        }
        if (spooledNow) ++spooled;

        car->Inputs()->OverrideInputs(Vekt_Inputs{.handbrakeInput = 1});
        bool played = false;
        // Latency runs from the lift and includes the wait for the first frame, so at 25 fps the
        // smallest usual value is about 0.04 s. Frame times are summed only inside this window, so
        // the mean describes the frames that did the listening.
        const float liftTime = Time::unscaledNow();
        while (Time::unscaledNow() - liftTime < 0.5f) {
            const float frameStart = Time::unscaledNow();
            co_await nextFrame();
            frameSum += Time::unscaledNow() - frameStart;
            ++frames;
            if (audio && blowOffPlaying(*audio)) {
                played = true;
                worstLatency = std::max(worstLatency, Time::unscaledNow() - liftTime);
                break;
            }
        }
        if (played) {
            ++heard;
        } else if (firstMiss.empty()) {
            firstMiss = "attempt " + std::to_string(attempt) +
                        ": nothing played within 0.5 s of the lift (spooled=" + boolText(spooledNow) +
                        " rpm=" + text::fixed(car->engineRPM, 0) + " psi=" + text::fixed(engine->turboChargePsi, 2) +
                        ")";
        }

        // The next attempt needs low revs, low pressure and a blow-off source that has stopped. A
        // sound still ringing from this lift would otherwise be heard at once after the next one.
        // After 6 s the loop goes on regardless.
        const float coolStart = Time::unscaledNow();
        while (Time::unscaledNow() - coolStart < 6 &&
               (car->engineRPM >= 2500 || engine->turboChargePsi >= 1 || (audio && blowOffPlaying(*audio))))
            co_await nextFrame();
    }

    const float meanFrame = frames > 0 ? frameSum / float(frames) : 0;
    Time::setFrameCap(savedTargetFrameRate);
    Window::setVerticalSync(savedVSyncCount > 0);
    frameRateMutated = false;

    const float step = Time::physicsStep();
    // Mean frame over physics step shows whether the pin held: 40 ms over 20 ms prints 2.00. A
    // step of zero prints a question mark instead of dividing.
    std::string detail =
        "turbo blow-off heard on " + std::to_string(heard) + " of " + std::to_string(kAttempts) +
        " lifts at a pinned 25 fps (measured mean frame " + text::fixed(meanFrame * 1000, 1) + " ms against a " +
        text::fixed(step * 1000, 1) + " ms fixed step, i.e. " + (step > 0 ? text::fixed(meanFrame / step, 2) : "?") +
        " fixed steps per rendered frame). Required >= " + std::to_string(kRequired) +
        ". worstLatency=" + text::fixed(worstLatency, 3) + " s. ARMING: spooled to >= 7 psi on " +
        std::to_string(spooled) + " of " + std::to_string(kAttempts) +
        " attempts (required >= " + std::to_string(kRequired) + "), carStopped=" + boolText(stopped) +
        ". WHAT FAILS THIS: the engine raises its blow-off flag for exactly one physics step, so a once-per-frame "
        "poll sees it only when the flag was set on the last physics step before the frame, about half the time at "
        "this frame rate; the engine-sound component's physics-step latch catches every one, deterministically. Ten "
        "attempts rather than five, because an 80 % bar over 5 attempts leaves a per-frame poll a ~19 % chance of "
        "surviving a single run, while over 10 the chance is in the low single digits";
    if (!firstMiss.empty()) detail += " | FIRST MISS: " + firstMiss;
    Check("audio-blowoff-not-dropped", stopped && spooled >= kRequired && heard >= kRequired, detail);
}

// Shifts from first to reverse and back, and compares the pooled one-shot counter before and after
// each leg. A difference of 0 means the shift was silent and 2 means it sounded twice; only 1
// passes.
Routine Vekt_AudioProbe::RunReverseShiftCheck(Ref<Vekt_Audio> audio, Ref<Vekt_Gearbox> gearbox, bool stopped,
                                              bool gearZero, bool inFirst) {
    car->Inputs()->OverrideInputs(Vekt_Inputs{.handbrakeInput = 1});
    Routine pause = WaitRealtime(0.5f);
    co_await pause;

    // Reads the counter afresh at each call. Without an audio part it yields 0, so neither leg can
    // show a sound and the check fails.
    const auto count = [&audio] { return audio ? audio->PooledOneShotCount : 0; };
    const int baseline = count();
    gearbox->ShiftReverse();
    float reverseLatency = -1;
    bool reachedReverse = false;
    const float reverseStart = Time::unscaledNow();
    // The window runs its full length even after the first sound, because leaving early would miss
    // a second one-shot for the same shift. The latency keeps its first value, and -1 marks that
    // nothing was heard.
    while (Time::unscaledNow() - reverseStart < 0.5f) {
        co_await nextFrame();
        if (gearbox && gearbox->currentGearState.gearState == GearState::InReverseGear) reachedReverse = true;
        if (reverseLatency < 0 && count() > baseline) reverseLatency = Time::unscaledNow() - reverseStart;
    }
    const int reverseDelta = count() - baseline;
    Routine between = WaitRealtime(0.5f);
    co_await between;

    // A new baseline is taken after the pause, so a sound that came late, between the two windows,
    // is counted for neither leg.
    const int forwardBaseline = count();
    if (gearbox) gearbox->ShiftToGear(0);
    float forwardLatency = -1;
    bool reachedForward = false;
    const float forwardStart = Time::unscaledNow();
    while (Time::unscaledNow() - forwardStart < 0.5f) {
        co_await nextFrame();
        if (gearbox && inForwardGear(*gearbox)) reachedForward = true;
        if (forwardLatency < 0 && count() > forwardBaseline) forwardLatency = Time::unscaledNow() - forwardStart;
    }
    const int forwardDelta = count() - forwardBaseline;

    // Unlike the sections that skip, a car without gear clips fails here: no clips means the check
    // is not armed, and arming is part of the pass condition.
    const int gearClips = audio ? int(audio->gearboxSound.audioClips.size()) : 0;
    const bool armed = gearClips > 0 && stopped && inFirst;
    Check("audio-shift-reverse-audible",
          armed && reachedReverse && reachedForward && reverseDelta == 1 && forwardDelta == 1 && reverseLatency >= 0 &&
              forwardLatency >= 0,
          "1st -> R: pooled one-shots +" + std::to_string(reverseDelta) +
              " (must be exactly 1), reached InReverseGear=" + boolText(reachedReverse) + ", first play at " +
              text::fixed(reverseLatency, 3) + " s. R -> 1st: pooled one-shots +" + std::to_string(forwardDelta) +
              " (must be exactly 1), reached InForwardGear=" + boolText(reachedForward) + ", first play at " +
              text::fixed(forwardLatency, 3) + " s. Window 0.5 s each, shiftingTime=" +
              text::fixed(gearbox ? gearbox->shiftingTime : 0, 2) + " s. ARMING: carStopped=" + boolText(stopped) +
              " reachedGearIndex0=" + boolText(gearZero) + " startedInForwardGear=" + boolText(inFirst) +
              " (required — a Neutral start would let leg 1 pass for a detector with no shiftingNow gate, since there "
              "would be no forced-Neutral transition to double-fire on) gearClips=" +
              std::to_string(gearClips) +
              ", autoReverse forced off for the section. WHAT FAILS THIS: the legacy 'lastGear != currentGear' "
              "detector reads 0 on both, because ShiftTo clamps reverse to gear index 0; a gearState detector "
              "without the shiftingNow gate reads 2 on both, because a shift in flight parks gearState in Neutral "
              "and restores it on completion.");
}

// Holds the engine on its limiter through two windows. A 60 ms tone fits inside the 100 ms spacing
// of a 10 Hz cadence, so the first window counts plays; a 500 ms tone at that rate would want five
// voices at once, so the second tests the voice cap.
Routine Vekt_AudioProbe::RunLimiterCheck(Ref<Vekt_Audio> audio, Ref<Vekt_Engine> engine) {
    // A car's audio part always has its limiter sound, so only the rev limiter can leave this check unarmed.
    if (!engine->engineRevLimiter) {
        Check("audio-limiter-skipped", true,
              "engineRevLimiter is disabled on this vehicle, so there is no fuel-cut cadence to observe. The limiter "
              "assertion is not armed.");
        co_return;
    }

    limiterAudioUnderTest = audio;
    savedLimiterClips = audio->limiterSound.audioClips;
    limiterClipsMutated = true;
    const Asset<SoundClip> shortTone = MakeProbeTone("Vekt_ProbeLimiterShort", 0.06f);
    const Asset<SoundClip> longTone = MakeProbeTone("Vekt_ProbeLimiterLong", 0.5f);
    audio->limiterSound.audioClips = {shortTone};

    car->Inputs()->OverrideInputs(Vekt_Inputs{.throttleInput = 1, .handbrakeInput = 1});
    // Aims 100 rpm under the maximum, for example 6900 for an engine of 7000, as the limiter may
    // keep the revs from resting at the top. If it is not reached in 12 s both windows still run,
    // but the check fails.
    const float cutThreshold = engine->maxEngineRPM - 100;
    bool reached = false;
    const float revStart = Time::unscaledNow();
    while (Time::unscaledNow() - revStart < 12) {
        if (car->engineRPM >= cutThreshold) {
            reached = true;
            break;
        }
        co_await nextFrame();
    }

    const int baseA = audio->LimiterOneShotCount;
    const float startA = Time::unscaledNow();
    Routine windowA = WaitRealtime(2);
    co_await windowA;
    const int playsA = audio ? audio->LimiterOneShotCount - baseA : 0;
    // The wait can overrun its 2 s, so the rate is worked out from the measured time. The pass bar
    // is a plain count: 8 plays in 2 s is 4 Hz.
    const float secondsA = Time::unscaledNow() - startA;

    // The clip is swapped with the throttle still held, so the limiter keeps firing. From here the
    // pool is asked only about the long tone, which leaves a short tone still fading out of the
    // voice count.
    if (audio) audio->limiterSound.audioClips = {longTone};
    const int baseB = audio ? audio->LimiterOneShotCount : 0;
    int greatest = 0, samples = 0;
    const float startB = Time::unscaledNow();
    while (Time::unscaledNow() - startB < 2) {
        const int concurrent = audio ? audio->CountPoolPlaying(audio->limiterSound.audioClips) : 0;
        greatest = std::max(greatest, concurrent);
        ++samples;
        co_await nextFrame();
    }
    const int playsB = audio ? audio->LimiterOneShotCount - baseB : 0;

    // Lifts the throttle and gives the long tones up to 3 s to end before the clips go back. The
    // order matters, as the drain is tested through the current clip list, which must still hold
    // the long tone.
    car->Inputs()->OverrideInputs(Vekt_Inputs{.handbrakeInput = 1});
    const float drainStart = Time::unscaledNow();
    while (Time::unscaledNow() - drainStart < 3 && audio && audio->CountPoolPlaying(audio->limiterSound.audioClips) > 0)
        co_await nextFrame();
    RestoreLimiterClips();

    // At least three plays are required in the second window because two or fewer could never
    // exceed a cap of two voices. The lower bound on the peak rejects a window in which no voice
    // was seen playing.
    Check("audio-limiter-rate-capped", reached && playsA >= 8 && playsB >= 3 && greatest >= 1 && greatest <= 2,
          "WINDOW A (60 ms tone, cadence): " + std::to_string(playsA) + " limiter one-shots over " +
              text::fixed(secondsA, 2) + " s = " + (secondsA > 0 ? text::fixed(float(playsA) / secondsA, 1) : "?") +
              " Hz, required >= 8 total (revLimiterCutFrequency=" + text::fixed(engine->revLimiterCutFrequency, 1) +
              " Hz, and the retrigger gate of 1/f discards roughly a third of the raw rising edges, so ~10 Hz is the "
              "expected shipped rate). WINDOW B (500 ms tone, cap): " +
              std::to_string(playsB) + " one-shots, peak concurrent limiter voices = " + std::to_string(greatest) +
              " over " + std::to_string(samples) +
              " samples; required 1 <= peak <= 2 with playsB >= 3 so the window is provably armed. reachedLimiter=" +
              boolText(reached) + " peakRPM~" + text::fixed(car->engineRPM, 0) +
              " cutThreshold=" + text::fixed(cutThreshold, 0) +
              ". WHAT FAILS THIS: deleting the limiter branch from DetectAudioEvents or the LimiterCut case from "
              "DrainAudioEvents zeroes both windows; widening the retrigger gate collapses window A; and removing "
              "the 'CountPoolPlaying(clips) < 2' cap lets window B reach 3 or 4 concurrent voices, because a 500 ms "
              "tone arriving at ~10 Hz occupies every one of the four pooled sources. NOT COVERED: the heldRefire "
              "branch, which only engages under Vekt_Engine's mechanicalOverRev hard cut (cutFuel latched with no "
              "falling edge); that state needs driven wheels spinning past redline and is not reproducible from a "
              "handbraked standstill.");
}
