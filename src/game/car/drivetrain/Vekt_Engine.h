#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/drivetrain/Vekt_Output.h"

/// Turns the throttle into fuel, revs and torque, and brakes the driven wheels when it is lifted.
class Vekt_Engine : public Vekt_Component {
public:
    static constexpr int kOrder = -7;

    bool overrideEngineRPM = false; ///< The revs and the fuel are held by an outside caller.
    bool engineRunning = true;
    bool engineStarting = false;

    float engineRPM = 0;
    float wantedEngineRPMRaw = 0; ///< What `engineRPM` follows.
    float minEngineRPM = 750;
    float maxEngineRPM = 7000;
    float engineAccelerationRate = 0.75f; ///< Thousands of rpm a second at full fuel.
    float engineDecelerationRate = 0.35f;
    bool enableDynamicAcceleration = false; ///< Load slows the revving.
    float baseEngineAccelerationRate = 0.75f;
    float engineCouplingToWheelsRate = 1.5f;
    float engineFriction = 0.2f;
    float engineInertia = 0.2f;
    float sensitiveEngineInertia = 1; ///< The inertia in use, by revs and load.
    float engineLoad = 0;             ///< 0..1
    float fuelInput = 0;              ///< 0..1
    float idleInput = 0;              ///< 0..1

    /// The share of the peak torque by rpm.
    Curve NMCurve{{800, 0.38f}, {2560, 0.82f}, {4000, 1}, {5800, 0.82f}, {8000, 0.5f}};
    bool autoCreateNMCurve = true;
    float maximumTorqueAsNM = 200;
    float peakRPM = 4000;
    float multiplier = 1; ///< On the next step's torque only.
    float damageTorqueMultiplier = 1;
    float producedTorqueAsNM = 0;

    bool engineRevLimiter = true;
    bool cutFuel = false;              ///< In this step, by a limiter or by launch control.
    float revLimiterCutFrequency = 15; ///< Hz

    bool launchControlEnabled = false;
    float launchControlRPM = 4500;
    float launchControlMaxSpeed = 5; ///< km/h
    float launchControlMinThrottle = 0.75f;
    bool launchControlActive = false;

    bool turboCharged = false;
    float turboChargePsi = 0;
    float maxTurboChargePsi = 12;
    float turboChargerCoEfficient = 1.25f; ///< On the torque, at full boost.
    bool turboBlowOut = false;             ///< The throttle was lifted under boost in this step.
    float turboBlowOffMinPsi = 5;
    float throttleLiftThreshold = 0.1f;

    bool simulateEngineTemperature = false;
    float engineTemperature = 85; ///< °C
    float optimalTemperature = 85;
    float ambientTemperature = 20;

    bool enableVVT = false;
    Vec2 vvtOptimalRange{3000, 6000}; ///< rpm
    float vvtTorqueMultiplier = 1.1f;
    bool enableKnockDetection = false;
    float knockFactor = 0; ///< 0..1

    bool engineBraking = true;
    float engineBrakingCoefficient = 0.15f;  ///< Of the peak torque.
    float engineBrakingMinRPMFactor = 0.15f; ///< Of the maximum rpm; below it there is none.
    float engineBrakingThrottleCutoff = 0.05f;
    float overRevEngineBrakingMultiplier = 2.5f;

    bool autoCalculateDifferentialRatio = true; ///< The final drive follows `maximumSpeed`.
    float maximumSpeed = 240;                   ///< km/h

    Vekt_Event_Output outputEvent;
    Vekt_Output output;

    /// Cranks for a second first.
    void StartEngine();
    /// A start that is under way still completes.
    void StopEngine() { engineRunning = false; }
    void OverrideRPM(float rpm);
    void DisableOverride() { overrideEngineRPM = false; }
    void SetTorqueMultiplier(float factor) { multiplier = factor; }
    void Multiply(float factor) { multiplier *= factor; }
    /// The next step gets no fuel, whatever the rev limiter decides.
    void CutFuelForOneStep();
    /// 0 is engaged; counts the presses that shifting and the handbrake make.
    float GetEffectiveClutchInput();
    /// Writes the final drive that reaches `maximumSpeed` at the rev limit in top gear.
    void UpdateMaximumSpeed();
    void CheckAndCreateNMCurve();
    /// Below 1 when the wheels turn against the gear, or lag far behind the engine.
    float GetNegativeFeedbackTorqueScale();
    /// While assembling a car: takes `maximumSpeed` from the drivetrain as it stands.
    void Reset();

    void Reload() override;
    void onCreate();
    void onStart();
    void onUpdate();
    void onPhysicsStep();

private:
    Routine Crank();
    /// Where the revs lie between idle and the limit, 0..1.
    float RevFraction() const { return math::inverseLerp(minEngineRPM, maxEngineRPM, engineRPM); }
    /// The size of the ratio that drives the wheels; 0 when no gear does.
    float DrivingRatio(Vekt_CarController& car) const;
    bool IsInCutPhase(float timer) const;

    void UpdateFuel(Vekt_CarController& car);
    void LimitRevs(Vekt_CarController& car);
    void ControlLaunch(const Vekt_CarController& car);
    void UpdateRPM(Vekt_CarController& car);
    void UpdateLoad(Vekt_CarController& car, float clutch);
    void UpdateKnock();
    float Friction() const;
    void CoupleToWheels(Vekt_CarController& car, float clutch);
    void UpdateTurbo();
    void UpdateTemperature();
    float TemperatureTorqueFactor() const;
    void UpdateTorque();
    float EngineBrakingTorque(Vekt_CarController& car, float ratio);
    void ApplyEngineBraking(Vekt_CarController& car);
    /// The top speed that a final drive of 1 would give; 0 when the drivetrain is incomplete.
    float TopSpeedAtUnitFinalDrive(Vekt_CarController& car);
    void LogFinalDrive(const Vekt_CarController& car, float oldRatio, float newRatio);

    float engineVelocity = 0;
    float revLimiterTimer = 0;
    float launchControlTimer = 0;
    float lastFuelInput = 0;
    float maximumSpeed_Old = 240;
    bool _maxSpeedLoggedOnce = false;
    bool m_fuelCutRequested = false;
};
