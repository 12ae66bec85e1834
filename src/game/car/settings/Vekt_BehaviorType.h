/*
 * Holds one driving style as plain values with defaults: aids, drifting, steering, body,
 * drivetrain and tyre curves. It has no logic of its own; Vekt_Settings keeps a list of these and
 * hands out the selected one. Each minimum must stay at or below its maximum for the clamping to
 * make sense.
 */
#pragma once

#include "engine/math/Curve.h"
#include "game/car/drivetrain/Vekt_Differential.h"
#include "game/car/settings/Vekt_WheelSubstepProfile.h"

/// A driving style for every car. Where it gives a minimum and a maximum, the car's own value is clamped into them.
struct Vekt_BehaviorType {
    std::string behaviorName = "New Behavior"; // not translated

    // The aids; see Vekt_Stability.
    bool ABS = true;
    bool ESP = true;
    bool TCS = true;
    bool steeringHelper = true;
    bool tractionHelper = true;
    bool angularDragHelper = false;
    // With these bounds a car's own 0.05 becomes 0.1, 0.6 stays, and 1.5 becomes 1.
    float steeringHelperStrengthMinimum = 0.1f, steeringHelperStrengthMaximum = 1;
    float tractionHelperStrengthMinimum = 0.1f, tractionHelperStrengthMaximum = 1;
    float angularDragHelperMinimum = 0.1f, angularDragHelperMaximum = 1;

    // Drifting.
    bool driftMode = false;
    bool driftAngleLimiter = false;
    float driftAngleLimit = 30;
    float driftAngleCorrectionFactor = 3;
    float driftYawTorqueMultiplier = 0.7f;
    float driftForwardForceMultiplier = 2000;
    float driftSidewaysForceMultiplier = 1500;
    float driftMinSpeed = 20;
    float driftFullForceSpeed = 80;
    float driftThrottleYawFactor = 0.3f;
    float driftRearSidewaysStiffnessMin = 0.45f;
    float driftRearForwardStiffnessMin = 0.8f;
    float driftFrontSidewaysStiffnessMin = 0.9f;
    float driftFrictionResponseSpeed = 8;
    float driftFrictionRecoverySpeed = 4;
    float driftMaxAngularVelocity = 120;
    float driftCounterSteerRecoveryBoost = 2;
    float driftMomentumMaintenanceForce = 800;
    float driftForceSmoothing = 8;

    /// The share of full lock by km/h: of 40°, these leave 40, 20, 11, 6 and 5.
    Curve steeringCurve{{0, 1}, {50, 0.5f}, {100, 0.275f}, {150, 0.15f}, {200, 0.125f}};
    float steeringSensitivity = 1;
    bool counterSteering = true;
    bool limitSteering = true;
    float counterSteeringMinimum = 0.5f, counterSteeringMaximum = 1;
    float steeringSpeedMinimum = 0.5f, steeringSpeedMaximum = 1;

    // The body and its suspension.
    float angularDrag = 0.1f;
    bool applyInertiaScale = false;
    // One on each axis leaves the inertia unchanged even when scaling is switched on.
    Vec3 inertiaScale = Vec3::one();
    // A factor of 1 keeps the car's own spring, and likewise the damper below.
    float suspensionSpringMultiplier = 1;
    float suspensionDamperMultiplier = 1;
    Vekt_WheelSubstepProfile wheelSubstepProfile = Vekt_WheelSubstepProfile::Realistic;
    // A lower bound alone, with no maximum beside it.
    float antiRollMinimum = 500;

    // The drivetrain.
    Vekt_Differential::DifferentialType differentialType = Vekt_Differential::DifferentialType::Open;
    float gearShiftingThreshold = 0.8f;
    float gearShiftingDelayMinimum = 0.15f, gearShiftingDelayMaximum = 0.5f;

    // The tyres' curves, front and rear.
    float forwardExtremumSlip_F = 0.4f, forwardExtremumValue_F = 1;
    float forwardAsymptoteSlip_F = 0.8f, forwardAsymptoteValue_F = 0.5f;
    float forwardExtremumSlip_R = 0.4f, forwardExtremumValue_R = 0.95f;
    float forwardAsymptoteSlip_R = 0.75f, forwardAsymptoteValue_R = 0.5f;
    float sidewaysExtremumSlip_F = 0.4f, sidewaysExtremumValue_F = 1;
    float sidewaysAsymptoteSlip_F = 0.5f, sidewaysAsymptoteValue_F = 0.75f;
    // The rear peaks at 1.05 against the front's 1, so by default the front tyres have the lower
    // sideways peak.
    float sidewaysExtremumSlip_R = 0.4f, sidewaysExtremumValue_R = 1.05f;
    float sidewaysAsymptoteSlip_R = 0.5f, sidewaysAsymptoteValue_R = 0.8f;
};
