#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class RigidBody;
} // namespace engine

class Vekt_Axle;
class Vekt_WheelCollider;

/// The driving aids. They run between the axles and the wheels, so that what they cut or add acts in the same step.
/// The handbrake fades them all out. Speeds are in km/h and angles in degrees.
class Vekt_Stability : public Vekt_Component {
public:
    static constexpr int kOrder = -1;

    /// Sport brakes wheels but never cuts the drive.
    enum class ESPMode { Normal, Sport };

    Ref<Vekt_Axle> frontAxle, rearAxle;

    bool ABS = true, ESP = true, TCS = true;
    float ABSIntensity = 1, ESPIntensity = 0.5f, TCSIntensity = 0.25f;
    float engageABSThreshold = 0.5f;  ///< Forward slip times the brake input.
    float engageTCSThreshold = 0.35f; ///< Forward slip.

    ESPMode espMode = ESPMode::Sport;
    float espDeadband = 6;                ///< Half the yaw error that engages it, in degrees a second.
    float espDeactivationDeadband = 2.5f; ///< Half the error that keeps it engaged.
    float espMinInterventionTime = 0.055f;
    float espMinNoticeableBrakeTorque = 75; ///< N·m that light the lamp.
    float espUIMinHoldTime = 0.1f;
    float espModeCommitTime = 0.2f; ///< Before it may flip between over- and understeer.
    float espPGain = 4, espDGain = 0.3f;
    float espBrakeSmoothing = 2;
    float preserveSpeedFactor = 1;    ///< The share of its braking given back as a push.
    float understeerGradient = 0.01f; ///< s²/m
    float estimatedMu = 0.85f;
    float yawRateTimeConstant = 0.25f;
    float sideslipMaxAngle = 10, sideslipMaxRate = 15; ///< Either engages it, whatever the yaw error.

    bool steeringHelper = true, tractionHelper = true, angularDragHelper = false;
    float steerHelperStrength = 0.025f, tractionHelperStrength = 0.05f, angularDragHelperStrength = 0.075f;
    float minSpeedHelperStrength = 0.2f, maxSpeedHelperStrength = 1;
    float fullHelperSpeed = 80;
    float minSteerAngleForAssist = 1;
    float steerAssistMinSpeed = 10, steerAssistMaxSpeed = 60;
    float highSpeedThreshold = 60, highSpeedSafetyRange = 80; ///< Where a lifted wheel weakens the helper.
    float steerHelperForceSmoothing = 15;

    bool driftAngleLimiter = false;
    float maxDriftAngle = 30;
    float driftAngleCorrectionFactor = 2;
    float driftForceSmoothing = 8;
    float driftYawTorqueMultiplier = 0.7f;
    float driftForwardForceMultiplier = 1500, driftSidewaysForceMultiplier = 1750; ///< N
    float driftMinSpeed = 20, driftFullForceSpeed = 80;
    float driftThrottleYawFactor = 0.55f;
    float driftRearSidewaysStiffnessMin = 0.5f;
    float driftRearForwardStiffnessMin = 0.9f;
    float driftFrontSidewaysStiffnessMin = 0.7f;
    float driftFrictionResponseSpeed = 12, driftFrictionRecoverySpeed = 10;
    float driftMaxAngularVelocity = 65; ///< Degrees a second.
    float driftCounterSteerRecoveryBoost = 2;
    float driftMomentumMaintenanceForce = 800; ///< N

    // For the dashboard's lamps.
    bool ABSEngaged = false, ESPEngaged = false, ESPIndicatorEngaged = false, TCSEngaged = false;

    // What the ESP sees, for telemetry.
    float debugYawActualDegS = 0, debugYawRefDegS = 0, debugYawErrorDegS = 0;
    float debugSideslipAngleDeg = 0, debugSideslipRateDegS = 0;
    int debugActiveWheelIndex = -1; ///< Front left, front right, rear left, rear right; -1 is none.
    bool debugIsOversteer = false;

    float groundedFactor = 0;         ///< Rises to 1 over two seconds on the ground.
    float currentStabilityFactor = 1; ///< What the handbrake leaves of the aids.
    float wheelForceFactor = 0;       ///< The share of the weight that the tyres carry, smoothed.
    float driftIntensity = 0;         ///< 0..1

    void Reload() override;
    void onStart();
    void onPhysicsStep();

    /// The yaw error it acts on, in rad/s. A car at its grip always meets the grip-capped reference, so a car that
    /// turns the steering's way but less than that is measured against what the steering asks (`demand`); one that
    /// turns more is measured against the cap.
    static float YawError(float yawRate, float reference, float demand);

    /// Whether it reads oversteer now. A new verdict waits until the last has held for `commitTime`, unless the car
    /// slides; the wait runs out even while the new verdict stands.
    struct ModeCommit {
        bool oversteer = false;
        float timer = 0;
    };
    static bool CommitMode(ModeCommit& mode, bool oversteer, bool sliding, float dt, float commitTime);

private:
    /// What every aid needs in one step.
    struct Step {
        Vekt_CarController& car;
        RigidBody& body;
        float dt;
    };

    struct AxleGeometry {
        float trackWidth = 1.5f;
        float wheelRadius = 0.3f;
    };

    /// How the car strays from the course that its steering asks for.
    struct Deviation {
        float yawRate = 0;   ///< rad/s
        float error = 0;     ///< rad/s beyond the reference.
        float threshold = 0; ///< Degrees a second.
        bool sliding = false;
        bool counterSteering = false;
        bool oversteer = false;
    };

    struct EspState {
        bool geometryCached = false;
        float wheelbase = 2.5f;
        AxleGeometry front, rear;
        std::array<float, 4> brakes{}; ///< Smoothed N·m, in the order of `debugActiveWheelIndex`.
        bool persistentlyEngaged = false;
        float engagementTimer = 0, uiHoldTimer = 0;
        ModeCommit mode;
        float prevYawError = 0, filteredYawRef = 0;
        float filteredYawDemand = 0;               ///< The reference without the grip's cap.
        float sideslipAngle = 0, sideslipRate = 0; ///< Radians.
    };

    /// The rear tyres' mean slips in a drift.
    struct RearSlip {
        float forward = 0, sideways = 0;
        int loadedWheels = 0;
    };

    void UpdateTCS(Vekt_CarController& car);
    void UpdateABS(Vekt_CarController& car);

    // StabilityEsp.cpp
    void CacheESPGeometry();
    void ClearTelemetry();
    void UpdateESP(const Step& step);
    float MeasureSideslip(const Step& step);
    float YawReference(float speed, float dt);
    bool UpdateEngagement(Deviation& deviation, float dt);
    void ReleaseESP(float dt);
    void FadeESPBrakes(float dt, int first = 0, int count = 4);
    bool CommitMode(const Deviation& deviation, float dt);
    void FilterYaw(float& filtered, float target, float dt) const;
    void CutDrive(Vekt_CarController& car, const Deviation& deviation) const;
    void BrakeOneWheel(const Step& step, const Deviation& deviation);
    void UpdateIndicator(float dt);
    void PreserveSpeed(const Step& step) const;

    // StabilityHelpers.cpp
    void SteerHelper(const Step& step);
    float GroundedScaling(const Step& step, int groundedWheels, int wheels);
    void HelpWheel(const Step& step, Vekt_WheelCollider& wheel, float totalLoad, float scaling);
    float FullLock(const Vekt_CarController& car) const;
    void TractionHelper(const Step& step);
    void AngularDragHelper(const Step& step) const;
    void LimitDriftAngle(const Step& step) const;

    // StabilityDrift.cpp
    void Drift(const Step& step);
    RearSlip MeasureRearSlip() const;
    void DriftYaw(const Step& step, float command);
    void DriftPush(const Step& step, const RearSlip& slip, float scale, float sideFactor);
    void DriftFriction(const Step& step) const;
    void ResetDriftFriction(Vekt_CarController& car);

    EspState m_esp;
    float previousGroundedScaling = 1;
    int previousGroundedWheelCount = 4;
    float smoothedTractionStiffness = 1;
    Transient<std::map<EntityId, Vec3>> smoothedLateralForces, smoothedSteerForces; ///< By wheel.
    Vec3 smoothedDriftTorque, smoothedDriftForwardForce, smoothedDriftSidewaysForce;
};
