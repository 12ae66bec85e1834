// The yaw. It is kinematic: the body frame is turned each frame at the rate that steering, wheelbase and speed give.

#include "engine/physics/Physics.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace Brivo_Pro {
namespace {

// The time constants in one rise time, for a chain of two lags and for one of three.
constexpr float kTwoLagRise = 3.36f;
constexpr float kThreeLagRise = 4.22f;
constexpr float kShortestRise = 0.001f;
constexpr float kSlowestTurning = 0.5f;
constexpr float kSteepestTurnLean = 85;

} // namespace

/// One frame's yaw. Rates are in rad/s.
struct BrivoBikeController::YawStep {
    float steerDegrees = 0;
    float turnFactor = 1;
    float wanted = 0;
    float applied = 0;    ///< After the rise filters.
    float turnIn = 0;     ///< The weight of those filters.
    float wheelie = 0;    ///< How far the wheelie's settings replace the ground's.
    float smoothing = 0;  ///< How far the three lags replace the two.
    float riseTime = 0;   ///< Of the two lags.
    float smoothTime = 0; ///< Of the three.

    float owed() const { return turnFactor * (wanted - applied); }
};

void BrivoBikeController::AddTurning(float direction) {
    const float dt = steeringStep;
    if (bikeSettings.useLerpTurning)
        direction = math::moveTowards(steerSmoother, direction, dt * bikeSettings.turnLerpSpeed);
    steerSmoother = direction;
    if (!bikeIsGrounded) {
        TurnInAir(direction);
        return;
    }

    YawStep yaw = WantedYaw(direction);
    FilterYaw(yaw);

    const float speed = localBikeVelocity.z;
    pesoEntradaUltimo = yaw.turnIn;
    alvoDaGuinadaParaORoll = yaw.turnFactor * yaw.wanted * externalYawScale;
    guinadaDevidaGraus = dt * math::kRadToDeg * yaw.owed();
    groundYawRateForLean =
        isApplyingHandBrake ? 0 : externalYawScale * math::lerp(yaw.applied, yaw.wanted, bikeWheelie.turnInRollLead);
    groundFrontSteerAngle =
        math::abs(speed) > 1 ? AtanDeg(yaw.applied * externalYawScale * wheelbase / speed) : yaw.steerDegrees;

    YawAboutPivot((yaw.turnFactor * math::kRadToDeg * yaw.applied * externalYawScale + externalYawRate) * dt);
    ShiftForTurnIn(yaw);
}

void BrivoBikeController::TurnInAir(float direction) {
    const float degreesPerSecond = bikeSettings.canSteerInAir ? bikeSettings.turnSpeedInAir * direction : 0;
    guinadaSubida1 = guinadaSubida2 = guinadaSuave1 = guinadaSuave2 = guinadaSuave3 =
        math::kDegToRad * degreesPerSecond;
    guinadaDevidaGraus = alvoDaGuinadaParaORoll = pesoEntradaUltimo = 0;
    if (bikeSettings.canSteerInAir)
        bikeReferences.Rotator->rotate(Quat::angleAxis(degreesPerSecond * steeringStep, Vec3::up()), Space::World);
}

BrivoBikeController::YawStep BrivoBikeController::WantedYaw(float direction) {
    YawStep yaw;
    if (isApplyingHandBrake) yaw.turnFactor = bikeSettings.driftTurnFactor;
    if (EmpinadaParaACurva()) {
        const float height = Share(wheelieAngle, bikeWheelie.balanceAngle, 1);
        steerSmoother = direction = math::lerp(direction, smoothSteer, height);
        yaw.turnFactor *= math::lerp(1, bikeWheelie.turnScale, height);
    }
    yaw.steerDegrees = math::lerp(direction, EstadoDaCurvaParaAGuinada(), pesoCurvaSuave) * currentSteerAngle;

    const bool straight = math::abs(yaw.steerDegrees * math::kDegToRad) < 0.00001f;
    const float steered = straight ? 0 : localBikeVelocity.z * math::tanDeg(yaw.steerDegrees) / wheelbase;
    yaw.wanted = EmpinadaParaACurva() ? WheelieYawRate(steered) : LimitYawRateByLean(steered);
    return yaw;
}

/// On one wheel the bike turns as far as the rider can hold it, and at low speed also pivots on the spot.
float BrivoBikeController::WheelieYawRate(float steered) const {
    const BikeWheelie& tuning = bikeWheelie;
    const float speed = math::abs(localBikeVelocity.z);
    const float capacity = math::min(math::abs(steerSmoother), 1) * WheelieYawCapacity(speed);
    const float held = wheelieMaxLateral > 0.01f ? ClampAbs(steered, capacity) : 0;
    const float pivot = (1 - Share(speed, tuning.pivotFadeSpeed, 0.1f)) * math::kDegToRad * smoothSteer *
                        tuning.pivotTurnRate * Share(wheelieAngle, tuning.leanHandoffAngle, 1);
    return turnAuthoritySmoothed * (held + pivot) *
           math::lerp(tuning.turnAtLowAngle, tuning.turnAtHighAngle, Share(wheelieAngle, tuning.balanceAngle, 1));
}

float BrivoBikeController::HighSpeedShare(float speed) const {
    const float from = math::max(bikeWheelie.turnHighSpeedFrom, 1);
    return math::clamp01((speed - from) / from);
}

float BrivoBikeController::WheelieYawCapacity(float speed) const {
    const float boost = math::lerp(1, math::max(bikeWheelie.turnHighSpeedBoost, 1), HighSpeedShare(speed));
    return wheelieMaxLateral * math::max(bikeWheelie.turnLateralBoost, 0.1f) / math::max(speed, kSlowestTurning) *
           boost;
}

float BrivoBikeController::LimitYawRateByLean(float rate) const {
    if (isApplyingHandBrake || bikeSettings.groundTurnMaxLeanAngle <= 0) return rate;
    const float lateral =
        Physics::gravity().length() * math::tanDeg(math::min(bikeSettings.groundTurnMaxLeanAngle, kSteepestTurnLean));
    return ClampAbs(rate, lateral / math::max(math::abs(localBikeVelocity.z), kSlowestTurning));
}

void BrivoBikeController::FilterYaw(YawStep& yaw) {
    const float dt = steeringStep;
    yaw.wheelie = wheelieAngle > kFrontUpAngle ? WheelieLeanBlend() : 0;
    yaw.smoothing = yaw.wheelie * math::clamp01(bikeWheelie.curvaSuaveNoGrau);
    yaw.turnIn = TurnInWeight();
    yaw.riseTime = math::lerp(bikeSettings.groundTurnInRiseTime, bikeWheelie.turnInRiseTime, yaw.wheelie);
    yaw.smoothTime = math::lerp(bikeSettings.groundTurnInRiseTime, bikeWheelie.curvaSuaveSubida, yaw.wheelie);
    const auto shareFor = [&](float constants, float time) {
        return yaw.turnIn > 0 && time > kShortestRise ? LagShare(constants / time, dt) : 1;
    };

    const float rise = shareFor(kTwoLagRise, yaw.riseTime);
    Approach(guinadaSubida1, yaw.wanted, rise);
    Approach(guinadaSubida2, guinadaSubida1, rise);
    const float smooth = shareFor(kThreeLagRise, yaw.smoothTime);
    Approach(guinadaSuave1, yaw.wanted, smooth);
    Approach(guinadaSuave2, guinadaSuave1, smooth);
    Approach(guinadaSuave3, guinadaSuave2, smooth);

    yaw.applied = math::lerp(yaw.wanted, math::lerp(guinadaSubida2, guinadaSuave3, yaw.smoothing), yaw.turnIn);
}

/// Turns the body frame, and owes the body the shift that keeps the pivot where it was.
void BrivoBikeController::YawAboutPivot(float degrees) {
    const Transform& pivot = externalYawPivot ? *externalYawPivot : *bikeReferences.RearWheel;
    const Vec3 before = pivot.position();
    bikeReferences.Rotator->rotate(Quat::angleAxis(degrees, projectedBikeUp), Space::World);

    float held = 0;
    if (externalYawPivot)
        held = 1;
    else if (EmpinadaParaACurva())
        held = bikeWheelie.yawAroundRearWheel * WheelieLeanBlend();
    else if (!isApplyingHandBrake && math::abs(externalYawRate) < 0.01f)
        held = bikeSettings.groundYawAroundRearWheel;
    if (held > 0) pendingYawPivotShift += (before - pivot.position()) * held;
}

/// The part of the turn that the filters hold back moves the bike sideways, as about a point ahead of the rear wheel.
void BrivoBikeController::ShiftForTurnIn(const YawStep& yaw) {
    float owed = yaw.owed();
    if (yaw.smoothing > 0) {
        float matched = ClampAbs(owed, yaw.turnFactor * math::max(math::abs(yaw.wanted), math::abs(yaw.applied)));
        // Three lags owe more than two; scale it back by the ratio of their delays.
        if (yaw.riseTime > kShortestRise && yaw.smoothTime > kShortestRise)
            matched *= (2 * yaw.riseTime / kTwoLagRise) / (3 * yaw.smoothTime / kThreeLagRise);
        Approach(owed, matched, yaw.smoothing);
    }
    const float ahead = math::lerp(bikeSettings.groundTurnInPivotAhead, bikeWheelie.turnInPivotAhead, yaw.wheelie);
    if (ahead <= 0 || math::abs(owed) <= 0.0001f) return;

    const BikeReferences& parts = bikeReferences;
    const Vec3 forward = projectOnPlane(parts.Rotator->forward(), projectedBikeUp).normalized();
    const Vec3 side = projectOnPlane(parts.Rotator->right(), projectedBikeUp).normalized();
    const float length = dot(forward, parts.FrontWheel->position() - parts.RearWheel->position());
    pendingYawPivotShift -= side * (owed * yaw.turnIn * ahead * length * steeringStep);
}

void BrivoBikeController::ApplyBurnoutRotation() {
    if (!isBournoutRotating) return;
    const float degrees = Time::delta() / Time::physicsStep() * burnoutLerp * rotationDirection * rotationAmount;
    bikeReferences.Rotator->rotate(Quat::angleAxis(degrees, Vec3::up()), Space::World);
}

} // namespace Brivo_Pro
