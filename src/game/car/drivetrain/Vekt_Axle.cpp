/*
 * Drives the two wheels of one axle. onUpdate copies the car's inputs, and onPhysicsStep turns
 * them into steering, anti-roll forces and brake torque. Motor torque arrives through
 * ReceiveOutput, waits in the two produced fields and is scaled and passed to the wheels in
 * Output. Reload clears this running state, while Reset replaces the wheel objects themselves.
 */
#include "game/car/drivetrain/Vekt_Axle.h"

#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

constexpr float kSteerDegreesPerSecond = 150;

bool touchesGround(Vekt_WheelCollider& wheel) {
    return wheel.IsAttached() && wheel.WheelCollider()->isGrounded();
}

// Travel must be above zero because extensionOf divides by it. A contact point at the world origin
// counts as no contact.
bool canPullOnBar(const Ref<Vekt_WheelCollider>& wheel) {
    return wheel && wheel->IsAttached() && wheel->wheelHit.collider != nullptr &&
           !approximately(wheel->wheelHit.point, Vec3::zero()) && wheel->WheelCollider()->travel() > 0;
}

/// 0 when fully compressed and 1 when hanging.
float extensionOf(Vekt_WheelCollider& wheel) {
    if (!wheel.isGrounded) return 1;
    const WheelCollider& collider = *wheel.WheelCollider();
    // The contact's depth below the wheel's origin, less the radius, is the extension in use. A
    // depth of 0.45, a radius of 0.35 and a travel of 0.2 give 0.1 / 0.2 = 0.5.
    return (-wheel.transform()->inverseTransformPoint(wheel.wheelHit.point).y - collider.radius()) / collider.travel();
}

void lift(RigidBody& body, const Vekt_WheelCollider& wheel, float force) {
    if (wheel.isGrounded) body.addForceAt(wheel.transform()->up() * force, wheel.transform()->position());
}

} // namespace

void Vekt_Axle::ReceiveOutput(float leftTorque, float rightTorque) {
    producedMotorTorqueNM_Left = leftTorque;
    producedMotorTorqueNM_Right = rightTorque;
}

void Vekt_Axle::Reload() {
    throttleInput = brakeInput = steerInput = handbrakeInput = steerAngle = 0;
    tractionHelpedSidewaysStiffness = 1;
    producedMotorTorqueNM_Left = producedMotorTorqueNM_Right = producedBrakeTorqueNM = producedHandbrakeTorqueNM = 0;
}

void Vekt_Axle::onUpdate() {
    if (const Ref<Vekt_CarController> car = CarController()) {
        throttleInput = car->throttleInput_P;
        steerInput = car->steerInput_P;
        brakeInput = car->brakeInput_P;
        handbrakeInput = car->handbrakeInput_P;
    }
    // With either wheel missing, isGrounded keeps its last value.
    if (leftWheelCollider && rightWheelCollider)
        isGrounded = touchesGround(*leftWheelCollider) || touchesGround(*rightWheelCollider);
}

void Vekt_Axle::onPhysicsStep() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    ForEachWheel([this](Vekt_WheelCollider& wheel) { wheel.connectedAxle = this; });
    // At a steerSpeed of 1 and a step of 0.02 s the angle moves by at most 3 degrees, so going
    // from 0 to 30 takes ten steps.
    steerAngle = math::moveTowards(steerAngle, steerInput * maxSteerAngle,
                                   Time::physicsStep() * steerSpeed * kSteerDegreesPerSecond);
    ApplyAntiRoll(*car);
    Output(car->Gearbox() && car->Gearbox()->IsParked());
}

void Vekt_Axle::ApplyAntiRoll(Vekt_CarController& car) const {
    const Ref<RigidBody> body = car.Rigid();
    if (car.IsAtRest() || !canPullOnBar(leftWheelCollider) || !canPullOnBar(rightWheelCollider)) return;
    // The body is pushed down at the more extended side and up at the other, against the roll.
    // Extensions of 0.8 left and 0.3 right with an antirollForce of 10000 give 5000: -5000 at the
    // left, +5000 at the right. lift skips a wheel that is off the ground.
    const float force = (extensionOf(*leftWheelCollider) - extensionOf(*rightWheelCollider)) * antirollForce;
    if (!std::isfinite(force)) return;
    lift(*body, *leftWheelCollider, -force);
    lift(*body, *rightWheelCollider, force);
}

void Vekt_Axle::Output(bool parked) {
    const bool handbraking = isHandbrake && handbrakeInput >= kLeastHandbrake;
    // Scaled in place, so ReceiveOutput has to set fresh values before each step. With a
    // multiplier of 0.5, an unrenewed 200 would become 100, then 50.
    producedMotorTorqueNM_Left *= powerMultiplier;
    producedMotorTorqueNM_Right *= powerMultiplier;
    // Parked, a braking axle gets the full torque whatever the pedal says. Otherwise 3000 at half
    // pedal and a multiplier of 1 gives 1500, or 750 a wheel.
    producedBrakeTorqueNM = maxBrakeTorque * (parked && isBrake ? 1 : brakeInput * brakeMultiplier);
    producedHandbrakeTorqueNM = maxBrakeTorque * (parked && handbraking ? 1 : handbrakeInput * handbrakeMultiplier);

    if (isPower && leftWheelCollider) leftWheelCollider->AddMotorTorque(producedMotorTorqueNM_Left);
    if (isPower && rightWheelCollider) rightWheelCollider->AddMotorTorque(producedMotorTorqueNM_Right);
    ForEachWheel([&](Vekt_WheelCollider& wheel) {
        if (isSteer) wheel.ApplySteering(steerMultiplier * steerAngle);
        if (isBrake) wheel.AddBrakeTorque(producedBrakeTorqueNM / 2);
        if (handbraking) wheel.AddHandbrakeTorque(producedHandbrakeTorqueNM / 2);
    });
}

// Removes each Vekt_WheelCollider object below the axle, inactive ones included, before making the
// new pair.
void Vekt_Axle::Reset() {
    for (const Ref<Vekt_WheelCollider>& wheel : getAllInChildren<Vekt_WheelCollider>(Inactive::Include))
        destroyNow(wheel->object());
    leftWheelCollider = CreateWheel("WheelCollider_L");
    rightWheelCollider = CreateWheel("WheelCollider_R");
}

Ref<Vekt_WheelCollider> Vekt_Axle::CreateWheel(const char* name) {
    const Ref<SceneObject> hub = SceneObject::create(name, this);
    hub->add<WheelCollider>();
    const Ref<Vekt_WheelCollider> wheel = hub->add<Vekt_WheelCollider>();
    // Set first, so that the link is in place when the wheel's Reset runs.
    wheel->connectedAxle = this;
    wheel->Reset();
    return wheel;
}
