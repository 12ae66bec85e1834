#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/drivetrain/Vekt_Output.h"

class Vekt_Axle;

/// Splits its torque between the two wheels of an axle; the slower wheel gets the larger share.
class Vekt_Differential : public Vekt_Component {
public:
    static constexpr int kOrder = -4;

    enum class DifferentialType { Open, Limited, FullLocked, Direct };

    Ref<Vekt_Axle> connectedAxle;
    bool overrideDifferential = false; ///< The slip ratios are frozen.
    DifferentialType differentialType = DifferentialType::Limited;
    float limitedSlipRatio = 80; ///< The percentage of the transfer that the limited type holds back.
    float finalDriveRatio = 3.73f;

    float receivedTorqueAsNM = 0;
    float producedTorqueAsNM = 0;
    float leftWheelRPM = 0, rightWheelRPM = 0;
    float wheelSlipRatio = 0;                              ///< How unequally the wheels turn, 0..1.
    float leftWheelSlipRatio = 0, rightWheelSlipRatio = 0; ///< The share of the torque taken from each side.
    float outputLeft = 0, outputRight = 0;

    /// Running, with an axle.
    bool IsDriving() const { return isActiveAndEnabled() && connectedAxle != nullptr; }
    void ReceiveOutput(const Vekt_Output& received) { receivedTorqueAsNM = received.NM; }
    void OverrideDifferential(float leftTorque, float rightTorque);
    void DisableOverride() { overrideDifferential = false; }

    void Reload() override;
    void onPhysicsStep();

private:
    void MeasureSlip();
    void Deliver(float leftTorque, float rightTorque);
};
