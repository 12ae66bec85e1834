#pragma once

#include "game/car/Vekt_MainComponent.h"
#include "game/car/settings/Vekt_WheelSubstepProfile.h"

class Vekt_TrailerController;
struct Vekt_BehaviorType;

/// The root component of a car. Before any part runs, it takes the driver's inputs and mirrors the drivetrain's state
/// into the fields that the rest of the game reads. Speeds are in km/h and torques in N·m.
class Vekt_CarController : public Vekt_MainComponent {
public:
    static constexpr int kOrder = -10;

    /// The next car to be enabled takes `neverAutoRegister`, and clears this.
    static Static<bool> pendingNeverAutoRegister;

    bool canControl = true;
    bool externalControl = false;   ///< Someone other than the player drives.
    bool neverAutoRegister = false; ///< Being enabled does not make it the player's car.
    float impactMinImpulse = 1;     ///< N·s
    float impactCooldown = 0.5f;    ///< Seconds between two impact events.

    bool ineffectiveBehavior = false; ///< No preset is ever applied.
    bool useCustomBehavior = false;
    int customBehaviorIndex = -1;
    bool overrideWheelSubstepProfile = false;
    Vekt_WheelSubstepProfile wheelSubstepProfile = Vekt_WheelSubstepProfile::Realistic;

    // The drivetrain, as of the last step.
    float engineRPM = 0;
    float minEngineRPM = 800;
    float maxEngineRPM = 8000;
    int currentGear = 0;
    float currentGearRatio = 1; ///< Negative in reverse.
    float lastGearRatio = 1;
    float differentialRatio = 1;
    float speed = 0;          ///< Negative when rolling backwards.
    float wheelRPM2Speed = 0; ///< What the driven wheels' spin implies.
    float maximumSpeed = 0;   ///< At the engine's limit in top gear.
    float tractionWheelRPM2EngineRPM = 0;
    float targetWheelSpeedForCurrentGear = 0;
    float producedEngineTorque = 0;
    float producedGearboxTorque = 0;
    float producedDifferentialTorque = 0;
    int direction = 1; ///< -1 in reverse gear.
    bool engineStarting = false;
    bool engineRunning = false;
    bool shiftingNow = false;
    bool NGearNow = false;
    bool reversingNow = false;
    float steerAngle = 0; ///< The front axle's, in degrees.

    // What the parts applied.
    float fuelInput_V = 0;
    float throttleInput_V = 0;
    float brakeInput_V = 0;
    float steerInput_V = 0;
    float handbrakeInput_V = 0;
    float clutchInput_V = 0;
    float gearInput_V = 1;
    float nosInput_V = 0;

    // What the driver asked for.
    float throttleInput_P = 0;
    float brakeInput_P = 0;
    float steerInput_P = 0;
    float handbrakeInput_P = 0;
    float clutchInput_P = 0;
    float nosInput_P = 0;

    bool lowBeamLights = false;
    bool highBeamLights = false;
    bool indicatorsLeftLights = false;
    bool indicatorsRightLights = false;
    bool indicatorsAllLights = false;

    float physicalSpeed() const { return speed; }
    float absoluteSpeed() const { return math::abs(speed); }
    bool IsGrounded();
    /// Its parts then leave the body alone: even the faintest push would keep it from falling asleep.
    bool IsAtRest();
    /// Only one that really hangs on this car's body.
    Ref<Vekt_TrailerController> ConnectedTrailer();

    static void SetPendingNeverAutoRegister(bool pending) { pendingNeverAutoRegister = pending; }
    static void ResetPendingNeverAutoRegister() { pendingNeverAutoRegister = false; }
    void SetCanControl(bool state) { canControl = state; }
    bool IsControllableByPlayer() const { return canControl && !externalControl; }

    // At once; the engine part has the start that takes time.
    void StartEngine() { SetEngine(true); }
    void KillEngine() { SetEngine(false); }
    void SetEngine(bool running);
    using Vekt_MainComponent::SetEngine;

    /// Clears the mirrored state.
    void ResetVehicle();

    /// Null when no preset applies.
    const Vekt_BehaviorType* GetVehicleBehaviorType();
    /// Applies the preset after the next physics step.
    void CheckBehavior();
    void ConfigureWheelSubsteps();
    void ReapplyWheelSubsteps();
    static Vekt_WheelSubsteps GetWheelSubstepValues(Vekt_WheelSubstepProfile profile);
    void CheckTorqueChainWiring();

    void OnWheelDeflated();
    void OnWheelInflated();

    // Means over the wheels that are attached; the "driven" ones are those of the active differentials.
    float GetFinalDriveRatio();
    float GetFinalDriveRatio(Ref<Vekt_Axle> axle);
    float GetAverageWheelSlip(std::span<const Ref<Vekt_Axle>> axles);
    float GetAverageDrivenWheelEngineRPM(float gearRatio);
    float GetAverageDrivenWheelSpeed();
    float GetAverageDrivenWheelTargetSpeed(float rpm, float gearRatio);
    float GetAverageDrivenWheelRPMSigned();
    float GetAverageWheelRadius(std::span<const Ref<Vekt_Axle>> axles);
    float GetAverageWheelRadius(Ref<Vekt_Axle> axle);
    float GetAverageWheelRPM(std::span<const Ref<Vekt_Axle>> axles);

    void onEnable();
    void onStart();
    void onPhysicsStep();
    void onDisable();
    void onContactBegin(const Contact& contact);
    void onContactStay(const Contact& contact);
    void onContactEnd(const Contact& contact);

private:
    bool HasAIDriver();
    void TakePlayerInputs();
    void ClearAppliedInputs();
    void GatherAppliedInputs();
    void GatherAxleInputs();
    float AppliedHandbrake();
    void MirrorDrivetrain();
    void MirrorSpeeds();
    void MirrorTorques();
    Routine ApplyBehaviorAfterStep();
    Routine ConfigureSubstepsAfterStep();

    float _lastImpactTime = -999;
};
