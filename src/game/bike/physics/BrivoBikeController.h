#pragma once

#include "game/bike/physics/controller/BikeRecords.h"
#include "game/bike/physics/controller/BikeState.h"

namespace engine {
class ParticleSystem;
}

namespace Brivo_Pro {

class SkidmarkController;

/// Rides a motorcycle. Each physics step it pushes a body that never turns, with gravity, suspension, grip and drive
/// given as accelerations. Each frame it finds the ground, and yaws, leans and pitches the transforms under that body.
class BrivoBikeController : public Behaviour,
                            public BikeOverrides,
                            public BikeGroundState,
                            public BikeDriveState,
                            public BikeWheelieState,
                            public BikeRollState,
                            public BikeTurnFilters,
                            public BikeSteeringState,
                            public BikeTyreState {
public:
    BikeInput bikeInput;
    BikeReferences bikeReferences;
    BikeGeometry bikeGeometry;
    BikeSuspension bikeSuspension;
    BikeSettings bikeSettings;
    BikeWheelie bikeWheelie;
    BikeBrake bikeBrake;
    BikeCurves bikeCurves;
    BikeAudio bikeAudio;
    BikeEvents bikeEvents;

    // Made at creation.
    Transient<Ref<SkidmarkController>> skidmarkController;
    Transient<Ref<ParticleSystem>> tireSmoke_ps;
    /// Unscaled time of the last long frame, for diagnostics.
    float ultimoQuadroLongoLogado = -10;
    /// Unridden, slow and on the ground, in physics time.
    float secondsAtRest = 0;

    void onCreate();
    void onEnable();
    void onStart();
    void onPhysicsStep();
    void onUpdate();
    void onDestroy();

    void provideInput(float accelerate, float reverse, float handBrake, float steerLeft, float steerRight,
                      float wheelie, bool aceleradorDoGrau = false);
    void StartBike();
    void StopBike();

    float VelocidadeDoTeto() const { return math::min(bikeSettings.maxSpeed, externalSpeedCap); }
    bool TetoDaMarcha() const { return externalSpeedCap < bikeSettings.maxSpeed; }
    /// Changes gear with no event, sound or pause.
    void SincronizarMarcha(int marcha) { currentGear = currentGearTemp = marcha; }
    int CurrntGearProperty() const { return currentGearTemp; }
    /// Under power on the ground this raises `OnGearChange`, clunks and cuts the drive for a moment.
    void SetCurrntGearProperty(int gear);

    Vec3 rearGroundNormal() const { return groundNormal_rear; }
    Vec3 frontGroundNormal() const { return groundNormal_front; }
    float EstercoMaximoAtual() const { return currentSteerAngle; }
    float SmoothSteerInput() const { return smoothSteer; }

    /// Throws the bike over backwards: until cancelled, the net torque is at least `torque` and no ceiling holds.
    void ForceWheelieLoopOut(float angularSpeed, float torque);
    void CancelWheelieLoopOut() { wheelieForcedLoopOut = false; }
    void TriggerWheelieCrash();
    float WheelieBrakePressure() const;
    /// 0..1: how far past the balance point the front is, and still rising.
    float WheelieBrakeUrgency() const;
    /// The angular speed that coasts up `altura` degrees against the deceleration `segura` and linear damping.
    static float VelocidadeParaSubir(float altura, float segura, float amortecimento);

    bool wheelieAboveBalance() const { return wheelieAngle > bikeWheelie.balanceAngle; }
    bool EmpinadaParaACurva() const { return wheelieAngle > 1 && !EmPulinho; }
    float wheelieRollRateAtual() const { return wheelieRollRate; }
    float wheelieNormalized() const;
    float RawTurnAuthority() const;
    float WheelieTurnAuthority() const { return turnAuthoritySmoothed; }
    /// 0..1: how far the wheelie's roll has taken over from the lean.
    float WheelieLeanBlend() const;
    /// Puts `WheelieTransform` where the wheelie's angle and roll say.
    void ApplyWheelieTransform();

private:
    /// The town around each wheel's ground ray, which moves little from one frame to the next, with the leaves of
    /// the road's tree there.
    Physics::NearbyStatics frontGroundNearby{3, Physics::NearbyStatics::Leaves::Keep},
        rearGroundNearby{3, Physics::NearbyStatics::Leaves::Keep};
    struct WheelieStep;
    struct YawStep;

    /// A body capsule as it was authored.
    struct LevelCapsule {
        Ref<CapsuleCollider> capsule;
        Vec3 levelCenter0;
        float levelHeight0 = 0;
    };

    float Speed() const { return localBikeVelocity.length(); }
    Vec3 ForwardOnGround() const { return projectOnPlane(projectedBikeForward, groundNormal); }
    void Push(Vec3 acceleration);

    // BrivoBikeController.cpp
    void CreateSkidmarks();
    void CreateTireSmoke();
    void PrepararChiado();
    /// One slice of the frame's steering, yaw and lean, `steeringStep` long.
    void SteerLeanAndTurn();

    // Drive.cpp
    void UpdateBrakeRamp();
    void AddFriction();
    void HandleAccelerationAndReverse();
    float DriveAcceleration();
    float ThrottleAcceleration();
    float LeverAcceleration(float wheeliePressure);
    float StoppingAcceleration(float strength) const;
    void AddRollingResistance();
    bool FeetHoldTheBike() const;
    bool walkedBack = false;
    void HandleBurnoutAndRotation();
    void ApplyBrake();
    void UpdateGearShift();
    Routine shiftingGear();

    // Suspension.cpp
    void AddGravity();
    void calculateSuspensionParams();
    void AddSuspension();
    Vec3 SuspensionAxis() const;
    void SnapOutOfGround();
    void reduceSurfaceNormalDownVelocity(float factor);

    // Ground.cpp
    void PlaceWheelOnGround(const Transform& mount, Transform& wheel, float radius, float wheelAngle, float rayLength,
                            RayHit& hit, bool& grounded, Vec3& normal, bool steepFaceFallback,
                            Physics::NearbyStatics& nearby);
    bool SteepFaceFallback(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit) const;
    void calculateSurfaceParams();
    void FollowWheelieSlope();
    void AlignRotator(Transform& rotator, Vec3 projectedForward, Vec3 projectedUp);

    // Wheelie.cpp
    void UpdateWheeliePhysics();
    WheelieStep MeasureWheelie();
    void StartHop(const WheelieStep& step, float peak);
    float LiftTorque(const WheelieStep& step);
    float BrakeTorque(const WheelieStep& step) const;
    float ThrustTorque(const WheelieStep& step) const;
    float SettleTorque(const WheelieStep& step) const;
    float WheelieDamping(const WheelieStep& step) const;
    void ApplyExternalWheelieLimits();
    void AddWheelieDrag();

    // WheeliePose.cpp
    void SetupWheelie();
    Vec3 ComputeWheeliePivotLocal() const;
    static float PhysicsAlpha();
    void FitLevelColliderToWheelie();
    void FitLevelCapsule(const LevelCapsule& level) const;
    void ResolveWheelieGroundContact();
    void AtualizarInclinaNaPuxada(float dt);
    float UpdateStraightenOnPop(float dt);
    void IntegrarMolaDoRoll(float alvo, float rigidez, float amortecimento, float taxaMaxima, float dt);
    void UpdateWheelieRoll();
    float WheelieTurnLean(float speed, float yaw) const;
    float SmoothRollTarget(float target, float weight, float dt);

    // Steering.cpp
    void ReadSteerInput();
    void AtualizarCurvaSuave();
    bool TurnsFreely() const;
    /// Parked with nothing asked of it, so that a sleeping body may stay asleep.
    bool LeftAsleep() const;
    float TurnInWeight() const;
    float EstadoDaCurvaParaAGuinada() const;
    void UpdateYawRate();
    float EstercoPorVelocidade() const;
    void steeringAnimation(float direction);
    float CounterSteer(float angle, float direction, float& response) const;
    std::optional<float> HandlebarAngleOfTurn() const;

    // Turning.cpp
    void AddTurning(float direction);
    void TurnInAir(float direction);
    YawStep WantedYaw(float direction);
    float WheelieYawRate(float steered) const;
    float LimitYawRateByLean(float rate) const;
    float HighSpeedShare(float speed) const;
    float WheelieYawCapacity(float speed) const;
    void FilterYaw(YawStep& yaw);
    void YawAboutPivot(float degrees);
    void ShiftForTurnIn(const YawStep& yaw);
    void ApplyBurnoutRotation();

    // Lean.cpp
    float DeitaPorVelocidade() const;
    float FatorDeitaPorVelocidade() const;
    float InclinacaoPelaCurvaSuave(float estado) const;
    float AlvoDaCurvaSuave(float estado, float leanMagnitude, float fatorDaCurva) const;
    float LeanMagnitude() const;
    float TurnLean() const;
    void leaningAnimation(float direction);

    // Tyres.cpp
    void tireAnimation();
    float RearTreadSpeed() const;
    void UpdateEngineSound();
    float GearFactor() const;
    void CalculateWheelSlips();
    float SideSlip(const Transform& mount) const;
    void UpdateSkidmarks();
    void UpdateTireSmoke();
    void UpdateSkidSound();

    Transient<std::vector<LevelCapsule>> levelCapsules;
};

} // namespace Brivo_Pro
