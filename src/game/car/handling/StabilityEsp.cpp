// Vekt_Stability: compares the yaw rate with what the steering asks for, and brakes one wheel to close the gap.
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/util/CarMath.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

using carMath::approach;

/// Indexes into the four brakes; each right wheel follows its left one.
constexpr int kFrontLeft = 0, kRearLeft = 2;

constexpr float kLeastSpeed = 4;        ///< m/s
constexpr float kLeastSteer = 0.5f;     ///< Degrees.
constexpr float kLeastYawRate = 0.05f;  ///< rad/s
constexpr float kStraightAhead = 0.02f; ///< rad/s
constexpr float kSideslipFilterRate = 12;
constexpr float kReferenceDecayRate = 5;
constexpr float kNegligible = 0.001f;

// UpdateESP relies on this check: the steps after it use both axles and their wheels without
// testing for null.
bool hasBothWheels(const Ref<Vekt_Axle>& axle) {
    return axle && axle->leftWheelCollider && axle->rightWheelCollider;
}

} // namespace

// Takes the left wheel of each axle as the measure for both. Readings that are too small leave the
// default values in place, because the brake and speed calculations divide by track width and
// wheel radius.
void Vekt_Stability::CacheESPGeometry() {
    constexpr float kLeastLength = 0.1f, kLeastRadius = 0.01f;
    if (!hasBothWheels(frontAxle) || !hasBothWheels(rearAxle)) return;
    const auto measure = [](Vekt_WheelCollider& wheel) {
        AxleGeometry geometry;
        if (wheel.trackWidth >= kLeastLength) geometry.trackWidth = wheel.trackWidth;
        if (wheel.WheelCollider() && wheel.WheelCollider()->radius() >= kLeastRadius)
            geometry.wheelRadius = wheel.WheelCollider()->radius();
        return geometry;
    };
    const float wheelbase = frontAxle->leftWheelCollider->wheelbase;
    m_esp.wheelbase = wheelbase >= kLeastLength ? wheelbase : EspState().wheelbase;
    m_esp.front = measure(*frontAxle->leftWheelCollider);
    m_esp.rear = measure(*rearAxle->leftWheelCollider);
    m_esp.geometryCached = true;
}

void Vekt_Stability::ClearTelemetry() {
    debugYawActualDegS = debugYawRefDegS = debugYawErrorDegS = debugSideslipAngleDeg = debugSideslipRateDegS = 0;
    // An index of -1 means that no wheel is being braked.
    debugActiveWheelIndex = -1;
    debugIsOversteer = false;
}

// Compares the measured yaw rate with the reference, decides whether to engage, then picks
// oversteer or understeer before cutting drive and braking. UpdateEngagement must run before
// CutDrive and BrakeOneWheel, which both read the threshold it sets.
void Vekt_Stability::UpdateESP(const Step& step) {
    if (!hasBothWheels(frontAxle) || !hasBothWheels(rearAxle)) return ClearTelemetry();
    if (!m_esp.geometryCached) CacheESPGeometry();

    Deviation deviation{.yawRate = step.body.angularVelocity().y};
    debugYawActualDegS = deviation.yawRate * math::kRadToDeg;
    const float sideslip = MeasureSideslip(step);

    const float speed = step.car.absoluteSpeed() / carMath::kMpsToKmh;
    // Below 4 m/s the brakes fade and the filtered yaw values decay towards 0, so no old demand is
    // waiting when speed returns. This also keeps the division by speed in YawReference away from
    // 0.
    if (speed < kLeastSpeed) {
        ReleaseESP(step.dt);
        m_esp.engagementTimer = m_esp.uiHoldTimer = debugYawRefDegS = debugYawErrorDegS = 0;
        approach(m_esp.filteredYawRef, 0.0f, kReferenceDecayRate * step.dt);
        approach(m_esp.filteredYawDemand, 0.0f, kReferenceDecayRate * step.dt);
        return;
    }

    deviation.error = YawError(deviation.yawRate, YawReference(speed, step.dt), m_esp.filteredYawDemand);
    debugYawRefDegS = m_esp.filteredYawRef * math::kRadToDeg;
    debugYawErrorDegS = deviation.error * math::kRadToDeg;
    // Either test is enough: the raw angle reacts at once, while the rate comes from the filtered
    // angle.
    deviation.sliding =
        math::abs(sideslip) * math::kRadToDeg > sideslipMaxAngle || math::abs(debugSideslipRateDegS) > sideslipMaxRate;
    if (!UpdateEngagement(deviation, step.dt)) return ReleaseESP(step.dt);
    ESPEngaged = true;

    const float steer = frontAxle->steerAngle;
    // Wheels and body must turn in opposite directions, each by more than a small minimum, so
    // values near zero do not count.
    deviation.counterSteering =
        math::abs(steer) > kLeastSteer && math::abs(deviation.yawRate) > kLeastYawRate && steer * deviation.yawRate < 0;
    debugIsOversteer = deviation.oversteer = CommitMode(deviation, step.dt);
    CutDrive(step.car, deviation);
    BrakeOneWheel(step, deviation);
    UpdateIndicator(step.dt);
    PreserveSpeed(step);
}

/// Returns the unfiltered angle between the body and its course, in radians.
float Vekt_Stability::MeasureSideslip(const Step& step) {
    constexpr float kLeastForwardSpeed = 0.5f;
    const Vec3 local = step.body.rotation().inverse() * step.body.velocity();
    // Taking the size of the forward speed keeps the angle within 90 degrees either way, so
    // reversing does not read as a slide of nearly 180 degrees. At almost no forward speed the
    // angle would be meaningless and is taken as 0.
    const float sideslip = math::abs(local.z) > kLeastForwardSpeed ? std::atan2(local.x, math::abs(local.z)) : 0;
    const float before = m_esp.sideslipAngle;
    approach(m_esp.sideslipAngle, sideslip, kSideslipFilterRate * step.dt);
    // Derived from the filtered angle, so a single rough reading raises the rate less. The step
    // time must not be 0.
    m_esp.sideslipRate = (m_esp.sideslipAngle - before) / step.dt;
    debugSideslipAngleDeg = m_esp.sideslipAngle * math::kRadToDeg;
    debugSideslipRateDegS = m_esp.sideslipRate * math::kRadToDeg;
    return sideslip;
}

/// The yaw rate of a single-track car with this steering, within what the tyres could hold.
float Vekt_Stability::YawReference(float speed, float dt) {
    // At 20 m/s with 5 degrees of steering, a wheelbase of 2.5 and a gradient of 0.002, this asks
    // for 1.745 / 3.3 = 0.53 rad/s. With a grip of 1 the limit is about 9.81 / 20 = 0.49, so the
    // reference follows 0.49 and the demand 0.53.
    const float asked =
        speed * frontAxle->steerAngle * math::kDegToRad / (m_esp.wheelbase + understeerGradient * speed * speed);
    const float limit = estimatedMu * carMath::kGravity / speed;
    FilterYaw(m_esp.filteredYawRef, math::clamp(asked, -limit, limit), dt);
    FilterYaw(m_esp.filteredYawDemand, asked, dt);
    return m_esp.filteredYawRef;
}

/// As the body's yaw lags the steering.
void Vekt_Stability::FilterYaw(float& filtered, float target, float dt) const {
    // A time constant of 0.08 s and a step of 0.02 s give a share of 0.2. The floor avoids
    // dividing 0 by 0.
    approach(filtered, target, dt / math::max(yawRateTimeConstant + dt, 0.0001f));
}

// Short of what the steering asks by no more than the whole capped turn, so that full lock at speed does not lock the
// inside rear.
float Vekt_Stability::YawError(float yawRate, float reference, float demand) {
    const float beyondGrip = yawRate - reference;
    // True when the car turns the way it is asked to, but no faster than the reference.
    const bool shortOfGrip = reference * beyondGrip <= 0 && yawRate * demand > 0;
    if (!shortOfGrip || math::abs(demand) <= math::abs(reference)) return beyondGrip;
    // With a reference of 0.5, a demand of 0.8 and a yaw rate of 0.4, the error is -0.4. A demand
    // of 1.2 would give -0.8, which is held to -0.5.
    return math::clamp(yawRate - demand, -math::abs(reference), math::abs(reference));
}

/// Whether it acts in this step. Sets the threshold that applies.
bool Vekt_Stability::UpdateEngagement(Deviation& deviation, float dt) {
    const float toEngage = 2 * espDeadband;
    // Holding needs a smaller error than engaging, which stops flicker at the edge: deadbands of 3
    // and 2 engage at 6 degrees a second and hold down to 4. The minimum keeps the holding
    // threshold from rising above the engaging one.
    const float toHold = math::min(2 * espDeactivationDeadband, toEngage);
    deviation.threshold = m_esp.persistentlyEngaged ? toHold : toEngage;
    if (deviation.sliding || math::abs(deviation.error) * math::kRadToDeg >= deviation.threshold) {
        // The timer starts only on the step that engages, and runs down only in steps below the
        // threshold.
        if (!std::exchange(m_esp.persistentlyEngaged, true)) m_esp.engagementTimer = espMinInterventionTime;
        return true;
    }
    if (!m_esp.persistentlyEngaged || m_esp.engagementTimer <= 0) return false;
    m_esp.engagementTimer -= dt;
    return true;
}

void Vekt_Stability::ReleaseESP(float dt) {
    FadeESPBrakes(dt);
    m_esp.persistentlyEngaged = false;
    // With the mode timer at 0, the next intervention can take its first verdict without waiting.
    m_esp.prevYawError = m_esp.mode.timer = 0;
    debugActiveWheelIndex = -1;
    debugIsOversteer = false;
}

void Vekt_Stability::FadeESPBrakes(float dt, int first, int count) {
    // Brakes fade at twice the rate at which BrakeOneWheel builds them up.
    for (float& brake : std::span(m_esp.brakes).subspan(first, count))
        approach(brake, 0.0f, 2 * dt * espBrakeSmoothing);
}

/// Whether to treat it as oversteer. Unless the car slides, the last verdict stands for a while.
bool Vekt_Stability::CommitMode(const Deviation& deviation, float dt) {
    const float reference = m_esp.filteredYawRef;
    // A reference close to 0 makes every deviation oversteer, as there is no turn to fall short
    // of. Otherwise an error with the sign of the reference means turning too much: a reference of
    // 0.5 with an error of 0.1 is oversteer, with -0.1 understeer.
    const bool oversteer = math::abs(reference) < kStraightAhead || deviation.sliding || deviation.counterSteering ||
                           reference * deviation.error > 0;
    return CommitMode(m_esp.mode, oversteer, deviation.sliding, dt, espModeCommitTime);
}

// A wait that ran down only while the verdict stood unchanged would hold a stale one for good: one step of oversteer
// at the turn-in would brake the outer front through the whole of the push wide that follows.
bool Vekt_Stability::CommitMode(ModeCommit& mode, bool oversteer, bool sliding, float dt, float commitTime) {
    // After a switch, the opposite verdict is refused until commitTime has passed, unless the car
    // slides.
    if (oversteer != mode.oversteer && (sliding || mode.timer <= 0)) {
        mode.oversteer = oversteer;
        mode.timer = commitTime;
    } else {
        mode.timer = math::max(mode.timer - dt, 0);
    }
    return mode.oversteer;
}

void Vekt_Stability::CutDrive(Vekt_CarController& car, const Deviation& deviation) const {
    constexpr float kFullCut = 4, kOversteerShare = 0.5f, kFrontDriveShare = 0.4f;
    if (espMode == ESPMode::Sport) return;
    const float excess = math::abs(deviation.error) * math::kRadToDeg - deviation.threshold;
    // With a threshold of 6 and an error of 9 degrees a second, the excess of 3 gives half of the
    // full cut, 2, before the intensity factors. Oversteer halves that to 1, and with front drive
    // alone it becomes 0.4. An error held below the threshold cuts nothing.
    float cut =
        kFullCut * math::clamp01(excess / math::max(deviation.threshold, 1)) * ESPIntensity * currentStabilityFactor;
    // Drive at the front pulls a sliding car straight.
    if (deviation.oversteer) cut *= kOversteerShare * (frontAxle->isPower && !rearAxle->isPower ? kFrontDriveShare : 1);
    if (cut <= kNegligible) return;
    for (const Ref<Vekt_Axle>& axle : car.PoweredAxles())
        axle->ForEachWheel([&](Vekt_WheelCollider& wheel) { wheel.CutTractionESP(cut); });
}

/// Oversteer brakes the outer front wheel, and understeer the inner rear one.
void Vekt_Stability::BrakeOneWheel(const Step& step, const Deviation& deviation) {
    // Within the threshold only the change of the error since the last step asks for a moment.
    const float excess = math::max(math::abs(deviation.error) - deviation.threshold * math::kDegToRad, 0);
    const float growth = math::abs(deviation.error - std::exchange(m_esp.prevYawError, deviation.error)) / step.dt;
    const float moment =
        ESPIntensity * currentStabilityFactor * step.body.mass() * (espPGain * excess + espDGain * growth);

    debugActiveWheelIndex = -1;
    const Vekt_Axle& axle = deviation.oversteer ? *frontAxle : *rearAxle;
    if (!axle.isBrake) return FadeESPBrakes(step.dt);

    // While sliding or counter-steering the wheels may point away from the turn, so the body's own
    // yaw picks the side. Otherwise the steering does, if it is large enough.
    float turn = deviation.yawRate;
    if (!deviation.sliding && !deviation.counterSteering) {
        if (math::abs(frontAxle->steerAngle) > kLeastSteer)
            turn = frontAxle->steerAngle;
        else if (math::abs(step.car.steerAngle) > kLeastSteer)
            turn = step.car.steerAngle;
    }
    const int left = deviation.oversteer ? kFrontLeft : kRearLeft;
    // A positive turn is to the right: oversteer then takes the front left wheel and understeer
    // the rear right one.
    const int chosen = (turn > 0) == deviation.oversteer ? left : left + 1;
    const AxleGeometry& geometry = deviation.oversteer ? m_esp.front : m_esp.rear;
    // A brake force acts on half the track width, so a moment of 3000 at a radius of 0.3 and a
    // track of 1.5 needs 1200 N m, before the axle's own limit.
    const float torque = math::min(2 * moment * geometry.wheelRadius / geometry.trackWidth, axle.maxBrakeTorque);

    // Relies on ForEachWheel visiting the left wheel before the right one, to match the order of
    // the stored brakes.
    int index = left;
    axle.ForEachWheel([&](Vekt_WheelCollider& wheel) {
        const bool brakes = index == chosen && wheel.isGrounded;
        if (brakes) debugActiveWheelIndex = index;
        float& brake = m_esp.brakes[index++];
        approach(brake, brakes ? torque : 0, step.dt * espBrakeSmoothing);
        wheel.AddBrakeTorque(brake);
        // Removes the motor torque so that the engine does not work against the brake.
        if (axle.isPower && brake > 1) wheel.motorTorque = 0;
    });
    FadeESPBrakes(step.dt, deviation.oversteer ? kRearLeft : kFrontLeft, 2);
}

void Vekt_Stability::UpdateIndicator(float dt) {
    const bool noticeable = std::ranges::max(m_esp.brakes) >= espMinNoticeableBrakeTorque;
    // The hold time restarts with each noticeable step, so brief pauses in braking do not make the
    // indicator flicker.
    m_esp.uiHoldTimer = noticeable ? espUIMinHoldTime : math::max(m_esp.uiHoldTimer - dt, 0);
    ESPIndicatorEngaged = noticeable || m_esp.uiHoldTimer > 0;
}

void Vekt_Stability::PreserveSpeed(const Step& step) const {
    const std::array<float, 4>& brakes = m_esp.brakes;
    // Torque over radius is the braking force at the ground: 300 N m at 0.3 m is 1000 N, of which
    // a factor of 0.3 gives 300 N back along the car's direction.
    const float braking = (brakes[kFrontLeft] + brakes[kFrontLeft + 1]) / m_esp.front.wheelRadius +
                          (brakes[kRearLeft] + brakes[kRearLeft + 1]) / m_esp.rear.wheelRadius;
    if (preserveSpeedFactor > kNegligible && braking > 0)
        step.body.addLocalForce(Vec3::forward() * (braking * float(step.car.direction) * preserveSpeedFactor));
}
