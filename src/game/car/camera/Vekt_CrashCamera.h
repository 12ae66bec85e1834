#pragma once

#include "engine/physics/Queries.h"
#include "game/car/Vekt_Singleton.h"
#include "game/car/camera/Vekt_Camera.h"

#include <array>

class Vekt_CarController;

/// Shows a hard crash of the player's car in slow motion, from a free spot a few metres off the point of impact.
/// All its durations are in real time, so that the slow motion does not stretch them.
class Vekt_CrashCamera : public Vekt_Singleton<Vekt_CrashCamera> {
public:
    static constexpr float INPUT_CANCEL_THRESHOLD = 0.1f;
    static constexpr const char* MIXER_PITCH_PARAM = "Vekt_Pitch";
    static constexpr int CANDIDATE_AZIMUTHS = 12;
    static constexpr std::array<float, 2> CANDIDATE_ELEVATIONS{8, 28}; ///< Degrees above the horizontal.
    static constexpr float SELF_OCCLUSION_PENALTY = 10;

    bool autoTrigger = true;
    float minimumDeltaV = 12;      ///< m/s: the impulse over the car's mass.
    float retriggerCooldown = 5;   ///< Between two shots that started.
    float slowMotionScale = 0.25f; ///< Of the time scale and of the physics step.
    float minimumDuration = 1;     ///< Before a settled body may end the shot.
    float maximumDuration = 3;
    float recoverDuration = 0.75f; ///< Of the ramp back to full speed; 0 is at once.
    float shotDistance = 5;        ///< From the impact; half of it is the second choice.
    float orbitSpeed = 7;          ///< Degrees a real second.
    LayerMask occlusionMask = Layers::kAll;
    float crashFOV = 21;
    float crashPitch = 0.65f; ///< Of the car sounds, during the shot.
    bool cancelOnInput = false;

    /// A shot is running, anywhere.
    static bool IsActive();
    /// This component holds the time scale: during a shot and its ramp back.
    static bool OwnsTimeNow();
    static void ResetStatics();

    bool InSequence() const { return inSequence; }
    float CapturedTimeScale() const { return capturedTimeScale; }
    float CapturedFixedDeltaTime() const { return capturedFixedDeltaTime; }
    bool IsRecoveringTime() const { return recovering; }
    const std::string& LastExitReason() const { return lastExitReason; }
    float LastDeltaV() const { return lastDeltaV; }
    /// The impact point, riding along with the car.
    Vec3 AnchorPoint() const;
    Vec3 AnchorNormal() const;

    /// Starts a shot when the impact is hard enough; true when one started.
    bool EvaluateImpact(Ref<Vekt_CarController> car, float impulse, Vec3 point, Vec3 normal);
    /// False when it did not start.
    bool BeginSequence(Ref<Vekt_CarController> car, Vec3 impactPoint, Vec3 impactNormal);
    void EndSequence();
    void EndSequenceImmediate();
    /// Time scale and physics step back at once, and the sound's pitch too.
    void ForceRestoreTimeImmediate();
    bool SelectShot(Vec3 anchor, Vec3 normal, Vec3& position);
    static Vec3 CandidatePosition(Vec3 anchor, float azimuth, float elevation, float distance);
    bool IsSightlineBlocked(Vec3 from, Vec3 to, bool& crossesSubject);
    bool IsSightlineBlocked(Vec3 from, Vec3 to);
    void ResetCooldownForTesting() { lastTriggerUnscaled = -9999; }

    void onEnable();
    void onDisable();
    void onLateUpdate();
    void onQuit();

private:
    void OnCollision(Ref<Vekt_CarController> car, const Contact& contact);
    Ref<Vekt_Camera> PlayerCamera();
    bool ShouldExit();
    void MoveShot();
    void CaptureAndSlowTime();
    void RestoreTime();
    void StepRecovery();
    void CaptureInputBaseline();
    bool FreshInput();
    void ApplyAudioPitch();
    void ClearAudioPitch();

    bool inSequence = false;
    Ref<Vekt_CarController> subject;
    Vec3 localAnchorPoint, localAnchorNormal;
    float shotAzimuth = 0, shotElevation = 0, shotStartDistance = 0;
    double sequenceStartUnscaled = 0;
    Vekt_Camera::CameraMode previousCameraMode = Vekt_Camera::CameraMode::TPS;
    bool cameraModePushed = false;
    float capturedTimeScale = 1, capturedFixedDeltaTime = 0.02f;
    bool timeCaptured = false;
    bool recovering = false;
    double recoverStartUnscaled = 0;
    float recoverFromScale = 1;
    std::string lastExitReason;
    bool throttleHeldAtStart = false, brakeHeldAtStart = false, steerHeldAtStart = false, handbrakeHeldAtStart = false;
    bool audioApplied = false;
    std::array<RayHit, 32> sightlineBuffer;
    double lastTriggerUnscaled = -9999;
    float lastDeltaV = 0;
};
