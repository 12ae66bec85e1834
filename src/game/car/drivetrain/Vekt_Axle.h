#pragma once

#include "game/car/Vekt_Component.h"

class Vekt_WheelCollider;

/// A pair of wheels: steers, drives and brakes them as its roles say, and ties them with an anti-roll bar.
class Vekt_Axle : public Vekt_Component {
public:
    static constexpr int kOrder = -2;
    /// A handbrake pulled less than this does nothing.
    static constexpr float kLeastHandbrake = 0.2f;

    Ref<Transform> leftWheelModel, rightWheelModel;
    Ref<Vekt_WheelCollider> leftWheelCollider, rightWheelCollider;

    bool isPower = false, isSteer = false, isBrake = false, isHandbrake = false;
    float powerMultiplier = 1, steerMultiplier = 1, brakeMultiplier = 1, handbrakeMultiplier = 1;
    float antirollForce = 500;   ///< N, with one wheel a whole travel lower than the other.
    float steerSpeed = 1;        ///< 1 is 150° a second.
    float maxSteerAngle = 40;    ///< Degrees.
    float maxBrakeTorque = 5000; ///< N·m for both wheels together.

    float throttleInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0;
    float steerAngle = 0;
    bool isGrounded = false;
    float tractionHelpedSidewaysStiffness = 1;
    float producedMotorTorqueNM_Left = 0, producedMotorTorqueNM_Right = 0;
    float producedBrakeTorqueNM = 0, producedHandbrakeTorqueNM = 0;

    /// Calls the action with each wheel that exists, the left one first.
    template <class Action> void ForEachWheel(Action&& action) const {
        if (Vekt_WheelCollider* left = leftWheelCollider.get()) action(*left);
        if (Vekt_WheelCollider* right = rightWheelCollider.get()) action(*right);
    }

    void ReceiveOutput(float leftTorque, float rightTorque);
    /// While assembling a car: replaces the wheels below it by a new pair.
    void Reset();

    void Reload() override;
    void onUpdate();
    void onPhysicsStep();

private:
    Ref<Vekt_WheelCollider> CreateWheel(const char* name);
    void ApplyAntiRoll(Vekt_CarController& car) const;
    void Output(bool parked);
};
