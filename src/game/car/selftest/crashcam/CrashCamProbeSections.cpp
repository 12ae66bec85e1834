// The nine sections of the crash-camera probe, in the order the run takes them.
// Nothing in this file is translated: the probe writes a developer's report, in the car package's own words.
#include "game/car/selftest/crashcam/Vekt_CrashCamProbe.h"

#include "engine/audio/SoundGroup.h"
#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/settings/Vekt_Settings.h"

#include <limits>

namespace {

using CameraMode = Vekt_Camera::CameraMode;

// Puts the crash camera through real shots on the player's car and records named verdicts with
// Check, each with its measured values as text. The sections share the camera, the car, the taken
// inputs and the global clock, so a shot is ended and its ramp back to full speed waited out
// before the next begins, except where a shot during the ramp is the thing tested. Waits count
// real seconds, because a shot slows game time. Where the scene lacks a second car, a built solver
// or a mixer, the check is recorded as passed with a SKIPPED text.
const char* const kDeclined = "BeginSequence declined - no viable shot in this scene.";

std::string boolText(bool value) {
    return value ? "True" : "False";
}

std::string general(float value) {
    return text::number(value);
}

// Meant for values compared with ==, where a shorter text could print two unequal floats alike.
std::string roundTrip(float value) {
    return text::number(value, "R");
}

std::string fixed2(double value) {
    return text::number(value, "F2");
}

std::string modeName(CameraMode mode) {
    switch (mode) {
    case CameraMode::TPS: return "TPS";
    case CameraMode::FPS: return "FPS";
    case CameraMode::WHEEL: return "WHEEL";
    case CameraMode::FIXED: return "FIXED";
    case CameraMode::CINEMATIC: return "CINEMATIC";
    case CameraMode::TOP: return "TOP";
    case CameraMode::TRUCKTRAILER: return "TRUCKTRAILER";
    case CameraMode::CRASH: return "CRASH";
    }
    // Reached only by a value outside the listed modes. Leaving out a default case lets compilers
    // warn when a new mode is not handled above.
    return std::to_string(int(mode));
}

std::string position(Vec3 p) {
    return "(" + fixed2(p.x) + ", " + fixed2(p.y) + ", " + fixed2(p.z) + ")";
}

/// The real seconds that land inside the crash camera's ramp back to full speed.
float intoTheRamp(const Vekt_CrashCamera& crash) {
    // A quarter of the ramp, but no more than 0.1 s: a ramp of 0.2 s gives 0.05 s and one of 1 s
    // gives 0.1 s. Staying early leaves room for the frame in which the wait ends.
    return math::min(crash.recoverDuration * 0.25f, 0.1f);
}

// The extra 0.3 s is a margin, so that the ramp is over when the wait returns.
float recoverWait(const Vekt_CrashCamera& crash) {
    return crash.recoverDuration + 0.3f;
}

} // namespace

Routine Vekt_CrashCamProbe::SectionCameraMode() {
    // Starts from a known mode other than CRASH, so that entering and leaving the shot both show
    // as a change.
    cam->ChangeCamera(CameraMode::TPS);
    Routine wait = WaitReal(0.2f);
    co_await wait;
    const CameraMode before = cam->cameraMode;
    const bool began = BeginAtAnchor();
    wait = WaitReal(0.2f);
    co_await wait;
    Check("crashcam-enters-crash-mode", began && cam->cameraMode == CameraMode::CRASH,
          "began=" + boolText(began) + " mode=" + modeName(cam->cameraMode));
    crashCam->EndSequence();
    wait = WaitReal(0.2f);
    co_await wait;
    Check("crashcam-restores-camera-mode", cam->cameraMode == before,
          "before=" + modeName(before) + " after=" + modeName(cam->cameraMode));
    // The mode is checked 0.2 s after the end, when time may still be ramping up. The next section
    // reads the clock as its baseline, so it has to be at rest first.
    Routine idle = WaitForTimeIdle();
    co_await idle;
}

Routine Vekt_CrashCamProbe::SectionTimeRestore() {
    const float originalFixed = Time::physicsStep();
    // Sets a step of the section's own, so that the later checks depend on the camera noting the
    // live value. With a slowMotionScale of 0.2 the step expected during the shot is 0.0025.
    Time::setPhysicsStep(0.0125f);
    Routine idle = WaitForTimeIdle();
    co_await idle;

    const float beforeTimeScale = Time::scale();
    const float beforeFixed = Time::physicsStep();
    const Vec3 anchor = SyntheticAnchorAhead();
    crashCam->BeginSequence(car, anchor, Backward());
    Routine wait = WaitReal(0.3f);
    co_await wait;
    // Half the former speed is the limit: from a scale of 1, anything below 0.5 counts as slowed.
    Check("crashcam-slows-time", Time::scale() < beforeTimeScale * 0.5f,
          "timeScale during sequence = " + general(Time::scale()) + " (was " + general(beforeTimeScale) + ")");
    const float expected = beforeFixed * crashCam->slowMotionScale;
    Check("crashcam-scales-fixeddeltatime", math::abs(Time::physicsStep() - expected) < 0.000001f,
          "fixedDeltaTime during sequence = " + general(Time::physicsStep()) + " expected " + general(expected));
    crashCam->EndSequence();
    idle = WaitForTimeIdle();
    co_await idle;
    // Compared exactly, as is the physics step below: the noted value itself has to come back, and
    // one worked out again from the slowed value could differ in its last digits.
    Check("crashcam-restores-timescale", Time::scale() == beforeTimeScale,
          "after = " + roundTrip(Time::scale()) + " before = " + roundTrip(beforeTimeScale));
    Check("crashcam-restores-fixeddeltatime", Time::physicsStep() == beforeFixed,
          "after = " + roundTrip(Time::physicsStep()) + " before = " + roundTrip(beforeFixed));

    const float savedMaximum = crashCam->maximumDuration;
    // Long enough that neither of the next two shots reaches its maximum duration during the
    // waits, so each ends where EndSequence is called.
    crashCam->maximumDuration = 30;
    const float baselineScale = Time::scale();
    crashCam->BeginSequence(car, anchor, Backward());
    wait = WaitReal(0.2f);
    co_await wait;
    crashCam->EndSequence();
    wait = WaitReal(intoTheRamp(*crashCam));
    co_await wait;
    // A shot begun during the ramp back must keep the speed from before the first one.
    crashCam->BeginSequence(car, anchor, Backward());
    wait = WaitReal(0.2f);
    co_await wait;
    crashCam->EndSequence();
    idle = WaitForTimeIdle();
    co_await idle;
    // If the second shot took the scale it found in mid-ramp, say 0.4, as its baseline, time would
    // stay at 0.4 and this comparison would fail.
    Check("crashcam-retrigger-during-recovery-keeps-baseline", Time::scale() == baselineScale,
          "after re-entry during recovery, timeScale = " + roundTrip(Time::scale()) + " expected " +
              roundTrip(baselineScale));
    crashCam->maximumDuration = savedMaximum;
    Time::setPhysicsStep(originalFixed);
}

Routine Vekt_CrashCamProbe::SectionTrigger() {
    crashCam->autoTrigger = true;
    crashCam->ResetCooldownForTesting();
    const float mass = car->Rigid()->mass();
    const Vec3 point = SyntheticAnchorAhead();
    const Vec3 normal = Backward();

    // An impulse divided by the mass is the change in speed, so the threshold is scaled by this
    // car's mass. For 1500 kg and a minimum of 4 m/s, the weak hit is 3000 (2 m/s) and the strong
    // one 12000 (8 m/s).
    const float weak = mass * crashCam->minimumDeltaV * 0.5f;
    bool started = crashCam->EvaluateImpact(car, weak, point, normal);
    Check("crashcam-ignores-scrape", !started && !crashCam->InSequence(),
          "weak impulse " + general(weak) + " (deltaV " + fixed2(weak / mass) + ") started=" + boolText(started));

    const float strong = mass * crashCam->minimumDeltaV * 2;
    started = crashCam->EvaluateImpact(car, strong, point, normal);
    Check("crashcam-triggers-above-threshold", started && crashCam->InSequence(),
          "strong impulse " + general(strong) + " (deltaV " + fixed2(strong / mass) + ") started=" + boolText(started));
    crashCam->EndSequence();
    // The ramp is waited out but the cooldown is not reset, so that the cooldown is what refuses
    // the next impact. It has to last longer than this wait for the check to hold.
    Routine wait = WaitReal(recoverWait(*crashCam));
    co_await wait;

    started = crashCam->EvaluateImpact(car, strong, point, normal);
    Check("crashcam-cooldown-blocks-retrigger", !started && !crashCam->InSequence(),
          "retrigger inside cooldown started=" + boolText(started));

    // Reset before each of the following refusals, so that a cooldown still running cannot be what
    // turned the impact down.
    crashCam->ResetCooldownForTesting();
    started = crashCam->EvaluateImpact(nullptr, strong, point, normal);
    Check("crashcam-null-vehicle-rejected", !started, "null vehicle impact rejected at the top-of-method guard");

    crashCam->ResetCooldownForTesting();
    Ref<Vekt_CarController> decoy;
    // Any other active controller will do as the decoy; the first one found is taken.
    for (const Ref<Vekt_CarController>& other : Find::all<Vekt_CarController>())
        if (other != car && other->isActiveAndEnabled()) {
            decoy = other;
            break;
        }
    if (!decoy) {
        Check("crashcam-ignores-non-player-vehicle", true,
              "SKIPPED - no second Vekt_CarController in this scene to act as the non-player decoy.");
    } else {
        started = crashCam->EvaluateImpact(decoy, strong, point, normal);
        Check("crashcam-ignores-non-player-vehicle", !started && !crashCam->InSequence(),
              "non-player impact (" + decoy->object()->name() + ") started=" + boolText(started));
    }

    crashCam->ResetCooldownForTesting();
    // Set before entering and cleared after leaving, so the flag covers the whole time in which
    // photo mode is on because of the probe.
    photoModeEnteredByUs = true;
    Vekt::EnterPhotoMode();
    wait = WaitReal(0.2f);
    co_await wait;
    started = crashCam->EvaluateImpact(car, strong, point, normal);
    Check("crashcam-photomode-wins", !started && !crashCam->InSequence(),
          "impact during photo mode started=" + boolText(started));
    Vekt::ExitPhotoMode();
    photoModeEnteredByUs = false;
    wait = WaitReal(0.2f);
    co_await wait;
    crashCam->ResetCooldownForTesting();
    // Left off, so that contacts during the later sections do not start shots of their own.
    crashCam->autoTrigger = false;
}

Routine Vekt_CrashCamProbe::SectionFacade() {
    // With automatic triggering off, the shot can only come from the explicit call, which must
    // work without it.
    crashCam->autoTrigger = false;
    crashCam->ResetCooldownForTesting();
    const bool result = Vekt::TriggerCrashCam();
    Routine wait = WaitReal(0.2f);
    co_await wait;
    Check("crashcam-facade-trigger-works", result && crashCam->InSequence(),
          "Vekt.TriggerCrashCam()=" + boolText(result) + " InSequence=" + boolText(crashCam->InSequence()) +
              " (real facade anchor = player position + forward * 2, i.e. inside the hull)");
    crashCam->EndSequence();
    Routine idle = WaitForTimeIdle();
    co_await idle;
}

Routine Vekt_CrashCamProbe::SectionShotSelection() {
    crashCam->ResetCooldownForTesting();
    Vec3 shot;
    bool found = crashCam->SelectShot(SyntheticAnchorAhead(), Backward(), shot);
    Check("crashcam-finds-open-shot", found, "open-space shot found=" + boolText(found) + " at " + position(shot));

    // Six walls close a box of half size d round a point far from the car, so no sightline reaches it.
    const Vec3 remote = car->transform()->position() + car->transform()->right() * 30 + Vec3::up();
    occludingBox = SceneObject::create("CrashCamProbeBox");
    occludingBox->transform()->setPosition(remote);
    // The walls stand d from the centre and are s wide, which is twice the inner width of 2d, so
    // they overlap at the edges and leave no gap. A shotDistance of 5 puts them 1 m away and makes
    // them 4 m wide.
    const float d = crashCam->shotDistance * 0.2f, s = crashCam->shotDistance * 0.8f;
    const struct {
        Vec3 at, scale;
    } walls[] = {{{d, 0, 0}, {0.2f, s, s}},  {{-d, 0, 0}, {0.2f, s, s}}, {{0, d, 0}, {s, 0.2f, s}},
                 {{0, -d, 0}, {s, 0.2f, s}}, {{0, 0, d}, {s, s, 0.2f}},  {{0, 0, -d}, {s, s, 0.2f}}};
    for (const auto& wall : walls) {
        const Ref<SceneObject> cube = SceneObject::create("Wall", occludingBox.get());
        cube->transform()->setLocalPosition(wall.at);
        cube->transform()->setLocalScale(wall.scale);
        cube->add<BoxCollider>();
    }
    // Gives physics time to take in the new colliders before sightlines are tested against them.
    Routine wait = WaitReal(0.3f);
    co_await wait;

    found = crashCam->SelectShot(remote, Backward(), shot);
    Check("crashcam-rejects-occluded-shots", !found, "fully-boxed shot found=" + boolText(found));
    const float scaleBefore = Time::scale();
    const CameraMode modeBefore = cam->cameraMode;
    const bool started = crashCam->BeginSequence(car, remote, Backward());
    // A refused shot must leave no trace, so the time scale and the camera mode are compared with
    // their values from just before the call.
    Check("crashcam-aborts-when-fully-occluded",
          !started && !crashCam->InSequence() && Time::scale() == scaleBefore && cam->cameraMode == modeBefore,
          "started=" + boolText(started) + " timeScale=" + general(Time::scale()) +
              " mode=" + modeName(cam->cameraMode));
    // The walls were created under this object, so it stands for the whole box. The member is
    // cleared to keep no reference to a destroyed object.
    destroyNow(occludingBox);
    occludingBox = nullptr;
    wait = WaitReal(0.3f);
    co_await wait;
}

Routine Vekt_CrashCamProbe::SectionCameraMotion() {
    crashCam->ResetCooldownForTesting();
    if (!BeginAtAnchor()) {
        Check("crashcam-shot-moves", false, kDeclined);
        Check("crashcam-shot-stays-unoccluded", false, kDeclined);
        co_return;
    }
    const Vec3 start = crashCam->transform()->position();
    const float startDistance = distance(start, crashCam->AnchorPoint());
    bool everOccluded = false;
    const double began = Time::real();
    // The ray is cast before the time is tested, so the last position is covered as well as the
    // first. One blocked frame is enough to fail the check, even if the view clears again.
    while (true) {
        const Vec3 from = crashCam->transform()->position();
        if (Physics::raycastBetween(from, crashCam->AnchorPoint(), crashCam->occlusionMask, Triggers::Ignore))
            everOccluded = true;
        if (Time::real() - began >= 1) break;
        co_await nextFrame();
    }
    const Vec3 now = crashCam->transform()->position();
    Check("crashcam-shot-moves", distance(now, start) > 0.5f,
          "travelled " + fixed2(distance(now, start)) + " m in 1 s real");
    const float nowDistance = distance(now, crashCam->AnchorPoint());
    // Any decrease passes, however small; the distance travelled has its own limit of 0.5 m above.
    Check("crashcam-shot-pushes-in", nowDistance < startDistance,
          "distance " + fixed2(startDistance) + " -> " + fixed2(nowDistance));
    Check("crashcam-shot-stays-unoccluded", !everOccluded,
          "occluded at some point during the move = " + boolText(everOccluded));
    crashCam->EndSequence();
    Routine wait = WaitReal(recoverWait(*crashCam));
    co_await wait;
}

Routine Vekt_CrashCamProbe::SectionExit() {
    const Vec3 anchor = SyntheticAnchorAhead();
    const Vec3 normal = Backward();
    crashCam->ResetCooldownForTesting();
    const float savedMaximum = crashCam->maximumDuration, savedMinimum = crashCam->minimumDuration;
    // Input is ruled out as a cause, and the shot gets a short window of 0.3 to 1.2 s in which to
    // end by itself.
    crashCam->cancelOnInput = false;
    crashCam->minimumDuration = 0.3f;
    crashCam->maximumDuration = 1.2f;
    if (!crashCam->BeginSequence(car, anchor, normal)) {
        Check("crashcam-exits-on-duration", false, kDeclined);
    } else {
        const double began = Time::real();
        while (crashCam->InSequence() && Time::real() - began < 5) co_await nextFrame();
        const double took = Time::real() - began;
        Check("crashcam-exits-on-duration", took < 3 && !crashCam->InSequence(),
              "auto-exited after " + fixed2(took) + " s real, reason=" + crashCam->LastExitReason());
    }
    Routine wait = WaitReal(recoverWait(*crashCam));
    co_await wait;

    // A throttle already held when the shot begins must not end it; a fresh press must.
    crashCam->ResetCooldownForTesting();
    crashCam->cancelOnInput = true;
    // The hold, the release and the longest wait for the press add up to 1.5 + 0.3 + 3 = 4.8 s.
    // That is below the minimum of 5 s, so the shot has reached neither duration when the press is
    // judged.
    crashCam->minimumDuration = 5;
    crashCam->maximumDuration = 10;
    // Pressed 0.3 s before the shot begins, so the camera finds the throttle already down.
    DriveWithThrottle(1);
    wait = WaitReal(0.3f);
    co_await wait;
    if (!crashCam->BeginSequence(car, anchor, normal)) {
        Check("crashcam-held-input-does-not-cancel", false, kDeclined);
        Check("crashcam-cancel-on-input", false, kDeclined);
        // The throttle pressed above is still held when the shot is declined, so this path has to
        // hand the inputs back as well.
        inputs.GiveBack();
        inputs.Take(car->Inputs());
        wait = WaitReal(recoverWait(*crashCam));
        co_await wait;
    } else {
        wait = WaitReal(1.5f);
        co_await wait;
        Check("crashcam-held-input-does-not-cancel", crashCam->InSequence(),
              "still running with throttle held for 1.5 s real, reason=" + crashCam->LastExitReason());
        // Released for 0.3 s first, so that the next press is a change from up to down and not a
        // continued hold.
        DriveWithThrottle(0);
        wait = WaitReal(0.3f);
        co_await wait;
        DriveWithThrottle(1);
        const double pressed = Time::real();
        while (crashCam->InSequence() && Time::real() - pressed < 3) co_await nextFrame();
        Check("crashcam-cancel-on-input", !crashCam->InSequence(),
              "cancelled after " + fixed2(Time::real() - pressed) +
                  " s of a fresh press, reason=" + crashCam->LastExitReason());
        // Back to the car's own inputs, and ready to drive it again.
        inputs.GiveBack();
        inputs.Take(car->Inputs());
        wait = WaitReal(recoverWait(*crashCam));
        co_await wait;
    }

    crashCam->ResetCooldownForTesting();
    crashCam->cancelOnInput = false;
    crashCam->minimumDuration = 0.3f;
    // The maximum of 10 s lies above the 8 s allowed by the check, so a shot that merely ran out
    // of time fails. The loop waits up to 12 s, which lets such a shot end and report its reason.
    crashCam->maximumDuration = 10;
    const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
    if (!solver || !solver->IslandsBuilt()) {
        Check("crashcam-exits-on-solver-settled", true,
              "SKIPPED - no built Vekt_DeformationSolver on this vehicle (demo damage scene required).");
    } else if (!crashCam->BeginSequence(car, anchor, normal)) {
        Check("crashcam-exits-on-solver-settled", false, kDeclined);
    } else {
        const double began = Time::real();
        while (crashCam->InSequence() && Time::real() - began < 12) co_await nextFrame();
        const double took = Time::real() - began;
        Check("crashcam-exits-on-solver-settled", took < 8 && !crashCam->InSequence(),
              "exited after " + fixed2(took) + " s, reason=" + crashCam->LastExitReason());
    }
    crashCam->cancelOnInput = true;
    // The two durations go back only here because each of the three parts above sets its own pair.
    crashCam->minimumDuration = savedMinimum;
    crashCam->maximumDuration = savedMaximum;
    wait = WaitReal(recoverWait(*crashCam));
    co_await wait;
}

Routine Vekt_CrashCamProbe::SectionAudio() {
    crashCam->ResetCooldownForTesting();
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    const Asset<SoundGroup> mixer = settings ? settings->audioMixer : nullptr;
    if (!mixer) {
        Check("crashcam-clears-mixer-pitch", true, "SKIPPED - no mixer assigned on Vekt_Settings.");
        co_return;
    }
    // Read before the shot, as the value to return to. An empty result means the mixer does not
    // offer the parameter, and then there is nothing to compare.
    const std::optional<float> authored = mixer->parameter(Vekt_CrashCamera::MIXER_PITCH_PARAM);
    if (!authored) {
        Check("crashcam-clears-mixer-pitch", true, "SKIPPED - Vekt_Pitch not exposed on this mixer (fail-soft path).");
        co_return;
    }
    if (!BeginAtAnchor()) {
        Check("crashcam-clears-mixer-pitch", false, kDeclined);
        co_return;
    }
    Routine wait = WaitReal(0.3f);
    co_await wait;
    // Goes into the report text only; the verdict compares the values from before and after.
    const float during = mixer->parameter(Vekt_CrashCamera::MIXER_PITCH_PARAM).value_or(0);
    crashCam->EndSequence();
    wait = WaitReal(recoverWait(*crashCam));
    co_await wait;
    const float after = mixer->parameter(Vekt_CrashCamera::MIXER_PITCH_PARAM).value_or(0);
    // Allows a millionth of the larger value, so 1 gives 0.000001. If both values are 0 that part
    // is 0 too, and the tiny floor keeps the strict comparison below from failing on equal values.
    const float tolerance = math::max(0.000001f * math::max(math::abs(*authored), math::abs(after)),
                                      8 * std::numeric_limits<float>::denorm_min());
    Check("crashcam-clears-mixer-pitch", math::abs(*authored - after) < tolerance,
          "authored=" + general(*authored) + " during=" + general(during) + " after=" + general(after));
}

Routine Vekt_CrashCamProbe::FreezeInPhotoMode() {
    photoModeEnteredByUs = true;
    Vekt::EnterPhotoMode();
    Routine wait = WaitReal(0.3f);
    co_await wait;
    // Must be read before photo mode is left. The value goes through a member because the routine
    // hands nothing back, so a caller copies it before the next freeze overwrites it.
    photoModeTimeScale = Time::scale();
    Vekt::ExitPhotoMode();
    photoModeEnteredByUs = false;
    // Returns only once the clock is at rest and a further 0.2 s have passed, so the caller can
    // compare Time::scale() with its baseline at once.
    Routine idle = WaitForTimeIdle();
    co_await idle;
    wait = WaitReal(0.2f);
    co_await wait;
}

Routine Vekt_CrashCamProbe::SectionPhotoModeInterplay() {
    crashCam->autoTrigger = false;
    crashCam->ResetCooldownForTesting();
    const bool savedCancel = crashCam->cancelOnInput;
    const float savedMinimum = crashCam->minimumDuration, savedMaximum = crashCam->maximumDuration;
    crashCam->cancelOnInput = false;
    // With both durations at 30 s and cancelling on input off, the shots do not run out while
    // photo mode is entered and left.
    crashCam->minimumDuration = crashCam->maximumDuration = 30;
    Routine idle = WaitForTimeIdle();
    co_await idle;

    const float baseline = Time::scale();
    const Vec3 anchor = SyntheticAnchorAhead();
    const Vec3 normal = Backward();
    const bool began = crashCam->BeginSequence(car, anchor, normal);
    Routine wait = WaitReal(0.3f);
    co_await wait;
    const float duringSequence = Time::scale();
    Routine photo = FreezeInPhotoMode();
    co_await photo;
    const float duringPhoto = photoModeTimeScale;
    // Three things have to hold: the shot really began, the scale was exactly 0 while frozen, so
    // the shot did not write its own slow motion over it, and the baseline came back afterwards.
    Check("crashcam-photomode-during-sequence-restores-timescale",
          began && duringPhoto == 0 && Time::scale() == baseline,
          "began=" + boolText(began) + " baseline=" + roundTrip(baseline) +
              " duringSequence=" + roundTrip(duringSequence) + " duringPhoto=" + roundTrip(duringPhoto) +
              " (must be exactly 0 — the freeze has to hold) afterPhoto=" + roundTrip(Time::scale()));

    crashCam->ResetCooldownForTesting();
    const bool began2 = crashCam->BeginSequence(car, anchor, normal);
    wait = WaitReal(0.3f);
    co_await wait;
    crashCam->EndSequence();
    wait = WaitReal(intoTheRamp(*crashCam));
    co_await wait;
    // Taken just before the freeze and required by the check, because with a ramp already finished
    // the test would pass without having tried the case.
    const bool caughtMidRamp = crashCam->IsRecoveringTime();
    const float rampScaleAtEntry = Time::scale();
    photo = FreezeInPhotoMode();
    co_await photo;
    const float duringPhoto2 = photoModeTimeScale;
    Check("crashcam-photomode-during-recovery-restores-timescale",
          began2 && caughtMidRamp && duringPhoto2 == 0 && Time::scale() == baseline,
          "began=" + boolText(began2) + " caughtMidRamp=" + boolText(caughtMidRamp) +
              " baseline=" + roundTrip(baseline) + " rampScaleAtEntry=" + roundTrip(rampScaleAtEntry) +
              " duringPhoto=" + roundTrip(duringPhoto2) +
              " (must be exactly 0 — the freeze has to hold) afterPhoto=" + roundTrip(Time::scale()));

    // The values noted at the top go back once both cases are judged, since the second shot relies
    // on the same long durations.
    crashCam->cancelOnInput = savedCancel;
    crashCam->minimumDuration = savedMinimum;
    crashCam->maximumDuration = savedMaximum;
}
