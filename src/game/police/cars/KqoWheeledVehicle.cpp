/*
 * Turns driver input into wheel forces and reads the result back from the physics. Each Tick
 * smooths steering, throttle and brake towards their raw values, derives one torque, steering and
 * brake figure for the vehicle, and scales these by each wheel's own influence. The same wheel
 * loop stores ground hits and poses, from which Tick then works out IsGrounded, WheelHit and
 * WheelsUpDirection. Step and SimulateGroundAlignment depend on those results to level the body in
 * the air or lean it to the ground.
 */
#include "game/police/cars/KqoWheeledVehicle.h"

#include "engine/input/InputAction.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace KqoTPS::VehicleSystem {

float KqoVehicleInputAsset::ThrottleAxis() const {
    return ThrottleAction ? ThrottleAction->value() : 0;
}

float KqoVehicleInputAsset::SteerAxis() const {
    return SteerAction ? SteerAction->value() : 0;
}

float KqoVehicleInputAsset::BrakeAxis() const {
    return BrakeAction ? math::clamp(BrakeAction->value(), 0.f, 1.f) : 0;
}

WheelData* KqoWheeledVehicle::GetWheel(int index) {
    if (index < 0 || index >= WheelsCount()) {
        Log::error("Invalid wheel index: {}", index);
        return nullptr;
    }
    return &WheelsData[size_t(index)];
}

void KqoWheeledVehicle::UpdatePlayerInputs() {
    if (!PlayerInputs) return;
    SetVertical(PlayerInputs->ThrottleAxis());
    SetHorizontal(PlayerInputs->SteerAxis());
    SetBrake(PlayerInputs->BrakeAxis());
}

void KqoWheeledVehicle::Create() {
    KqoVehicle::Create();
    CanTurnToUpInAir = true;
    // Runs after the base Create; it is an empty hook here, so a derived class can use it to fill
    // WheelsData.
    UpdateWheelsData();
}

void KqoWheeledVehicle::Begin() {
    // Goes through the virtual call so that the value in the settings reaches the base class as
    // well.
    UpdateCenterOfMass(Engine.CenterOfMass);
}

void KqoWheeledVehicle::UpdateCenterOfMass(Vec3 centre) {
    KqoVehicle::UpdateCenterOfMass(centre);
    Engine.CenterOfMass = centre;
}

void KqoWheeledVehicle::SimulateGroundAlignment(float speed) {
    if (IsGrounded) AlignVehicleToNormal(WheelsUpDirection, speed);
}

void KqoWheeledVehicle::SimulateAntiRollBar(float force, const engine::WheelCollider* left,
                                            const engine::WheelCollider* right) {
    if (!left || !right || !RigidBody) return;
    const std::optional<engine::WheelHit> a = left->groundHit(), b = right->groundHit();
    if (!a && !b) return;
    // Gives suspension extension as a share of its travel, with 1 for a wheel in the air. A
    // contact 0.5 below the wheel, radius 0.35 and travel 0.2 give 0.75.
    const auto travel = [](const engine::WheelCollider& wheel, const std::optional<engine::WheelHit>& hit) {
        if (!hit) return 1.f;
        const float height = wheel.transform()->inverseTransformPoint(hit->point).y;
        return (-height - wheel.radius()) / math::max(wheel.travel(), 0.001f);
    };
    // Positive when the left side hangs lower: the left is then pulled down and the right pushed
    // up. With a 0.02 s step, force 1 and a difference of 0.25, push is 500. A wheel without
    // contact gets no force.
    const float push = Time::physicsStep() * 100000 * force * (travel(*left, a) - travel(*right, b));
    if (a) RigidBody->addForceAt(left->transform()->up() * -push, left->transform()->position());
    if (b) RigidBody->addForceAt(right->transform()->up() * push, right->transform()->position());
}

void KqoWheeledVehicle::Step() {
    if (!IsGrounded && CanTurnToUpInAir) AlignVehicleToNormal(Vec3::up(), RotateToUpInAirSpeed);
}

void KqoWheeledVehicle::Tick() {
    if (!RigidBody) return;
    KqoVehicle::Tick();
    const float dt = Time::delta();
    const float speed = ForwardSpeed();
    CurrentSteerVsSpeed = math::clamp(SteerVsSpeed.evaluate(math::abs(speed)), 0.f, 1.f);

    FinalHorizontal =
        ProcessInput(Horizontal(), FinalHorizontal, DrivePadSmooth.RiseRateSteer, DrivePadSmooth.FallRateSteer);
    FinalVertical =
        ProcessInput(Vertical(), FinalVertical, DrivePadSmooth.RiseRateThrottle, DrivePadSmooth.FallRateThrotte);
    // Throttle against the motion brakes first; reverse only begins near rest.
    const bool against = (Vertical() > 0.1f && speed < -0.1f) || (Vertical() < -0.1f && speed > 0.1f);
    FinalBrake =
        ProcessInput(against ? 1.f : Brake(), FinalBrake, DrivePadSmooth.RiseRateBrake, DrivePadSmooth.RiseFallBrake);

    float torque = 0, steering = 0, brake = 0;
    if (ControlsEnabled) {
        // The test uses raw throttle, so below 0.1 the brake input has no effect and
        // AutoBrakeForce applies. A caller that wants graded braking must hold the throttle at 0.1
        // or more.
        brake = math::abs(Vertical()) < 0.1f ? Engine.AutoBrakeForce : Engine.BrakeForce * FinalBrake;
        if (IsOn) {
            const float top = math::max(Engine.MaxForwardSpeed, 0.001f);
            // Share of top speed for the torque curve, forward first and reverse if that is zero.
            // At -10 m/s with MaxRearSpeed 20 it is 0.5; at full speed the default curve leaves no
            // torque.
            float share = math::min(math::max(speed, 0.f), top) / top;
            if (share <= 0) {
                const float rear = math::max(Engine.MaxRearSpeed, 0.001f);
                share = math::abs(math::clamp(speed, -rear, 0.f)) / rear;
            }
            torque = Engine.TorqueForce * Engine.AccelerationCurve.evaluate(share) * FinalVertical;
            steering = FinalHorizontal * CurrentSteerVsSpeed;
        }
    }

    for (WheelData& wheel : WheelsData) {
        const Ref<engine::WheelCollider>& collider = wheel.WheelCollider;
        if (!collider) continue;
        wheel.WheelHit = collider->groundHit();
        wheel.IsGrounded = wheel.WheelHit.has_value();
        const Quat steer = Quat::angleAxis(collider->steerAngle(), Vec3::up());
        wheel.WheelForward = (collider->transform()->rotation() * steer) * Vec3::forward();
        collider->setMotorTorque(wheel.ThrottleInfluence * torque);
        collider->setSteerAngle(wheel.MaxSteerAngle * steering);
        collider->setBrakeTorque(wheel.BrakeIncluence * brake);

        const Pose pose = collider->worldPose();
        wheel.WheelPosition = pose.position;
        wheel.WheelRotation = pose.rotation;
        // Turns per minute become degrees: 60 rpm over 0.02 s adds 7.2. Wrapping keeps the angle
        // from growing without end.
        wheel._wheelRotationX = math::repeat(wheel._wheelRotationX + dt * collider->rpm() / 60 * 360, 360.f);
        if (const Ref<Transform>& mesh = wheel.WheelMesh) {
            const Ref<Transform> parent = mesh->parent();
            if (wheel.JustRotateWheelXAxis && parent) {
                mesh->setPose(pose.position,
                              parent->rotation() * Quat::angleAxis(wheel._wheelRotationX, Vec3::right()));
            } else {
                mesh->setPose(pose.position, pose.rotation);
            }
        }
    }

    WheelHit.reset();
    IsGrounded = false;
    // The first grounded wheel in list order supplies the vehicle's hit.
    for (const WheelData& wheel : WheelsData) {
        if (wheel.IsGrounded) {
            IsGrounded = true;
            WheelHit = wheel.WheelHit;
            break;
        }
    }

    Vec3 up = Vec3::up();
    // Takes wheels in pairs, 0 with 1 and 2 with 3, so WheelsData must list both sides of an axle
    // next to each other. The sum starts at world up, which is also the result when no pair has
    // both colliders.
    for (size_t left = 0; left + 1 < WheelsData.size(); left += 2) {
        const WheelData &a = WheelsData[left], &b = WheelsData[left + 1];
        if (!a.WheelCollider || !b.WheelCollider) continue;
        // The direction across the axle's line that comes nearest to world up.
        const Vec3 across = (b.WheelPosition - a.WheelPosition).normalized();
        up += (Vec3::up() - across * dot(Vec3::up(), across)).normalized();
    }
    WheelsUpDirection = up.normalized();
}

} // namespace KqoTPS::VehicleSystem
