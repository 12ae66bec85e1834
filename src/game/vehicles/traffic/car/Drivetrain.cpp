// From the wanted speed and heading to the pedals, and from the pedals to the wheels.

#include "engine/physics/WheelCollider.h"
#include "game/vehicles/traffic/Qzt_CarController.h"

namespace {

constexpr float kThrottleRate = 5; ///< Full travels a second.
constexpr float kBrakeAndSteerRate = 10;
constexpr float kSteeringPerPedal = 5; ///< Full lock costs a fifth of the throttle, and adds as much brake.
constexpr float kCrawlKmh = 15;
constexpr float kCrawlThrottle = 0.1f;
constexpr float kBrakeTouched = 0.05f;
constexpr float kComfortableBraking = 5; ///< m/s².
constexpr float kStoppingGap = 2.5f;
constexpr float kFullBrakeWithin = 3;
constexpr float kFullLockError = 35; ///< Degrees off the wanted heading.

constexpr float kSmoothingTime = 0.15f;
constexpr float kIdleMargin = 1.2f;
constexpr float kEngineCoupling = 5;
constexpr float kEngineFriction = 0.15f; ///< The share of the top rpm lost in a second.
constexpr float kClutchHomeKmh = 20;
constexpr float kClutchRate = 20;
constexpr float kShiftPause = 1;
constexpr float kShiftPauseOver = 0.02f;

float rollingKmh(float rpm, float radius) {
    return rpm * radius * math::kTau * 60 / 1000;
}

float yawOf(const Transform& transform) {
    const Vec3 forward = transform.forward();
    return math::atan2Deg(forward.x, forward.z);
}

struct Traction {
    float rpm = 0;
    float radius = 0;
};

Traction averageTraction(const std::vector<Qzt_CarController::Wheel>& wheels) {
    constexpr float kNegligible = 0.1f;
    Traction sum;
    int count = 0;
    for (const Qzt_CarController::Wheel& wheel : wheels) {
        if (!wheel.isTraction || !wheel.wheelCollider || !wheel.wheelCollider->enabled()) continue;
        sum.rpm += math::abs(wheel.wheelCollider->rpm());
        sum.radius += wheel.wheelCollider->radius();
        ++count;
    }
    // A wheel that barely turns, or one too small to measure, reads as none.
    const float divisor = float(math::clamp(count, 1, 40));
    return {sum.rpm > kNegligible ? sum.rpm / divisor : 0, sum.radius >= kNegligible ? sum.radius / divisor : 0};
}

} // namespace

void Qzt_CarController::SmoothInputs() {
    if (!ignoreInputs) {
        if (!crashed) {
            const float travel = smoothInputs ? Time::delta() : math::kInfinity;
            throttleInput = math::moveTowards(throttleInput, throttleInputRaw, kThrottleRate * travel);
            brakeInput = math::moveTowards(brakeInput, brakeInputRaw, kBrakeAndSteerRate * travel);
            steerInput = math::moveTowards(steerInput, steerInputRaw, kBrakeAndSteerRate * travel);
        }
        if (crashed || stopNow) {
            throttleInput = 0;
            brakeInput = 1;
        }
    }
    for (float* steer : {&steerInput, &steerInputRaw}) *steer = math::clamp(*steer, -1, 1);
    for (float* pedal : {&throttleInput, &brakeInput, &throttleInputRaw, &brakeInputRaw})
        *pedal = math::clamp01(*pedal);
}

void Qzt_CarController::Throttle() {
    throttleInputRaw = 0;
    if (!currentWaypoint) return;

    const float reached = desiredSpeed == 0 ? 0 : math::clamp01(currentSpeed / desiredSpeed);
    float wanted = 1 - reached - math::abs(steerInput) / kSteeringPerPedal;
    if (currentSpeed < kCrawlKmh) wanted = math::max(wanted, kCrawlThrottle);
    if (currentSpeed <= desiredSpeed && brakeInputRaw <= kBrakeTouched && !gearShiftingNow) throttleInputRaw = wanted;
    if (raycastHitDistance != 0) throttleInputRaw -= 1 - math::inverseLerp(0, raycastDistance, raycastHitDistance);
}

void Qzt_CarController::Brake() {
    if (!currentWaypoint) {
        brakeInputRaw = 1;
        return;
    }
    if (raycastHitDistance == 0) {
        const float forSpeed = currentSpeed > desiredSpeed ? 1.0f : 0.0f;
        brakeInputRaw = currentSpeed < kCrawlKmh ? 0 : forSpeed + math::abs(steerInput) / kSteeringPerPedal;
        return;
    }
    const float room = math::max(raycastHitDistance - kStoppingGap, 0.1f);
    const float needed = math::clamp01(math::square(currentSpeed / kKmhPerMps) / (2 * kComfortableBraking * room));
    const float nearness = 1 - math::inverseLerp(0, raycastDistance, raycastHitDistance);
    brakeInputRaw = raycastHitDistance <= kFullBrakeWithin ? 1 : math::max(nearness, needed);
}

void Qzt_CarController::Steering() {
    constexpr float kUnturned = 0.999999f;
    if (dot(navigator->localRotation(), Quat::identity()) > kUnturned)
        steerInputRaw = 0;
    else
        steerInputRaw = math::deltaAngle(yawOf(*transform()), yawOf(*navigator)) / kFullLockError;
}

void Qzt_CarController::Engine() {
    idleInput = engineRunning ? 1 - math::clamp01(currentEngineRPM / (kIdleMargin * minEngineRPM)) : 0;
    fuelInput = engineRunning && currentEngineRPM < maxEngineRPM ? math::clamp01(throttleInput + idleInput) : 0;

    const float step = Time::physicsStep();
    const Traction traction = averageTraction(wheels);
    const float ratio = gearRatios[currentGear] * differentialRatio;
    const float coupling = 1 - clutchInput;
    tractionWheelRPM2EngineRPM = traction.rpm * ratio * coupling;

    wantedEngineRPMRaw += step * clutchInput * fuelInput * maxEngineRPM;
    wantedEngineRPMRaw += step * coupling * (tractionWheelRPM2EngineRPM - wantedEngineRPMRaw) * kEngineCoupling;
    wantedEngineRPMRaw = math::clamp(wantedEngineRPMRaw - maxEngineRPM * kEngineFriction * step, 0, maxEngineRPM);
    currentEngineRPM =
        math::smoothDamp(currentEngineRPM, wantedEngineRPMRaw, engineVelocity, kSmoothingTime, math::kInfinity, step);

    wheelRPM2Speed = rollingKmh(traction.rpm, traction.radius);
    targetWheelSpeedForCurrentGear = rollingKmh(currentEngineRPM / ratio, traction.radius);
}

void Qzt_CarController::Clutch() {
    const float step = Time::physicsStep();
    if (currentEngineRPM <= engageClutchRPM || gearShiftingNow) {
        clutchInputRaw = 1;
    } else if (currentSpeed >= kClutchHomeKmh) {
        clutchInputRaw = 0;
    } else {
        const float bite = math::min(math::abs(throttleInput), 1) * math::lerp(0.5f, 1, currentSpeed / kClutchHomeKmh);
        clutchInputRaw = math::lerp(clutchInputRaw, 1 - bite, kClutchRate * step);
    }
    clutchInput = math::smoothDamp(clutchInput, clutchInputRaw, clutchVelocity, kSmoothingTime, math::kInfinity, step);
}

void Qzt_CarController::Gearbox() {
    const float topOfGear = FindTargetSpeed()[currentGear];
    const int eligible = FindEligibleGear();
    const bool up = currentEngineRPM >= gearShiftUpRPM && wheelRPM2Speed >= topOfGear && currentSpeed >= topOfGear;
    const bool down = currentGear >= 1 && currentEngineRPM <= gearShiftDownRPM && eligible != currentGear;

    if (!dontGearShiftTimer) lastTimeShifted = 0;
    if (gearShiftingNow || lastTimeShifted > kShiftPauseOver) return;
    if (down) ShiftToGear(eligible);
    if (up) ShiftUp();
}

void Qzt_CarController::ShiftUp() {
    if (currentGear + 1 < int(gearRatios.size())) ShiftToGear(currentGear + 1);
}

void Qzt_CarController::ShiftToGear(int gear) {
    m_Shifting.stop();
    m_Shifting = startRoutine(ShiftTo(gear));
}

Routine Qzt_CarController::ShiftTo(int gear) {
    lastTimeShifted = kShiftPause;
    gearShiftingNow = true;
    co_await seconds(gearShiftingTime);
    gearShiftingNow = false;
    currentGear = math::clamp(gear, 0, int(gearRatios.size()) - 1);
}

float Qzt_CarController::HillAssist() const {
    using enum Qzt_VehicleTypes::VehicleType;
    constexpr float kVanShare = 0.35f;
    constexpr float kGentlestSine = 0.025f, kSteepestSine = 0.22f;
    constexpr float kFullUpToKmh = 4, kNoneFromKmh = 28;

    const bool heavy = vehicleType == Heavy || vehicleType == Bus || vehicleType == Van;
    const bool pulling =
        !stopNow && !stoppedForReason && brakeInput <= kBrakeTouched && throttleInput >= kCrawlThrottle;
    if (!heavyVehicleHillAssist || !heavy || !pulling) return 1;

    const float extra = (heavyVehicleHillTorqueMultiplier - 1) * (vehicleType == Van ? kVanShare : 1);
    const float slope = math::inverseLerp(kGentlestSine, kSteepestSine, transform()->forward().y * float(direction));
    const float slowness = 1 - math::inverseLerp(kFullUpToKmh, kNoneFromKmh, currentSpeed);
    return 1 + extra * slowness * slope;
}

void Qzt_CarController::DriveWheels() {
    const float assist = HillAssist();
    float coupling = 1 - clutchInput;
    if (assist > 1) coupling = math::max(coupling, heavyVehicleMinimumClutchCoupling);

    const bool overrunning = wheelRPM2Speed * 0.5f >= targetWheelSpeedForCurrentGear;
    const float torque = overrunning
                             ? 0
                             : engineTorqueCurve.evaluate(currentEngineRPM) * gearRatios[currentGear] *
                                   differentialRatio * throttleInput * float(direction) * coupling * fuelInput * assist;
    for (const Wheel& wheel : wheels) {
        if (!wheel.wheelCollider) continue;
        wheel.wheelCollider->setMotorTorque(wheel.isTraction ? torque : 0);
        wheel.wheelCollider->setSteerAngle(wheel.isSteering ? steerInput * steerAngle : 0);
        wheel.wheelCollider->setBrakeTorque(wheel.isBraking ? brakeInput * brakeTorque : 0);
    }
}
