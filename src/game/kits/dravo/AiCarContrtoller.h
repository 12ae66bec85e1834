#pragma once

#include "engine/Prelude.h"
#include "engine/math/Curve.h"
#include "engine/physics/Queries.h"

#include <vector>

namespace engine {
class RigidBody;
class SoundSource;
} // namespace engine

namespace Dravo {

class Sensors;
class ReverseWhenStuck;

/// The small AI car's driver and driving model: it steers towards its target, drives, brakes and grips by pushing
/// the body itself (the sphere wheels carry no motor), and turns its visual wheels and its engine and skid sounds.
class AiCarContrtoller : public Behaviour {
public:
    // After the sensors' step, before the tracker moves the target in the frame.
    static constexpr int kOrder = 0;

    // The points: the ground ray's origin, where the grip acts, the centre of mass in the air, and where to drive.
    Ref<Transform> groundCheck;
    Ref<Transform> fricAt;
    Ref<Transform> CenterOfMass;
    Ref<Transform> TargetTransform;

    float accelerationForce = 200;
    float turnTorque = 100;
    float brakeForce = 150;
    float frictionForce = 70;
    float dragAmount = 4;
    float TurnAngle = 30;
    float maxRayLength = 0.8f;
    float slerpTime = 0.2f;
    float brakeAngle = 30;

    // Kept with the car for a suspension; the controller does not read them.
    float SuspensionDistance = 0.2f;
    float suspensionForce = 30000;
    float suspensionDamper = 200;

    Curve frictionCurve;
    Curve accelerationCurve;
    bool separateReverseCurve = false;
    Curve ReverseCurve;
    Curve turnCurve;
    Curve driftCurve;
    Curve engineCurve;

    /// Four wheels that spin, and those that steer.
    std::vector<Ref<Transform>> TireMeshes;
    std::vector<Ref<Transform>> TurnTires;
    /// The engine, the skid, and a second engine layer when there is a third.
    std::vector<Ref<SoundSource>> engineSounds;

    bool airDrag = false;
    float SkidEnable = 20;
    float skidWidth = 0.12f;
    Ref<Sensors> sensorScript;
    bool StopVehicle = false;
    /// What the ground ray sees.
    LayerMask groundMask = Physics::kDefaultMask;

    // Working state.
    Ref<RigidBody> rb;
    bool grounded = false;
    /// The body's velocity in its own axes: x right, y up, z forward.
    Vec3 carVelocity;
    float curveVelocity = 0;
    float speedValue = 0;
    float fricValue = 0;
    float turnValue = 0;
    float brakeInput = 0;
    RayHit hit;

    // What the AI asks for each frame; the physics step reads it.
    float TurnAI = 1;
    float SpeedAI = 1;
    float brakeAI = 0;

    Vec3 targetPosition;
    float desiredTurning = 0;
    float VehicleGravity = -30;
    Vec3 centerOfMass_ground;

    void start_Vehicle();
    void stop_Vehicle();
    void SetTargetPosition(Vec3 position) { targetPosition = position; }
    void tireVisuals();

    void onCreate();
    void onStart();
    void onUpdate();
    void onPhysicsStep();

private:
    void ReportMissing() const;
    void audioControl();
    void accelarationLogic();
    void turningLogic();
    void frictionLogic(float dt);
    void brakeLogic();
    bool obstacleAhead() const;
    float sensorSide() const;
};

} // namespace Dravo
