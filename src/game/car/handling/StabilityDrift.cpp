// Vekt_Stability: the drift mode, which loosens the tyres and keeps a slide going.
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/handling/Vekt_AeroDynamics.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/util/CarMath.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

using carMath::approach;

constexpr float kLeastGroundedFactor = 0.1f;
constexpr float kLeastWheelLoad = 10; ///< N
constexpr float kLeastSlide = 0.1f;
constexpr float kCounterSteerSideFactor = 0.4f;
constexpr float kYawCapRate = 5;

} // namespace

// Updates driftIntensity first, because the yaw, push and friction steps all read it. Too little
// ground contact leaves the drift state as it stands, while a rear axle without load resets
// intensity and tyre stiffness at once.
void Vekt_Stability::Drift(const Step& step) {
    if (groundedFactor < kLeastGroundedFactor) return;
    const RearSlip slip = MeasureRearSlip();
    if (slip.loadedWheels == 0) return ResetDriftFriction(step.car);

    const Vekt_CarController& car = step.car;
    // The root makes small slips count: a sideways slip of 0.25 already asks for 0.75, and about
    // 0.44 asks for full intensity.
    approach(driftIntensity, math::clamp01(1.5f * std::sqrt(math::abs(slip.sideways))), step.dt * driftForceSmoothing);
    // Rises from 0 at driftMinSpeed to 1 at driftFullForceSpeed. The floor of 1 keeps the division
    // valid when the two speeds are equal or swapped.
    const float speedFactor =
        math::clamp01((car.absoluteSpeed() - driftMinSpeed) / math::max(driftFullForceSpeed - driftMinSpeed, 1));
    const float scale = speedFactor * float(car.direction) * groundedFactor;

    const float steer = math::clamp(car.steerInput_P, -1, 1);
    const float slideSign = math::sign(slip.sideways);
    // Steering against the sign of the slip counts only beyond a slip of 0.1, so that noise around
    // zero does not toggle the recovery boost.
    const bool counterSteering = steer != 0 && math::sign(steer) != slideSign && math::abs(slip.sideways) > kLeastSlide;
    const float steerYaw = steer * (counterSteering ? driftCounterSteerRecoveryBoost : 1);
    const float throttleYaw = slideSign * driftThrottleYawFactor * driftIntensity * math::abs(car.throttleInput_P);
    DriftYaw(step, (steerYaw + throttleYaw) * scale);
    DriftPush(step, slip, scale * float(slip.loadedWheels) / 2, counterSteering ? kCounterSteerSideFactor : 1);
    DriftFriction(step);
}

Vekt_Stability::RearSlip Vekt_Stability::MeasureRearSlip() const {
    RearSlip slip;
    if (!rearAxle) return slip;
    rearAxle->ForEachWheel([&](Vekt_WheelCollider& wheel) {
        if (!wheel.IsAttached() || !wheel.isGrounded || wheel.wheelHit.force <= kLeastWheelLoad) return;
        // Each loaded wheel adds half its slip, so two wheels give their mean.
        ++slip.loadedWheels;
        slip.forward += wheel.ForwardSlip() / 2;
        slip.sideways += wheel.SidewaysSlip() / 2;
    });
    return slip;
}

void Vekt_Stability::DriftYaw(const Step& step, float command) {
    approach(smoothedDriftTorque, Vec3::up() * (command * driftYawTorqueMultiplier), step.dt * driftForceSmoothing);
    step.body.addLocalTorque(smoothedDriftTorque, Push::Acceleration);

    const float cap = driftMaxAngularVelocity * math::kDegToRad;
    Vec3 spin = step.body.angularVelocity();
    // A cap of 0 or less turns the limit off. Above the cap the yaw rate is eased down with its
    // sign kept, not cut, and pitch and roll rates stay as they are.
    if (cap <= 0 || math::abs(spin.y) <= cap) return;
    approach(spin.y, cap * math::sign(spin.y), kYawCapRate * step.dt);
    step.body.setAngularVelocity(spin);
}

void Vekt_Stability::DriftPush(const Step& step, const RearSlip& slip, float scale, float sideFactor) {
    const Ref<Vekt_AeroDynamics> aero = step.car.AeroDynamics();
    const Vec3 point = (aero ? aero->COM() : transform())->position();
    const Quat heading = step.body.rotation();
    // Wheelspin is full from a forward slip of 0.25. The sideways push needs it, but the momentum
    // part of the forward push depends only on intensity and throttle.
    const float wheelspin = math::clamp01(4 * math::abs(slip.forward));
    const float share = step.dt * driftForceSmoothing;

    const float forward = wheelspin * math::abs(slip.sideways) * driftForwardForceMultiplier +
                          driftMomentumMaintenanceForce * driftIntensity * math::abs(step.car.throttleInput_P);
    const float sideways = driftSidewaysForceMultiplier * slip.sideways * wheelspin * sideFactor;
    // The smoothed forces are kept in world space, so after a change of heading they take time to
    // swing round with the car.
    approach(smoothedDriftForwardForce, heading.forward() * (forward * scale), share);
    approach(smoothedDriftSidewaysForce, heading.right() * (sideways * scale), share);
    step.body.addForceAt(smoothedDriftForwardForce + smoothedDriftSidewaysForce, point);
}

void Vekt_Stability::DriftFriction(const Step& step) const {
    // Tyres soften at the response speed while the drift lasts and regain grip at the recovery
    // speed once intensity is 0.1 or less.
    const float share =
        step.dt * (driftIntensity > kLeastSlide ? driftFrictionResponseSpeed : driftFrictionRecoverySpeed);
    for (const Ref<Vekt_Axle>& axle : step.car.AllAxles()) {
        if (!axle) continue;
        const Ref<Vekt_WheelCollider> first =
            axle->leftWheelCollider ? axle->leftWheelCollider : axle->rightWheelCollider;
        // An axle is judged by the position of one wheel, the left if present; behind the local
        // origin means rear.
        const bool isRear = first && first->transform()->localPosition().z < 0;
        const float forward = isRear ? math::lerp(1, driftRearForwardStiffnessMin, driftIntensity) : 1;
        // Front tyres go only half as far: with a minimum of 0.8, full intensity gives a target of
        // 0.9.
        const float sideways = isRear ? math::lerp(1, driftRearSidewaysStiffnessMin, driftIntensity)
                                      : math::lerp(1, driftFrontSidewaysStiffnessMin, driftIntensity / 2);
        axle->ForEachWheel([&](Vekt_WheelCollider& wheel) {
            approach(wheel.driftForwardStiffnessMultiplier, forward, share);
            approach(wheel.driftSidewaysStiffnessMultiplier, sideways, share);
        });
    }
}

// Writes the multipliers directly without smoothing. The zeroed intensity makes the next drift
// build up from nothing.
void Vekt_Stability::ResetDriftFriction(Vekt_CarController& car) {
    driftIntensity = 0;
    for (const Ref<Vekt_WheelCollider>& wheel : car.AllWheelColliders())
        if (wheel) wheel->driftForwardStiffnessMultiplier = wheel->driftSidewaysStiffnessMultiplier = 1;
}
