/*
 * Turns a hard impact of the active player car into a short slow-motion shot. A collision is rated
 * by its change of speed, a spot with a view of the impact is chosen, and only then are the player
 * camera's mode, the time scale, the physics step and the sound pitch changed. Late updates move
 * the shot until an exit condition holds; the earlier camera mode then comes back and the time
 * scale ramps up. Impact point and normal are stored in the car's local space, so they follow it
 * while it slides or rolls. The static that marks the held time scale outlasts the one that marks
 * the shot when there is a ramp.
 */
#include "game/car/camera/Vekt_CrashCamera.h"

#include "engine/audio/SoundGroup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/input/Vekt_Inputs.h"
#include "game/car/settings/Vekt_Settings.h"

namespace {

Static<bool> s_IsActive;
Static<bool> s_OwnsTimeNow;

constexpr float kCandidateStep = 360.0f / Vekt_CrashCamera::CANDIDATE_AZIMUTHS;
/// Below the impact by more than this, a spot looks up from under the road.
constexpr float kLowestBelowAnchor = 0.5f;

// A vector too short to have a direction becomes zero, so its term in the shot score drops out
// instead of dividing by zero.
Vec3 unitOrZero(Vec3 v) {
    return v.length() < 1e-5f ? Vec3{} : v / v.length();
}

Asset<SoundGroup> carMixer() {
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    return settings ? settings->audioMixer : nullptr;
}

} // namespace

bool Vekt_CrashCamera::IsActive() {
    return s_IsActive;
}

bool Vekt_CrashCamera::OwnsTimeNow() {
    return s_OwnsTimeNow;
}

void Vekt_CrashCamera::ResetStatics() {
    s_IsActive = false;
    s_OwnsTimeNow = false;
}

Vec3 Vekt_CrashCamera::AnchorPoint() const {
    return subject ? subject->transform()->transformPoint(localAnchorPoint) : transform()->position();
}

Vec3 Vekt_CrashCamera::AnchorNormal() const {
    return subject ? subject->transform()->transformDirection(localAnchorNormal) : Vec3::forward();
}

void Vekt_CrashCamera::onEnable() {
    Vekt_Events::OnVektCollision.add(this, &Vekt_CrashCamera::OnCollision);
}

void Vekt_CrashCamera::onDisable() {
    Vekt_Events::OnVektCollision.remove(this, &Vekt_CrashCamera::OnCollision);
    // Ending the sequence may only start the ramp, which needs late updates to finish. The forced
    // restore after it completes the ramp at once.
    EndSequence();
    ForceRestoreTimeImmediate();
}

void Vekt_CrashCamera::onQuit() {
    ForceRestoreTimeImmediate();
}

void Vekt_CrashCamera::OnCollision(Ref<Vekt_CarController> car, const Contact& contact) {
    if (!autoTrigger || contact.points.empty()) return;
    EvaluateImpact(car, contact.impulse.length(), contact.points.front().point, contact.points.front().normal);
}

Ref<Vekt_Camera> Vekt_CrashCamera::PlayerCamera() {
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    return manager ? manager->activePlayerCamera : nullptr;
}

bool Vekt_CrashCamera::EvaluateImpact(Ref<Vekt_CarController> car, float impulse, Vec3 point, Vec3 normal) {
    if (!car) return false;
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    if (!manager || manager->activePlayerVehicle != car || inSequence || Vekt_PhotoMode::IsActive()) return false;
    const Ref<RigidBody> body = car->Rigid();
    if (!body || body->mass() <= 0) return false;

    // The impulse over the mass is the change of speed: 18000 on a 1500 kg car gives 12 m/s, which
    // just meets the default threshold. The value is stored even when the impact is then refused.
    lastDeltaV = impulse / body->mass();
    if (lastDeltaV < minimumDeltaV || Time::real() - lastTriggerUnscaled < retriggerCooldown) return false;
    if (!BeginSequence(car, point, normal)) return false;
    // Stamped only after a successful start, so an impact that found no clear spot does not use up
    // the cooldown.
    lastTriggerUnscaled = Time::real();
    return true;
}

bool Vekt_CrashCamera::BeginSequence(Ref<Vekt_CarController> car, Vec3 impactPoint, Vec3 impactNormal) {
    if (inSequence || !car) return false;
    const Ref<Vekt_Camera> camera = PlayerCamera();
    if (!camera || !camera->useCrashCameraMode) return false;

    // Must be set before the spot is selected, because the sightline test uses it to tell the
    // car's own colliders from other obstacles. It is cleared again on failure.
    subject = car;
    localAnchorPoint = car->transform()->inverseTransformPoint(impactPoint);
    localAnchorNormal = car->transform()->inverseTransformDirection(impactNormal);
    Vec3 position;
    if (!SelectShot(impactPoint, impactNormal, position)) {
        subject = nullptr;
        return false;
    }

    transform()->setPosition(position);
    // Reverses CandidatePosition(), so that MoveShot() carries on from the chosen spot without a
    // jump. An offset of (0, 2.5, 4.33) has length 5, azimuth 0 and elevation 30.
    const Vec3 offset = position - impactPoint;
    shotStartDistance = offset.length();
    shotAzimuth = math::atan2Deg(offset.x, offset.z);
    shotElevation = math::asinDeg(offset.y / math::max(shotStartDistance, 0.001f));
    sequenceStartUnscaled = Time::real();
    transform()->lookAt(impactPoint);

    // Saved before the mode is overwritten, since EndSequence() puts it back.
    previousCameraMode = camera->cameraMode;
    cameraModePushed = true;
    camera->cameraMode = Vekt_Camera::CameraMode::CRASH;
    camera->ResetCamera();

    CaptureAndSlowTime();
    CaptureInputBaseline();
    ApplyAudioPitch();
    inSequence = true;
    s_IsActive = true;
    Vekt_Events::Event_OnVektCrashCamStarted(car, impactPoint);
    return true;
}

// Azimuth 0 lies along world +Z and 90 along +X. The elevation is negated because a positive pitch
// tilts forward downwards.
Vec3 Vekt_CrashCamera::CandidatePosition(Vec3 anchor, float azimuth, float elevation, float distance) {
    return anchor + Quat::euler(-elevation, azimuth, 0) * Vec3::forward() * distance;
}

// Tries the full distance first and half of it only when no full-distance spot passes. The
// position is written only when a spot is found.
bool Vekt_CrashCamera::SelectShot(Vec3 anchor, Vec3 normal, Vec3& position) {
    const Vec3 subjectPoint = subject ? subject->transform()->position() : anchor;
    const Vec3 n = unitOrZero(normal);
    const float distances[] = {shotDistance, shotDistance * 0.5f};
    for (int tier = 0; tier < 2; ++tier) {
        bool found = false;
        float best = -math::kInfinity;
        for (int step = 0; step < CANDIDATE_AZIMUTHS; ++step) {
            for (const float elevation : CANDIDATE_ELEVATIONS) {
                const Vec3 p = CandidatePosition(anchor, float(step) * kCandidateStep, elevation, distances[tier]);
                bool crossesSubject = false;
                if (p.y < anchor.y - kLowestBelowAnchor || IsSightlineBlocked(p, anchor, crossesSubject)) continue;
                const Vec3 u = unitOrZero(anchor - p), w = unitOrZero(subjectPoint - p);
                // The first term favours the side the normal points to, the second a view with the
                // car's origin behind the impact. Together they span -1.6 to 1.6, so the penalty
                // of 10 lets a view through the car win only when no clear one exists in that
                // tier: an ideal spot scores 1.6 in the first tier, or -8.4 through the car.
                const float score =
                    -dot(u, n) + 0.6f * dot(u, w) - 0.5f * float(tier) - (crossesSubject ? SELF_OCCLUSION_PENALTY : 0);
                if (found && score <= best) continue;
                found = true;
                best = score;
                position = p;
            }
        }
        if (found) return true;
    }
    return false;
}

// The car's own colliders do not block the line but are reported through crossesSubject; any other
// collider blocks it. When it returns true, crossesSubject may be incomplete, as the loop stops at
// the first foreign hit.
bool Vekt_CrashCamera::IsSightlineBlocked(Vec3 from, Vec3 to, bool& crossesSubject) {
    crossesSubject = false;
    const Vec3 line = to - from;
    const float length = line.length();
    if (length <= math::kTiniest) return false;
    const int count =
        Physics::raycastAll(from, line / length, sightlineBuffer, length, occlusionMask, Triggers::Ignore);
    // A full buffer may have left out further hits, so it counts as blocked.
    if (count >= int(sightlineBuffer.size())) return true;
    for (const RayHit& hit : std::span(sightlineBuffer).first(count)) {
        if (subject && hit.collider->transform()->isChildOf(subject->transform().get()))
            crossesSubject = true;
        else
            return true;
    }
    // A ray does not see the body it starts in: a spot inside the car looks out through it.
    if (subject && !crossesSubject) {
        std::array<Ref<Collider>, 8> around;
        const int inside = Physics::overlap(Probe::sphere(from, 0.01f), around, occlusionMask, Triggers::Ignore);
        for (const Ref<Collider>& collider : std::span(around).first(inside))
            crossesSubject |= collider->transform()->isChildOf(subject->transform().get());
    }
    return false;
}

bool Vekt_CrashCamera::IsSightlineBlocked(Vec3 from, Vec3 to) {
    bool crossesSubject = false;
    return IsSightlineBlocked(from, to, crossesSubject);
}

void Vekt_CrashCamera::onLateUpdate() {
    // Stepped before the early return, because the ramp runs once the shot is over.
    if (recovering) StepRecovery();
    if (!inSequence) return;
    if (ShouldExit())
        EndSequence();
    else
        MoveShot();
}

// The order of the checks sets their priority. Losing the car, photo mode, a change of vehicle,
// the maximum duration and fresh input can all end the shot before the minimum duration; a settled
// body cannot. With the defaults, a body at rest after 0.4 s is still shown until 1 s, and the
// shot ends at 3 s at the latest. The null test on the subject comes first because later checks
// dereference it.
bool Vekt_CrashCamera::ShouldExit() {
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    const double elapsed = Time::real() - sequenceStartUnscaled;
    if (!subject || Vekt_PhotoMode::IsActive())
        lastExitReason = "preempted";
    else if (manager && manager->activePlayerVehicle != subject)
        lastExitReason = "vehicle-changed";
    else if (elapsed >= maximumDuration)
        lastExitReason = "duration";
    else if (cancelOnInput && subject->Inputs() && FreshInput())
        lastExitReason = "input";
    else if (elapsed < minimumDuration)
        return false;
    else if (const Ref<Vekt_DeformationSolver> solver = subject->DeformationSolver();
             solver && solver->IslandsBuilt() && solver->IsFullySettled())
        lastExitReason = "settled";
    else
        return false;
    return true;
}

void Vekt_CrashCamera::MoveShot() {
    const Vec3 anchor = AnchorPoint();
    shotAzimuth += orbitSpeed * Time::unscaledDelta();
    const float progress =
        math::clamp01(float(Time::real() - sequenceStartUnscaled) / math::max(maximumDuration, 0.001f));
    // Closes in fast, then slows, to three quarters of the starting distance. Halfway through,
    // eased is 0.75, so a start of 5 has shrunk to about 4.06; it ends at 3.75.
    const float eased = 1 - (1 - progress) * (1 - progress);
    const Vec3 candidate =
        CandidatePosition(anchor, shotAzimuth, shotElevation, shotStartDistance * (1 - 0.25f * eased));
    // A blocked step leaves the camera where it is, yet the azimuth keeps advancing, so the orbit
    // resumes further round once the view is clear.
    if (!IsSightlineBlocked(candidate, anchor)) transform()->setPosition(candidate);
    transform()->lookAt(anchor);
}

void Vekt_CrashCamera::EndSequence() {
    if (!inSequence) return;
    if (const Ref<Vekt_Camera> camera = PlayerCamera(); cameraModePushed && camera) {
        camera->cameraMode = previousCameraMode;
        camera->ResetCamera();
    }
    cameraModePushed = false;
    // Taken out before the event, so listeners still get the car while this component has already
    // let go of it.
    const Ref<Vekt_CarController> former = std::exchange(subject, nullptr);
    RestoreTime();
    ClearAudioPitch();
    inSequence = false;
    s_IsActive = false;
    Vekt_Events::Event_OnVektCrashCamEnded(former);
}

void Vekt_CrashCamera::EndSequenceImmediate() {
    EndSequence();
    ForceRestoreTimeImmediate();
}

void Vekt_CrashCamera::CaptureAndSlowTime() {
    if (timeCaptured) return;
    // A shot during the ramp back keeps the speed from before the first one.
    if (recovering) {
        Time::setScale(capturedTimeScale);
        recovering = false;
    }
    capturedTimeScale = Time::scale();
    capturedFixedDeltaTime = Time::physicsStep();
    timeCaptured = true;
    // Scale and step shrink together, so the number of physics steps per real second stays the
    // same: 1 / 0.02 and 0.25 / 0.005 are both 50.
    Time::setScale(capturedTimeScale * slowMotionScale);
    Time::setPhysicsStep(capturedFixedDeltaTime * slowMotionScale);
    s_OwnsTimeNow = true;
}

// The physics step returns at once and only the time scale ramps. The captured scale stays in use
// as the ramp's target, and ownership of the time scale is kept until the ramp ends.
void Vekt_CrashCamera::RestoreTime() {
    if (!timeCaptured) return;
    Time::setPhysicsStep(capturedFixedDeltaTime);
    if (recoverDuration > 0) {
        recovering = true;
        recoverStartUnscaled = Time::real();
        recoverFromScale = Time::scale();
    } else {
        Time::setScale(capturedTimeScale);
        s_OwnsTimeNow = false;
    }
    timeCaptured = false;
}

void Vekt_CrashCamera::StepRecovery() {
    const float elapsed = float(Time::real() - recoverStartUnscaled);
    if (elapsed >= recoverDuration) {
        Time::setScale(capturedTimeScale);
        recovering = false;
        s_OwnsTimeNow = false;
        return;
    }
    // Linear in real time: from 0.25 to 1 over 0.75 s, the scale is 0.625 after 0.375 s.
    Time::setScale(recoverFromScale +
                   math::clamp01(elapsed / recoverDuration) * (capturedTimeScale - recoverFromScale));
}

void Vekt_CrashCamera::ForceRestoreTimeImmediate() {
    if (timeCaptured) {
        Time::setScale(capturedTimeScale);
        Time::setPhysicsStep(capturedFixedDeltaTime);
        timeCaptured = false;
    } else if (recovering) {
        // The physics step needs no restoring here, as RestoreTime() did that when the ramp began.
        Time::setScale(capturedTimeScale);
    }
    recovering = false;
    s_OwnsTimeNow = false;
    ClearAudioPitch();
}

namespace {

/// What the driver asks for. The input part's own values also carry what the car adds by itself, such as the brake
/// that holds it once it stands still, and that is no fresh input.
std::array<float, 4> driverPedals(const Vekt_Input& input) {
    const Vekt_Inputs& asked = input.inputs ? *input.inputs : Vekt_Inputs();
    // Both callers index this order: throttle, brake, steering, handbrake. Steering loses its
    // sign, so left and right count alike.
    return {asked.throttleInput, asked.brakeInput, math::abs(asked.steerInput), asked.handbrakeInput};
}

} // namespace

// Notes which controls are already held at the impact, so that holding them on does not cancel the
// shot.
void Vekt_CrashCamera::CaptureInputBaseline() {
    const Ref<Vekt_Input> input = subject ? subject->Inputs() : nullptr;
    const std::array<float, 4> values = input ? driverPedals(*input) : std::array<float, 4>{};
    throttleHeldAtStart = values[0] > INPUT_CANCEL_THRESHOLD;
    brakeHeldAtStart = values[1] > INPUT_CANCEL_THRESHOLD;
    steerHeldAtStart = values[2] > INPUT_CANCEL_THRESHOLD;
    handbrakeHeldAtStart = values[3] > INPUT_CANCEL_THRESHOLD;
}

// A control held since the impact counts only after it has been let go. Throttle at 0.8 from the
// start is ignored; dropping to 0.05 clears its flag, and 0.3 after that is fresh. The caller must
// have checked the subject and its input part.
bool Vekt_CrashCamera::FreshInput() {
    const std::array<float, 4> values = driverPedals(*subject->Inputs());
    bool* held[] = {&throttleHeldAtStart, &brakeHeldAtStart, &steerHeldAtStart, &handbrakeHeldAtStart};
    for (int i = 0; i < 4; ++i)
        if (values[i] <= INPUT_CANCEL_THRESHOLD) *held[i] = false;
    for (int i = 0; i < 4; ++i)
        if (values[i] > INPUT_CANCEL_THRESHOLD && !*held[i]) return true;
    return false;
}

void Vekt_CrashCamera::ApplyAudioPitch() {
    if (math::approximately(crashPitch, 1)) return;
    // Remembers whether the mixer took the value, so that ClearAudioPitch() undoes only what was
    // applied here and can be called repeatedly.
    if (const Asset<SoundGroup> mixer = carMixer()) audioApplied = mixer->setParameter(MIXER_PITCH_PARAM, crashPitch);
}

void Vekt_CrashCamera::ClearAudioPitch() {
    if (!audioApplied) return;
    if (const Asset<SoundGroup> mixer = carMixer()) mixer->clearParameter(MIXER_PITCH_PARAM);
    audioApplied = false;
}
