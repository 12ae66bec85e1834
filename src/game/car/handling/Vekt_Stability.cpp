/*
 * Runs the driving aids in each physics step. A step refreshes the grounded and handbrake factors
 * first, because the TCS and ABS cuts below are scaled by the latter, then puts out the lamps so
 * that each aid lights its own again. ESP, TCS and ABS come before the helper forces and the drift
 * handling, which a car at rest skips.
 */
#include "game/car/handling/Vekt_Stability.h"

#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/settings/Vekt_BehaviorType.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

constexpr float kGroundedRiseRate = 0.5f;
/// What `groundedFactor` is held at while the handbrake is more than half pulled.
constexpr float kHandbrakingGroundedFactor = 0.35f;

} // namespace

void Vekt_Stability::Reload() {
    ABSEngaged = ESPEngaged = ESPIndicatorEngaged = TCSEngaged = false;
    previousGroundedScaling = 1;
    previousGroundedWheelCount = 4;
    driftIntensity = groundedFactor = 0;
    currentStabilityFactor = 1;
    ClearTelemetry();
    m_esp.geometryCached = false;
    smoothedLateralForces.clear();
    smoothedSteerForces.clear();
}

void Vekt_Stability::onStart() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    frontAxle = car->FrontAxle();
    rearAxle = car->RearAxle();
    CacheESPGeometry();
}

void Vekt_Stability::onPhysicsStep() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car || !car->Rigid()) return;
    const Step step{*car, *car->Rigid(), Time::physicsStep()};

    groundedFactor = car->IsGrounded() ? math::clamp01(groundedFactor + kGroundedRiseRate * step.dt) : 0;
    // Placed after the line above, so it also replaces the 0 of an airborne car. Once released on
    // the ground, the factor climbs from 0.35 and needs 1.3 s to reach 1.
    if (car->handbrakeInput_V > 0.5f) groundedFactor = kHandbrakingGroundedFactor;
    currentStabilityFactor = math::clamp01(1 - car->handbrakeInput_V);

    // Also for an aid that is off, whose lamp would otherwise stay lit.
    ESPEngaged = ESPIndicatorEngaged = TCSEngaged = ABSEngaged = false;
    if (ESP) UpdateESP(step);
    if (TCS) UpdateTCS(*car);
    if (ABS) UpdateABS(*car);
    if (car->IsAtRest()) return;
    if (!step.body.isKinematic()) {
        if (steeringHelper) SteerHelper(step);
        if (tractionHelper) TractionHelper(step);
        if (angularDragHelper) AngularDragHelper(step);
    }
    if (driftAngleLimiter) LimitDriftAngle(step);

    const Vekt_BehaviorType* preset = car->GetVehicleBehaviorType();
    if (preset && preset->driftMode)
        Drift(step);
    else
        ResetDriftFriction(*car);
}

void Vekt_Stability::UpdateTCS(Vekt_CarController& car) {
    for (const Ref<Vekt_Axle>& axle : car.PoweredAxles()) {
        axle->ForEachWheel([&](Vekt_WheelCollider& wheel) {
            const float slip = wheel.ForwardSlip();
            // Only slip in the direction of travel counts. With direction 1 and a threshold of
            // 0.35, a slip of 0.4 is cut and one of -0.4 is left alone.
            if (!wheel.isGrounded || math::abs(slip) < engageTCSThreshold || int(math::sign(slip)) != car.direction)
                return;
            wheel.CutTractionTCS(TCSIntensity * currentStabilityFactor);
            TCSEngaged = true;
        });
    }
}

void Vekt_Stability::UpdateABS(Vekt_CarController& car) {
    for (const Ref<Vekt_Axle>& axle : car.BrakedAxles()) {
        axle->ForEachWheel([&](Vekt_WheelCollider& wheel) {
            // The brake input weighs the slip: 0.8 at half brake gives 0.4 and stays below the
            // default 0.5, while full brake gives 0.8 and engages.
            if (!wheel.isGrounded || math::abs(wheel.ForwardSlip()) * axle->brakeInput < engageABSThreshold) return;
            wheel.CutBrakeABS(ABSIntensity * currentStabilityFactor);
            ABSEngaged = true;
        });
    }
}
