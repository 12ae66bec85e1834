#pragma once

// The controller's input, wiring and tuning. Metres, seconds and degrees unless a comment says otherwise.

#include "engine/Prelude.h"

namespace engine {
class CapsuleCollider;
class RigidBody;
class SoundSource;
} // namespace engine

namespace Brivo_Pro {

class BikerAnimationTargets;
class CameraController;
class RagdollActivator;

/// A curve through (x, y) points, each sloped as the line between its two neighbours.
Curve CurvaPorPontos(std::initializer_list<Vec2> pontos);

/// What the rider asks for, each 0..1. Latched: a physics step sees what the last frame left.
struct BikeInput {
    float Accelerate = 0;
    bool AcelerandoPeloGrau = false; ///< The throttle was opened by the wheelie control.
    bool GrauPeloAnalogico = false;  ///< The wheelie comes from the round touch stick.
    float Reverse = 0;               ///< The brake lever, which reverses a standing bike.
    float HandBrake = 0;
    float SteeringLeft = 0;
    float SteeringRight = 0;
    float Wheelie = 0;
};

struct BikeReferences {
    Ref<Transform> Rotator;          ///< Aligned to the ground; the axes of every force. The body itself never turns.
    Ref<Transform> WheelieTransform; ///< Pitched about the rear wheel.
    Ref<Transform> LeanTransform;
    Ref<Transform> FrontWheelParent; ///< The axle with the suspension extended.
    Ref<Transform> RearWheelParent;
    Ref<Transform> FrontWheel;
    Ref<Transform> RearWheel;
    Ref<Transform> BikeSteering;
    Ref<Transform> BikeSteeringParent;
    Ref<Transform> BikeModel;
    Ref<Transform> BodyMesh;
    Ref<RigidBody> BikeRb;
    Ref<CapsuleCollider> collider;
    Ref<SceneObject> skidmarksModelo;
    Ref<SceneObject> tireSmokeModelo;
    Ref<CameraController> cameraController;
    Ref<RagdollActivator> ragdollActivator;
    Ref<Brivo_Pro::BikerAnimationTargets> BikerAnimationTargets;
};

struct BikeGeometry {
    float FrontWheelRadius = 0.5f;
    float RearWheelRadius = 0.5f;
    float RearWheelWidth = 0.5f; ///< Of the skid mark.
    float FrontWheelAngle = 15;  ///< How far the wheel's ground ray leans from the vertical.
    float RearWheelAngle = 0;
};

struct BikeSuspension {
    float SpringForce = 100; ///< m/s² at full compression.
    float DamperForce = 10;
    float groundStickFactor = 0.2f;  ///< The share of the spring that is withheld.
    float MaxCompression = 0.5f;     ///< Beyond it the bike is snapped up out of the ground.
    float maxGroundNormalAngle = 80; ///< A steeper face is a wall.
    float afundarExtra = 0;          ///< Extra sink, for scraping a peg.
};

struct BikeSettings {
    LayerMask drivableLayerMask = Layers::kAll; ///< Must leave out the bike's own layer.

    // Drive
    float maxSpeed = 80;
    float reverseMaxSpeed = 3;
    float acceleration = 10;
    float reverseAcceleration = 5;
    float deceleration = 40;
    float handBrakeDeceleration = 10;
    float rollingResistance = 1;
    float gravity = 9.81f;
    float freeSpinDecay = 90; ///< deg/s² lost by a front wheel in the air.
    float burnoutRotationSpeed = 10;
    float burnoutSmoothness = 1;

    // Steering and lean
    float maxTurnAngle = 20;
    bool useLerpTurning = false;
    float turnLerpSpeed = 5; ///< Smoothing of the steering, 1/s.
    float steeringAnimationSpeed = 5;
    bool canSteerInAir = false;
    bool canLeanInAir = false;
    float turnSpeedInAir = 50;
    float maxLeanAngle = 40;
    float leaningAnimationSpeed = 5;
    float alignRotatorSpeed_Ground = 10;
    float alignRotatorSpeed_Air = 5;

    // Grip
    float frictionCoefficient = 0.5f;
    float driftFrictionFactor = 0.5f;
    float lateralGripMultiplier = 1.7f;
    float minLateralGrip = 0.6f;
    float driftTurnFactor = 2;

    // Turning on two wheels
    float groundYawAroundRearWheel = 1;
    float groundLeanFollowsTurn = 1;
    float groundTurnMaxLeanAngle = 0; ///< Above 0, the turn is no tighter than this lean could hold.
    float groundSteerVisualFollowsTurn = 1;
    float guidaoVisualMaximo = 36;
    float groundTurnInRiseTime = 0;
    float groundTurnInPivotAhead = 0; ///< In wheelbases.

    // The smooth curve: a ramp and four lags that ease a key press into a turn
    float curvaSuaveNoChao = 1;
    float curvaSuaveRampa = 0.8f;
    float curvaSuaveTempo = 0.25f;
    float curvaSuaveCurvaParcial = 1;
    float curvaSuaveGuinadaAtras = 0.5f;
    float curvaSuaveSegueInclinacao = 30;
    float curvaSuaveAvancoDoPiloto = 0.25f; ///< Seconds by which the rider's lean leads the bike's.

    // The speed tables, by km/h
    float curvaPorVelocidade = 1;
    /// Degrees a second.
    Curve giroPorVelocidade =
        CurvaPorPontos({{0, 110}, {10, 110}, {20, 115}, {30, 115}, {40, 112}, {60, 105}, {90, 92}, {150, 65}});
    Curve deitaPorVelocidade =
        CurvaPorPontos({{0, 0}, {10, 10}, {20, 18}, {30, 25}, {40, 31}, {60, 38}, {90, 44}, {150, 45}});
    float sensibilidadeDaTabela = 32.4f; ///< The `maxTurnAngle` at which the table holds as written.
    float estercoMaximoDaTabela = 45;
};

/// Torques are angular accelerations, in deg/s².
struct BikeWheelie {
    // Balance and crash
    float balanceAngle = 62;
    float crashAngle = 114;
    bool crashEnabled = true;
    float noTurnAngle = 92;
    float noTurnBlend = 30;
    float turnAuthorityResponse = 3;
    float recoverySpeed = 15; ///< Past the vertical, the brake bites in full only at this speed.
    float recoveryBlend = 22;

    // Lift
    float liftTorque = 600;
    float liftEaseRange = 20;
    float minSpeedToLift = 0.5f;
    float referenceMass = 200; ///< kg; a lighter bike lifts harder.
    bool throttleControlsWheelie = true;
    float throttleControlAngle = 8;
    float throttleLiftFactor = 0.35f;
    float throttleLiftRise = 0.15f;
    float throttleLiftSpeedFade = 0.3f;

    // What brings the front down, or over
    float brakeTorque = 400;
    float brakeFullSpeed = 4;
    float gravityTorque = 272;
    float gravitySagTorque = 110;
    bool soltarDevolveAFrente = false; ///< Letting go past the balance point brings the front back.
    float tipTorque = 60;
    float settleSpeed = 1.5f;
    float sustainSpeed = 4.5f;
    float settleTorque = 200;
    float damping = 2.2f;
    float balanceAssist = 3;
    float balanceAssistRange = 12;

    // Drag and thrust
    float wheelieDrag = 1;
    float wheelieDragSpeed = 16.7f;
    float selfSustainAngle = 200;
    float selfSustainBlend = 15;
    float thrustResponse = 1;
    float thrustResponseUp = 0.35f;
    float accelSmoothing = 8;

    // Ground
    float maxGroundAngle = 25;
    float rearGroundedGrace = 0.3f;
    bool followSlope = true;
    bool keepColliderLevel = true;
    float maxGroundCorrection = 0.5f;
    float suspensionFadeAngle = 18;

    // Roll
    float maxRoll = 16;
    float rollStiffness = 85;
    float rollDamping = 17;
    float rollRateMax = 120;
    float rollControlSpeed = 5.5f;
    float minRollSpeed = 2;
    float tipOverMargin = 6;
    float tipOverTime = 1.2f;
    float highAngleRoll = 6;
    float curvaSuaveRoll = 0.05f;
    float turnLateralBoost = 2.9f;
    float turnHighSpeedBoost = 1.2f;
    float turnHighSpeedFrom = 12;
    float turnRollBoost = 1.25f;
    float turnLeanFollowsCurve = 1;
    float turnLeanShape = 0.7f;
    float leanHandoffAngle = 15; ///< By this pitch the roll has taken over from the lean.
    float riderRoll = 22;
    float riderRollFadeSpeed = 5;

    // The pop
    float straightenOnPopTime = 0.7f;
    float inclinaContraNaPuxada = 2;
    float inclinaContraNaPuxadaTempo = 1;
    float inclinaContraNaPuxadaMaxima = 12;

    // Counter-steer
    float counterSteer = 1.6f;
    bool counterSteerFixedAngle = true;
    float counterSteerStartAngle = 4;
    float counterSteerFullAngle = 15;
    float counterSteerPerLeanDegree = 1;
    float counterSteerInputLead = 5;
    float counterSteerMaxAngle = 30;
    float counterSteerResponse = 8;

    // Turning on one wheel
    float pivotTurnRate = 70;
    float pivotFadeSpeed = 15;
    float turnScale = 1.4f;
    float lowAngleLean = 16;
    float lowAngleLeanFadeSpeed = 6;
    float turnAtLowAngle = 0.6f;
    float turnAtHighAngle = 1.4f;
    float yawAroundRearWheel = 1;
    float steerResponse = 14; ///< Takes the place of `turnLerpSpeed` in a wheelie.
    float turnInRiseTime = 0.2f;
    float turnInPivotAhead = 0.75f;
    float turnInRollLead = 1;
    float turnInMinSpeed = 2;
    float turnInFullSpeed = 4;
    float curvaSuaveNoGrau = 1;
    float curvaSuaveSubida = 0.3f;
};

struct BikeBrake {
    float brakeStrength = 0.55f; ///< Times `deceleration`.
    float brakeRampTime = 0.3f;
    float brakeReleaseTime = 0.15f;
    bool footBrakeCanSkid = false;
};

/// Each by the share of the top speed.
struct BikeCurves {
    Curve AccelerationCurve{{0, 1}, {0.5f, 0.8f}, {1, 0.5f}};
    Curve ReverseAccelerationCurve{{0, 1}, {1, 0.2f}};
    Curve SteeringCurve{{0, 1}, {1, 0.3f}};
    Curve FrictionCurve{{0, 1}, {0.1f, 0.5f}, {1, 0.1f}};
    Curve LeanCurve{{0, 0.2f}, {1, 1}};
};

struct BikeAudio {
    Ref<SoundSource> engineSound;
    Ref<SoundSource> gearShiftSound;
    float minPitch = 0.5f;
    float maxPitch = 2;
    Ref<SoundSource> SkidSound;
};

struct BikeEvents {
    Event<> OnTakeOff;
    Event<> OnGrounded;
    Event<> OnGearChange;
    Event<> OnWheelieCrash;
};

} // namespace Brivo_Pro
