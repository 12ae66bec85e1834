#pragma once

#include "game/police/cars/KqoVehicle.h"

#include "engine/physics/WheelCollider.h"

namespace engine {
class InputAction;
}

namespace KqoTPS::VehicleSystem {

/// The player's controls of a vehicle, as actions.
struct KqoVehicleInputAsset {
    InputAction* ThrottleAction = nullptr;
    InputAction* SteerAction = nullptr;
    InputAction* BrakeAction = nullptr;
    InputAction* NitroAction = nullptr;

    float ThrottleAxis() const;
    float SteerAxis() const;
    /// 0..1.
    float BrakeAxis() const;
};

struct EngineSettings {
    float MaxForwardSpeed = 30; ///< m/s
    float MaxRearSpeed = 20;
    float TorqueForce = 600;
    float BrakeForce = 1200;
    float AutoBrakeForce = 100; ///< Brake torque while no throttle is given.
    /// Torque share by the fraction of top speed.
    Curve AccelerationCurve{{0, 1}, {1, 0}};
    Vec3 CenterOfMass;
};

/// Units a second.
struct PadSmooth {
    float RiseRateThrottle = 2;
    float FallRateThrotte = 2;
    float RiseRateSteer = 4;
    float FallRateSteer = 4;
    float RiseRateBrake = 2;
    float RiseFallBrake = 2;
};

struct WheelData {
    WheelData() = default;
    WheelData(Ref<engine::WheelCollider> collider, Ref<Transform> mesh, bool justRotateWheelXAxis,
              float throttleInfluence, float brakeInfluence, float maxSteerAngle)
        : WheelCollider(collider), WheelMesh(mesh), JustRotateWheelXAxis(justRotateWheelXAxis),
          ThrottleInfluence(throttleInfluence), MaxSteerAngle(maxSteerAngle), BrakeIncluence(brakeInfluence) {}

    float _wheelRotationX = 0; ///< Degrees, 0..360.
    Ref<engine::WheelCollider> WheelCollider;
    Ref<Transform> WheelMesh;
    bool JustRotateWheelXAxis = false;
    float ThrottleInfluence = 1;
    float MaxSteerAngle = 0;
    float BrakeIncluence = 1;

    Vec3 WheelPosition;
    Quat WheelRotation;
    Vec3 WheelForward;
    bool IsGrounded = false;
    std::optional<engine::WheelHit> WheelHit;
};

/// A body on wheel colliders, driven by the three smoothed inputs.
class KqoWheeledVehicle : public KqoVehicle {
public:
    float Brake() const { return _brake; }
    void SetBrake(float value) { _brake = math::clamp(value, -1.f, 1.f); }

    KqoVehicleInputAsset* PlayerInputs = nullptr;
    std::vector<WheelData> WheelsData;
    bool CanTurnToUpInAir = true;
    EngineSettings Engine;
    PadSmooth DrivePadSmooth;
    /// Steering share by absolute forward speed.
    Curve SteerVsSpeed{{10, 1}, {35, 0.3f}};
    float RotateToUpInAirSpeed = 1;
    float CurrentSteerVsSpeed = 1;
    std::optional<engine::WheelHit> WheelHit;
    Vec3 WheelsUpDirection = Vec3::up();
    float FinalBrake = 0;

    int WheelsCount() const { return int(WheelsData.size()); }
    /// Null, with an error, outside the list.
    WheelData* GetWheel(int index);

    void UpdatePlayerInputs() override;
    void UpdateCenterOfMass(Vec3 centre) override;
    /// Leans the vehicle towards the wheels' up while grounded.
    void SimulateGroundAlignment(float speed);
    /// Pushes one axle's two sides against their difference in travel.
    void SimulateAntiRollBar(float force, const engine::WheelCollider* left, const engine::WheelCollider* right);

protected:
    void Create() override;
    void Begin() override;
    void Step() override;
    void Tick() override;
    virtual void UpdateWheelsData() {}

    float _brake = 0;
};

} // namespace KqoTPS::VehicleSystem
