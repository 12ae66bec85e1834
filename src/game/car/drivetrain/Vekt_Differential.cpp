/*
 * Takes the received torque times the final drive and splits it between the two wheels of one
 * axle. Each physics step compares the wheel speeds, turns their difference into a shift of torque
 * towards the slower wheel, and hands both halves to the axle. An override keeps the last measured
 * shift.
 */
#include "game/car/drivetrain/Vekt_Differential.h"

#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

// A wheel that is absent or disabled counts as standing still, and the direction of spin is
// ignored.
float spinOf(const Ref<Vekt_WheelCollider>& wheel) {
    return wheel && wheel->isActiveAndEnabled() && wheel->WheelCollider() ? math::abs(wheel->WheelCollider()->rpm())
                                                                          : 0;
}

} // namespace

void Vekt_Differential::OverrideDifferential(float leftTorque, float rightTorque) {
    overrideDifferential = true;
    Deliver(leftTorque, rightTorque);
}

void Vekt_Differential::Reload() {
    receivedTorqueAsNM = producedTorqueAsNM = 0;
    leftWheelRPM = rightWheelRPM = 0;
    wheelSlipRatio = leftWheelSlipRatio = rightWheelSlipRatio = 0;
    outputLeft = outputRight = 0;
}

void Vekt_Differential::onPhysicsStep() {
    if (!connectedAxle) return;
    if (!overrideDifferential) MeasureSlip();
    const float torque = receivedTorqueAsNM * finalDriveRatio;
    Deliver(torque * (0.5f - leftWheelSlipRatio), torque * (0.5f - rightWheelSlipRatio));
}

void Vekt_Differential::MeasureSlip() {
    leftWheelRPM = spinOf(connectedAxle->leftWheelCollider);
    rightWheelRPM = spinOf(connectedAxle->rightWheelCollider);
    const float total = leftWheelRPM + rightWheelRPM;
    const float lead = leftWheelRPM - rightWheelRPM;
    wheelSlipRatio = total > 0 ? math::clamp01(math::abs(lead) / total) : 0;

    float transfer = 0;
    if (differentialType == DifferentialType::Open) transfer = wheelSlipRatio;
    // Full lock and direct leave the transfer at 0, an even split. With 300 and 100 rpm the slip
    // is 200 / 400 = 0.5; a limited type at 80 passes on 0.1, so the left wheel gets 0.4 of the
    // torque and the right one 0.6.
    if (differentialType == DifferentialType::Limited) transfer = wheelSlipRatio * (1 - limitedSlipRatio / 100);
    leftWheelSlipRatio = math::approximately(leftWheelRPM, rightWheelRPM) ? 0 : transfer * math::sign(lead);
    rightWheelSlipRatio = -leftWheelSlipRatio;
}

void Vekt_Differential::Deliver(float leftTorque, float rightTorque) {
    outputLeft = leftTorque;
    outputRight = rightTorque;
    producedTorqueAsNM = leftTorque + rightTorque;
    if (!connectedAxle) return;
    connectedAxle->isPower = true;
    connectedAxle->ReceiveOutput(leftTorque, rightTorque);
}
