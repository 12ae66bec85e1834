#pragma once

// The controller's run-time fields, by concern. It inherits them all, so that callers write `bike->wheelieAngle`.

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

namespace Brivo_Pro {

/// Written by other systems to bend the bike's behaviour. The controller only reads them, but for `externalHopPeak`.
struct BikeOverrides {
    bool driveCut = false;            ///< No drive and no burnout; the lever only brakes.
    bool externalBrakeHolds = false;  ///< The lever never reverses.
    float externalBrakeRampTime = -1; ///< From 0 up, it replaces the settings' ramp.
    bool externalFootBrakeLocksRear = false;
    int externalGear = 0; ///< Above 0, the gear is forced to it.
    float externalDriveScale = 1;
    float externalSpeedCap = math::kInfinity;
    float externalLiftScale = 1;
    float externalHopPeak = 0; ///< Asks once for a hop of the front, up to this angle.
    float externalSteerScale = 1;
    float externalSteerAdd = 0;
    Ref<Transform> externalYawPivot;
    float externalYawRate = 0; ///< deg/s
    float externalYawScale = 1;
    bool driftSteerFollowsInput = false;
    float externalFrontSlipScale = 1;
    bool externalRearRolls = false; ///< The rear wheel keeps turning under a locking brake.
    float externalLeanMin = 0;
    float externalRearSpinSpeed = 0;  ///< m/s of the tread.
    float externalFrontRollSpeed = 0; ///< m/s added to the tread.
    float externalRearSlip = 0;
    float burnoutRollSpeed = 0; ///< The speed that a burnout holds instead of standing still.
    float externalWheelieLimit = math::kInfinity;
    float externalWheelieMin = 0;
    /// Nobody rides it: resting, its body is put to sleep and left asleep until something touches or moves it.
    bool unridden = false;
};

struct BikeGroundState {
    float maxFrontRaycastDistance = 0;
    float maxRearRaycastDistance = 0;
    float wheelbase = 0;
    float projectedForwardOffsetAngle = 0; ///< Between the body's forward and the line through the wheel mounts.

    bool bikeIsGrounded = false;
    bool frontWheelIsGrounded = false;
    bool rearWheelIsGrounded = false;
    bool wasGrounded = false;
    Vec3 groundNormal;
    Vec3 groundNormal_front;
    Vec3 groundNormal_rear;
    RayHit frontWheelHit;
    RayHit rearWheelHit;
    Vec3 projectedBikeForward;
    Vec3 projectedBikeUp;
    Vec3 wheelieSlopeNormal = Vec3::up();

    float compression_f = 0;
    float compression_r = 0;
    float compression_Total = 0;
    float compressionForSnap = 0;
    float snapDistance = 0;
    bool bikeSnappedToGround = false;
};

struct BikeDriveState {
    Vec3 localBikeVelocity; ///< In the axes of `Rotator`, as of the last physics step.
    bool canAccelerate = true;
    bool isApplyingBrake = false;
    bool isApplyingHandBrake = false;
    float brakeRamp = 0;

    std::vector<int> gearSpeeds{40, 80, 120, 160, 220}; ///< m/s above which the count reaches gear 1, 2...
    int currentGear = 1;
    int currentGearTemp = 0;

    bool isDoingBurnout = false;
    bool isBournoutRotating = false; ///< Standing, with the rear swinging round the front.
    float burnoutLerp = 0;
    float rotationAmount = 0;
    float rotationDirection = 0;
};

struct BikeWheelieState {
    float wheelieAngle = 0;
    float wheelieAnglePrevious = 0;
    float wheelieAngularVelocity = 0;
    float effectiveWheelieBalanceAngle = 0; ///< Corrected for the slope.
    float wheelieLiftEffort = 0;
    bool wheelieCanLift = false;
    float throttleLiftRamp = 0;
    float wheelieRearGroundedAt = -100;
    float lastLongSpeed = 0;
    float smoothedLongAccel = 0;
    bool isDoingWheelie = false;
    bool wheelieInitialized = false;
    bool wheelieCrashed = false; ///< Until the controller is enabled again.
    bool EmPulinho = false;      ///< In a small hop, which counts as no wheelie for steering, lean and gears.
    bool wheelieForcedLoopOut = false;
    float forcedLoopOutTorque = 0;
    bool wheelieOnExternalLimit = false;
    int externalLimitHits = 0; ///< Only grows.
    float externalLimitHitSpeed = 0;
    float wheelieBrakeInput = 0;
    float wheelieNetTorque = 0;
    Vec3 wheeliePivotLocal;
    Vec3 wheelieBaseLocalPos;
};

struct BikeRollState {
    float wheelieRoll = 0; ///< Positive to the right.
    float wheelieRollRate = 0;
    float wheelieMaxLateral = 0; ///< m/s² that the rider can hold on one wheel.
    float turnAuthoritySmoothed = 1;
    float rollAlvo1 = 0;
    float rollAlvo2 = 0;
    float tipOverTimer = 0;
    float straightenTimer = 0;
    bool wheelieButtonWasDown = false;

    // The short lean against a turn as the front is pulled up
    float inclinaNaPuxadaTimer = -1; ///< Negative when idle.
    float inclinaNaPuxadaLado = 0;
    float inclinaNaPuxadaAtual = 0;
    bool frenteNoArAntes = false;
    float frenteNoChaoHa = 1;
};

/// The filters between the steering input and the yaw. Yaw rates are in rad/s.
struct BikeTurnFilters {
    float smoothSteer = 0;
    float yawRate = 0;         ///< As measured.
    Vec3 pendingYawPivotShift; ///< Owed by turning about a point that is not the body's origin.
    float guinadaSubida1 = 0;
    float guinadaSubida2 = 0;
    float guinadaDevidaGraus = 0; ///< What the filters held back in the last frame.
    float guinadaSuave1 = 0;
    float guinadaSuave2 = 0;
    float guinadaSuave3 = 0;
    float alvoDaGuinadaParaORoll = 0;
    float curvaRampa = 0;
    float curvaEstado1 = 0;
    float curvaEstado2 = 0;
    float curvaEstado3 = 0;
    float curvaEstado4 = 0;
    float curvaEstado3Anterior = 0;
    float pesoCurvaSuave = 0;
    float pesoPorVelocidade = 0;
    float pesoDeitaPorVelocidade = 0;
    float pesoEntradaUltimo = 0;
};

struct BikeSteeringState {
    /// The time that the steering, the yaw and the lean step by: a long frame is taken in several such slices.
    float steeringStep = 0;
    float CurrentSteerInput = 0; ///< -1 (left) to 1.
    float steerSmoother = 0;
    float currentSteerAngle = 0; ///< The lock available at this speed.
    float lastYaw = 0;
    float leanSmoother = 0;
    float groundYawRateForLean = 0;
    float groundFrontSteerAngle = 0;
    float leanPelaCurvaFator = 1;
    float guidaoPelaFisicaFator = 1;
    float currentLeanAngle = 0; ///< Positive to the left; it leads the bike's own lean, for the rider.
    float currentLeanAngleDaLeanCurve = 0;
};

struct BikeTyreState {
    float frontWheelSpin = 0; ///< deg/s
    float forwardSlip_frontWheel = 0;
    float forwardSlip_rearWheel = 0;
    float sideSlip_frontWheel = 0;
    float sideSlip_rearWheel = 0;
    float TotalSlip_frontWheel = 0;
    float TotalSlip_rearWheel = 0;
    int skidmarkIndexFront = -1;
    int skidmarkIndexRear = -1;
};

} // namespace Brivo_Pro
