// Vekt_Stability: the helpers that make a car easier to steer than its tyres alone would.
#include "engine/physics/Physics.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/util/CarMath.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

using carMath::approach;

constexpr float kLoadFollowRate = 5.5f, kAirborneLoadLoss = 12, kLeastLoadFactor = 0.1f;
constexpr float kDefaultFullLock = 40;

/// What the wheels on the ground carry.
struct Footing {
    int wheels = 0;
    int grounded = 0;
    float load = 0; ///< N
};

Footing footingOf(Vekt_CarController& car) {
    Footing footing;
    for (const Ref<Vekt_Axle>& axle : car.AllAxles()) {
        if (!axle) continue;
        // Counts two wheels per axle even if one is absent.
        footing.wheels += 2;
        axle->ForEachWheel([&](const Vekt_WheelCollider& wheel) {
            if (!wheel.isGrounded) return;
            ++footing.grounded;
            footing.load += wheel.wheelHit.force;
        });
    }
    return footing;
}

float weightOf(const RigidBody& body) {
    // The floor keeps divisions by the weight valid when gravity or mass is 0.
    return math::max(Physics::gravity().length() * body.mass(), math::kTiniest);
}

} // namespace

// Smooths how much of the car's weight the wheels carry, lets each wheel add its forces, then
// damps the yaw rate. Returning on a tiny load also protects the divisions by total load and wheel
// count further on, since any load means at least one grounded wheel.
void Vekt_Stability::SteerHelper(const Step& step) {
    const Footing footing = footingOf(step.car);
    approach(wheelForceFactor, math::clamp01(footing.load / weightOf(step.body)), kLoadFollowRate * step.dt);
    // In the air the factor drops by a further 12 a second, so the help is gone within about a
    // tenth of a second.
    if (!step.car.IsGrounded()) wheelForceFactor = math::max(wheelForceFactor - kAirborneLoadLoss * step.dt, 0);
    if (wheelForceFactor < kLeastLoadFactor || footing.load < 0.1f) return;

    const float scaling = GroundedScaling(step, footing.grounded, footing.wheels);
    for (const Ref<Vekt_Axle>& axle : step.car.AllAxles())
        if (axle) axle->ForEachWheel([&](Vekt_WheelCollider& wheel) { HelpWheel(step, wheel, footing.load, scaling); });

    const float effect = wheelForceFactor * scaling * currentStabilityFactor;
    Vec3 spin = step.body.angularVelocity();
    // The effect counts twice: it lowers the target and raises the share of the way taken towards
    // it.
    approach(spin.y, spin.y * (1 - 0.1f * steerHelperStrength * effect), 0.5f * effect);
    step.body.setAngularVelocity(spin);
}

/// How much the steer helper may do, by speed and by how many wheels are down. It changes only gradually.
float Vekt_Stability::GroundedScaling(const Step& step, int groundedWheels, int wheels) {
    constexpr float kLiftedWheelLoss = 0.6f, kSteadyRate = 12, kUnsettledRate = 4, kMaxChange = 0.15f;
    const float speed = step.car.absoluteSpeed();
    float speedScale =
        math::lerp(minSpeedHelperStrength, maxSpeedHelperStrength, math::inverseLerp(0, fullHelperSpeed, speed));
    // Above the threshold speed a lifted wheel costs up to 60 percent of the help, reached after
    // highSpeedSafetyRange.
    if (speed > highSpeedThreshold && groundedWheels < wheels)
        speedScale *= 1 - kLiftedWheelLoss * math::clamp01((speed - highSpeedThreshold) / highSpeedSafetyRange);

    // The power makes lost contact weigh more: three wheels of four give about 0.65, two give
    // about 0.35.
    const float target = std::pow(float(groundedWheels) / float(wheels), 1.5f) * speedScale;
    // A step in which the number of grounded wheels changes follows the target at a third of the
    // usual rate.
    const float rate =
        std::exchange(previousGroundedWheelCount, groundedWheels) == groundedWheels ? kSteadyRate : kUnsettledRate;
    const float next = math::lerp(previousGroundedScaling, target, step.dt * rate);
    // Limits the change to 0.15 a step, even when a long step makes the blend jump.
    return previousGroundedScaling = math::moveTowards(previousGroundedScaling, next, kMaxChange);
}

/// Damps the body's sideways drift at one wheel, and pushes it the way the driver steers.
void Vekt_Stability::HelpWheel(const Step& step, Vekt_WheelCollider& wheel, float totalLoad, float scaling) {
    const float speed = step.car.absoluteSpeed();
    const float load = wheel.wheelHit.force;
    // The least load rises from 5 N at rest to 15 N at 100 km/h.
    const float leastLoad = 5 + 10 * math::clamp01(speed / 100);
    if (!wheel.IsAttached() || !wheel.isGrounded || load < leastLoad) return;

    const float loadFactor = math::clamp01(load / (weightOf(step.body) / 4));
    // Load enters twice, as part of a quarter of the weight and as part of the total. For a weight
    // of 15000 N fully on the ground, a wheel with 1875 N gets 0.5 * 0.125 = 0.0625, while one
    // with 3750 N gets 0.25.
    const float strength = currentStabilityFactor * loadFactor * (load / totalLoad) * steerHelperStrength * scaling;
    const float share = step.dt * steerHelperForceSmoothing;
    const Vec3 right = step.body.rotation().right();

    const float damping = 2.5f - 0.7f * math::inverseLerp(0, fullHelperSpeed, speed);
    // The smoothed force is stored for each wheel id, so every wheel carries on from its own last
    // value.
    Vec3& lateral = smoothedLateralForces[wheel.id()];
    approach(lateral, right * (-dot(step.body.velocity(), right) * strength * damping), share);
    step.body.addForceAt(lateral, wheel.wheelHit.point);

    Vec3& assist = smoothedSteerForces[wheel.id()];
    // With little steering the stored assist fades at double rate and is not applied, so a later
    // turn starts from a small force.
    if (math::abs(step.car.steerAngle) <= minSteerAngleForAssist) return approach(assist, Vec3::zero(), 2 * share);
    const float steer = math::clamp(step.car.steerAngle / FullLock(step.car), -1, 1);
    const float blend = math::inverseLerp(steerAssistMinSpeed, steerAssistMaxSpeed, speed);
    approach(assist, right * (steer * blend * strength * 1.5f * step.body.mass()), share);
    step.body.addForceAt(assist, wheel.wheelHit.point);
}

/// The angle that a full input would give now; never 0.
float Vekt_Stability::FullLock(const Vekt_CarController& car) const {
    constexpr float kLeastInput = 0.01f, kLeastLock = 0.001f;
    const float built = frontAxle ? frontAxle->maxSteerAngle : kDefaultFullLock;
    // An angle of 12 degrees at an input of 0.5 means a lock of 24. Near zero input the quotient
    // would be unreliable, so the axle's largest angle stands in.
    return math::max(math::abs(car.steerInput_P) > kLeastInput ? math::abs(car.steerAngle / car.steerInput_P) : built,
                     kLeastLock);
}

/// Softens the front tyres while the car slides the way it is steered.
void Vekt_Stability::TractionHelper(const Step& step) {
    constexpr float kRelaxRate = 8, kSoftenRate = 10, kHardenRate = 6, kLeastSpeed = 0.01f;
    if (!step.car.IsGrounded() || !frontAxle) return;
    const Quat heading = step.body.rotation();
    const Vec3 course = projectOnPlane(step.body.velocity(), heading.up());
    // Positive when the car moves to the right of where it points, matching the sign of the
    // steering.
    const float slideSide = dot(cross(heading.forward(), course), heading.up());

    if (course.length() < kLeastSpeed || slideSide * frontAxle->steerAngle <= 0) {
        approach(smoothedTractionStiffness, 1.0f, kRelaxRate * step.dt);
    } else {
        const float steer = math::min(math::abs(frontAxle->steerAngle) / FullLock(step.car), 1);
        const float pace = math::inverseLerp(0, fullHelperSpeed, step.car.absoluteSpeed());
        // At full steer, no pace, 1 rad/s, a strength of 0.5 and full stability, the amount is
        // 0.35 and the target 1 - 0.7 * 0.35 = 0.755. The clamp keeps the target at 0.15 or above.
        const float amount = math::clamp01((0.4f + 0.6f * steer) * math::abs(step.body.angularVelocity().y) *
                                           tractionHelperStrength * (0.7f + 0.5f * pace) * currentStabilityFactor);
        const float target = 1 - (0.7f + 0.15f * pace) * amount;
        approach(smoothedTractionStiffness, target,
                 step.dt * (target < smoothedTractionStiffness ? kSoftenRate : kHardenRate));
    }
    frontAxle->tractionHelpedSidewaysStiffness = smoothedTractionStiffness;
}

/// Damps the body's turning with speed, most of all in the air, and less while the car counter-steers by itself.
void Vekt_Stability::AngularDragHelper(const Step& step) const {
    constexpr float kMaxDamping = 10, kAirborneGain = 4, kFollowRate = 2;
    Vekt_CarController& car = step.car;
    // At 100 km/h a strength of 5 gives 0.5 and so a damping of 5; in the air the gain of 4
    // reaches the maximum of 10.
    float target = kMaxDamping * math::clamp01(car.absoluteSpeed() * angularDragHelperStrength / 1000 *
                                               (car.IsGrounded() ? 1 : kAirborneGain));
    // An excess of only 0.01 of steerInput_V over steerInput_P already counts in full, and takes
    // 60 percent off the damping.
    const float counterSteer = math::clamp01((math::abs(car.steerInput_V) - math::abs(car.steerInput_P)) * 100);
    target *= (1 - 0.6f * math::inverseLerp(0.1f, 1, counterSteer)) * currentStabilityFactor;
    step.body.setAngularDamping(math::lerp(step.body.angularDamping(), target, kFollowRate * step.dt));
}

void Vekt_Stability::LimitDriftAngle(const Step& step) const {
    if (!step.car.IsGrounded() || angle(step.body.rotation().forward(), step.body.velocity()) <= maxDriftAngle) return;
    const float share = step.dt * driftAngleCorrectionFactor * groundedFactor * currentStabilityFactor;
    // Eases the rotation on all axes towards 0, not only the yaw that opens the angle.
    step.body.setAngularVelocity(lerp(step.body.angularVelocity(), Vec3::zero(), share));
}
