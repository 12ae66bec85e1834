#pragma once

#include "engine/math/Curve.h"
#include "engine/physics/Queries.h"
#include "game/vehicles/traffic/Qzt_Core.h"
#include "game/vehicles/traffic/Qzt_VehicleTypes.h"

namespace engine {
class BoxCollider;
class LensFlare;
class Light;
class MeshRenderer;
class SoundClip;
class SoundSource;
class WheelCollider;
} // namespace engine

class Qzt_Lane;
class Qzt_Waypoint;

struct Qzt_Output {};
using Qzt_Event_Output = Event<const Qzt_Output&>;

/// A traffic car: it steers at a point that slides along its lane, brakes for what its rays find, and drives its wheels
/// through a small engine and gearbox. Deactivating its object returns it to the pool. Speeds are in km/h.
class Qzt_CarController : public Qzt_Core {
public:
    struct Wheel {
        Ref<Transform> wheelModel;
        Ref<WheelCollider> wheelCollider;
        bool isTraction = false;
        bool isSteering = false;
        bool isBraking = false;
    };

    /// The body's faces, in the car's space.
    struct Bound {
        float front = 2.5f, rear = -2.5f;
        float left = -1, right = 1;
        float up = 0.5f, down = -0.5f;
    };

    enum class LightType { Brake, Indicator_L, Indicator_R, Headlight };

    struct Lights {
        Ref<Light> light;
        LightType lightType = LightType::Brake;
        float intensity = 1;
        float smoothness = 20;
        Ref<LensFlare> flare;
        float flareIntensity = 0.85f;
        Ref<MeshRenderer> meshRenderer; ///< Glows with the light.
        std::string shaderKeyword = "_EmissionColor";
        int materialIndex = 0;
    };

    struct Paint {
        Ref<MeshRenderer> meshRenderer;
        int materialIndex = 0;
        std::string colorString = "_Color";
    };

    static constexpr int k_CamadaDoPoste = 3;
    static constexpr float kKmhPerMps = 3.6f;

    static inline Static<Event<Ref<Qzt_CarController>>> OnTrafficSpawned;
    static inline Static<Event<Ref<Qzt_CarController>>> OnTrafficDeSpawned;
    Qzt_Event_Output outputEvent_OnEnable, outputEvent_OnDisable, outputEvent_OnCollision;
    Qzt_Output outputOnEnable, outputOnDisable, outputOnCollision;

    // The body.
    Ref<Transform> COM;
    std::vector<Wheel> wheels;
    Qzt_VehicleTypes::VehicleType vehicleType = Qzt_VehicleTypes::VehicleType::Light;
    Bound bounds;
    Vec3 spawnPositionOffset{0, 0.5f, 0}; ///< Added to its position whenever it wakes.

    // The controls, which follow their raw targets. A clutch of 1 is open.
    float throttleInput = 0, brakeInput = 0, steerInput = 0, clutchInput = 1;
    float throttleInputRaw = 0, brakeInputRaw = 0, steerInputRaw = 0, clutchInputRaw = 1;
    float fuelInput = 0, idleInput = 0;
    bool smoothInputs = true;
    bool ignoreInputs = false; ///< Freezes the controls.
    bool stopNow = false;

    // The engine and the clutch.
    bool engineRunning = true;
    Curve engineTorqueCurve;                ///< N·m by rpm.
    bool autoGenerateEngineRPMCurve = true; ///< Whether `SetUpTemplate` draws the curve.
    float engineTorque = 200;
    float maxEngineTorqueAtRPM = 4000;
    float minEngineRPM = 800, maxEngineRPM = 7000;
    float engageClutchRPM = 600;
    float currentEngineRPM = 0, wantedEngineRPMRaw = 0;
    float tractionWheelRPM2EngineRPM = 0, wheelRPM2Speed = 0, targetWheelSpeedForCurrentGear = 0;

    // The gearbox and the wheels.
    std::vector<float> gearRatios{4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f};
    int currentGear = 0;
    float gearShiftThreshold = 0.8f; ///< The share of each gear's band of speeds that is used.
    float gearShiftUpRPM = 5000, gearShiftDownRPM = 3250;
    float gearShiftingTime = 0.2f;
    bool gearShiftingNow = false;
    bool dontGearShiftTimer = true; ///< Off, a shift may follow another at once.
    float lastTimeShifted = 0;      ///< Counts down after a shift.
    float differentialRatio = 3.6f;
    bool heavyVehicleHillAssist = true;
    float heavyVehicleHillTorqueMultiplier = 2.2f;
    float heavyVehicleMinimumClutchCoupling = 0.55f;
    float brakeTorque = 1000; ///< N·m on each braking wheel.
    float steerAngle = 40;
    int direction = 1; ///< -1 while backing up.

    // The way.
    float maximumSpeed = 160, desiredSpeed = 0, currentSpeed = 0;
    Ref<Qzt_Waypoint> currentWaypoint, nextWaypoint, pastWaypoint;
    float waitingAtWaypoint = 0;  ///< Seconds left.
    float lookAhead = 0.125f;     ///< Metres for each km/h.
    bool interconnecting = false; ///< It will turn off at the current waypoint.
    bool willTurnLeft = false, willTurnRight = false;
    Ref<Transform> navigator, navigatorPoint;
    Ref<BoxCollider> projection; ///< A trigger over the road that it is about to cover.

    // The sensors.
    bool useRaycasts = true, useSideRaycasts = false;
    std::vector<RayHit> hit; ///< Of the sweep so far.
    int raycastOrder = -1;   ///< Left, middle or right of the bumper: -1, 0 or 1.
    LayerMask raycastLayermask = Layers::kAll;
    float raycastDistanceOrg = 3, raycastDistance = 3, raycastDistanceRate = 20;
    float raycastHitDistance = 0; ///< 0 when the way is clear.
    Vec3 raycastOrigin;           ///< From the middle of the front face.
    Ref<Qzt_CarController> raycastedVehicle;
    std::vector<Ref<Qzt_CarController>> closerVehicles;

    // Getting stuck, and crashing.
    bool stoppedForReason = false; ///< At a light, or behind traffic that is not stuck either.
    bool canTakeover = false, passingObstacle = false;
    float stoppedTime = 0, timeNeededToTakeover = 3, overtakingTimer = 0;
    bool canCrash = false, crashed = false;
    float crashImpact = 3;                                ///< m/s.
    float disableAfterCrash = 0, m_disableAfterCrash = 0; ///< Seconds; 0 leaves the wreck.
    bool checkUpsideDown = false;
    float m_checkUpsideDown = 0;

    // The look and the sound, which stop beyond `distanceForLOD` metres.
    bool optimization = true;
    float distanceForLOD = 100;
    bool wheelAligning = true, lighting = true, sounding = true;
    std::vector<Lights> lights;
    std::vector<Paint> paints;
    bool isNight = false;
    float indicatorTimer = 0; ///< Runs from 0 to 1.
    Asset<SoundClip> engineSoundOn, engineSoundOff, horn;
    Ref<SoundSource> engineSoundOnSource, engineSoundOffSource, hornSource;
    float minAudioRadius = 5, maxAudioRadius = 50;
    float minAudioVolume = 0.1f, maxAudioVolume = 0.5f;
    float minAudioPitch = 0.6f, maxAudioPitch = 1.2f;
    float waitForHorn = 0;

    static void ResetStatics();
    /// Layers that are never an obstacle.
    static bool ForaDoSensor(int layer) { return layer == Physics::kIgnoreRaysLayer || layer == k_CamadaDoPoste; }
    /// Layers that are one whichever way they face.
    static bool EhCamadaDaMoto(int layer);

    /// For recipes: adds the body and the centre-of-mass marker, and draws the torque curve.
    void SetUpTemplate(float mass = 1350);

    Ref<RigidBody> Rigid();
    Ref<Qzt_Lane> CurrentLane() const;
    Ref<Qzt_Lane> NextLane() const;
    /// The lit half of the indicators' blink; a crashed car flashes both sides.
    bool IndicatesLeft() const { return (crashed || willTurnLeft) && indicatorTimer < kBlinkLit; }
    bool IndicatesRight() const { return (crashed || willTurnRight) && indicatorTimer < kBlinkLit; }
    bool ShowsBrakeLights() const { return brakeInput > kBrakeLightsFrom; }

    void SetWaypoint(Ref<Qzt_Waypoint> waypoint) { currentWaypoint = nextWaypoint = waypoint; }
    void FindClosest();
    void PassWaypoint();
    void ShiftToGear(int gear);
    void ShiftUp();
    /// Cuts short a gear change or a back-up.
    void EndManoeuvres();
    /// Fills `closerVehicles` with the cars close ahead.
    void Interaction();

    void onCreate();
    void onEnable();
    void onDisable();
    void onUpdate();
    void onPhysicsStep();
    void onContactBegin(const Contact& contact);

private:
    static constexpr float kBlinkLit = 0.5f;
    static constexpr float kBrakeLightsFrom = 0.25f;

    // car/Navigation.cpp
    void Navigate();
    void LoseTheWay();
    void RunStopClocks();
    Vec3 LookAheadPoint() const;
    void ChooseSpeed(Vec3 point);
    void ChooseTurnSignal();
    void AjustarProjecao();

    // car/Drivetrain.cpp
    void SmoothInputs();
    void Throttle();
    void Brake();
    void Steering();
    void Engine();
    void Clutch();
    void Gearbox();
    Routine ShiftTo(int gear);
    float HillAssist() const;
    void DriveWheels();

    // car/Sensors.cpp
    void Raycasts();
    void RaiosPelaFaixa(Vec3 origin, Vec3 heading, float lateral);
    void RaioDaFaixa(Vec3 origin, Vec3 heading, float length, float covered, int segment,
                     const Physics::NearbyBodies* bodies);
    float HeightAboveLane(Vec3 point) const;
    bool IsObstacle(const RayHit& found) const;
    const RayHit* NearestObstacle() const;
    bool TrafficAheadExplainsStop() const;
    void SideRaycasts();
    float SideClearance(float x, float degrees) const;
    void Takeover();
    Routine Reverse();
    void CheckCrashAndRoll();

    // car/Cosmetics.cpp
    Ref<SoundSource> NewSource(const Asset<SoundClip>& clip, float volume, bool loops);
    void AlignWheels();
    void UpdateLights();
    float TargetIntensity(const Lights& lamp) const;
    void OptimizeByDistance();
    void UpdateSounds();
    void UpdateHorn();
    void PaintBody();

    /// The lane's rays bend at up to this many waypoints.
    static constexpr int kMostLaneSegments = 6;

    Ref<RigidBody> rigid;
    /// The town around each segment of the three sweeps' rays, which move little from one sweep to the next and
    /// mostly run above the road.
    std::array<Physics::NearbyStatics, 3 * kMostLaneSegments> m_PertoDosRaios = [] {
        std::array<Physics::NearbyStatics, 3 * kMostLaneSegments> raios;
        raios.fill(Physics::NearbyStatics{3, Physics::NearbyStatics::Leaves::Above});
        return raios;
    }();
    /// The cars and bikes round a sweep's segments, for its rays.
    Physics::NearbyBodies m_CorposPerto;
    float clutchVelocity = 0, engineVelocity = 0;
    RoutineHandle m_Shifting, m_Reversing;
    // As last written to `projection`.
    float m_ProjecaoZ = 0, m_ProjecaoAngulo = 0;
    bool m_ProjecaoEscrita = false;
};
