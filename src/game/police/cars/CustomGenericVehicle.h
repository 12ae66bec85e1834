#pragma once

#include "game/police/cars/KqoWheeledVehicle.h"

namespace engine {
class Camera;
}

namespace KqoTPS::VehicleSystem {

/// A hovering vehicle of the package, pushed along the camera's view of the inputs and held above the ground.
class CustomGenericVehicle : public KqoVehicle {
public:
    KqoVehicleInputAsset* PlayerInputs = nullptr;
    LayerMask GroundLayer = ~LayerMask(0);
    float MaxHeight = 2;
    float Acceleration = 500;
    float Damping = 1;
    float RotationSpeed = 10;
    Ref<Camera> MainCamera;

    void UpdatePlayerInputs() override;

protected:
    void Create() override;
    void Tick() override;
};

/// Turns a running wheeled vehicle in the air by the player's inputs.
class KqoVehicleAirRotation : public Behaviour {
public:
    bool UseInputs = true;
    InputAction* VerticalAction = nullptr;
    InputAction* HorizontalAction = nullptr;
    float Force = 200;
    bool X = true, Y = true, Z = false;
    Ref<KqoWheeledVehicle> Vehicle;

    void onEnable();
    void onDisable();
    void onUpdate();
};

/// The package's motorcycle, a wheeled vehicle of its own kind.
class MotorcycleController : public KqoWheeledVehicle {};

/// Turns a bicycle's crank with its rear wheel and keeps the pedals level.
class BikePedal : public Behaviour {
public:
    Ref<MotorcycleController> Bike;
    Ref<engine::WheelCollider> BackWheel;
    float PedalRotateSpeed = 0.2f;
    Ref<Transform> RightPedal, LeftPedal, FootUpOrientator, RightFootTarget, LeftFootTarget;

    void onCreate();
    void onUpdate();
};

/// Where a seated driver's body, hands and feet go; each may be missing.
struct KqoVehicleIkTargets {
    Ref<Transform> CharacterPosition;
    Ref<Transform> LeftHandPositionIK;
    Ref<Transform> RightHandPositionIK;
    Ref<Transform> LeftFootPositionIK;
    Ref<Transform> RightFootPositionIK;
};

/// How much of the driving pose a seat takes.
struct KqoVehicleAnimationWeights {
    float FrontalLeanWeight = 1;
    float SideLeanWeight = 1;
    float LookAtDirectionWeight = 1;
    float HintMovementWeight = 1;
    bool FootPlacement = false;
};

/// Where someone leaving the vehicle stands, and where a driver sits.
class KqoVehicleZividizarED : public Behaviour {
public:
    KqoVehicleIkTargets InverseKinematicTargetPositions;
    KqoVehicleAnimationWeights AnimationWeights;

    /// In the vehicle's axes: x to the side (its sign the preferred side), y up, z forward.
    Vec3 ExitPosition{-1.2f, 0, 0};

    /// The exit in the world, mirrored when its side is blocked; zero when both are.
    Vec3 GetExitPosition(LayerMask layers) const;
};

} // namespace KqoTPS::VehicleSystem
