// The lean on two wheels. A positive angle leans to the left, so it is opposite in sign to the steering.

#include "engine/physics/Physics.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace Brivo_Pro {
namespace {

// Works out how far the bike should lean and eases LeanTransform toward it. Two candidates
// compete, one from the steering input and one from the turn itself, and the larger wins.
// leaningAnimation runs this once per steering slice, reading the lock, yaw rate and filter states
// that must already be current. It has a plain path and a smooth-curve path, mixed by
// pesoCurvaSuave, and leaves currentLeanAngle as the angle for the rider.
constexpr float kLeanInputRate = 10;
constexpr float kFollowTurnRate = 4;
constexpr float kFollowsTurnFromSpeed = 0.5f;
constexpr float kFastestLeanRate = 600;

Quat Roll(float degrees) {
    return Quat::angleAxis(degrees, Vec3::forward());
}

/// The tangent of the lean that balances a turn.
float BalanceTangent(float speed, float yawRate) {
    return speed * yawRate / math::max(Physics::gravity().length(), 0.1f);
}

// Guards the divisions by the wheelbase and by the tangent of the lock in the callers.
bool CanTurn(float steerDegrees, float wheelbase) {
    return math::abs(steerDegrees * math::kDegToRad) >= 0.00001f && wheelbase > 0.0001f;
}

} // namespace

float BrivoBikeController::DeitaPorVelocidade() const {
    const float kmh = math::abs(localBikeVelocity.z) * kKmhPerMps;
    return math::clamp(bikeSettings.deitaPorVelocidade.evaluate(kmh), 0, bikeSettings.maxLeanAngle);
}

/// The table's lean over the one that balances full lock.
float BrivoBikeController::FatorDeitaPorVelocidade() const {
    // Returns 1, which changes nothing, when the bike is too slow, can't turn or would barely
    // lean. Otherwise a table lean of 20 against a balancing 40 gives 0.5, and the ratio stops at
    // 2.
    const float speed = math::abs(localBikeVelocity.z);
    if (speed < 0.3f || !CanTurn(currentSteerAngle, wheelbase)) return 1;
    const float fullLockYaw = speed * math::tanDeg(currentSteerAngle) / wheelbase;
    const float balancing = math::min(AtanDeg(BalanceTangent(speed, fullLockYaw)), bikeSettings.maxLeanAngle);
    return balancing < 0.5f ? 1 : math::clamp(DeitaPorVelocidade() / balancing, 0, 2);
}

// Gives an unsigned lean for a turn state from -1 to 1; AlvoDaCurvaSuave adds the sign.
float BrivoBikeController::InclinacaoPelaCurvaSuave(float estado) const {
    const float speed = localBikeVelocity.z;
    if (speed < kFollowsTurnFromSpeed || !CanTurn(currentSteerAngle, wheelbase)) return 0;

    const float fullLock = math::tanDeg(currentSteerAngle);
    const float tangent = BalanceTangent(speed, LimitYawRateByLean(speed * fullLock / wheelbase));
    float fullLean = math::min(AtanDeg(tangent), bikeSettings.maxLeanAngle);
    if (pesoDeitaPorVelocidade > 0) Approach(fullLean, DeitaPorVelocidade(), pesoDeitaPorVelocidade);

    // The share is of the turn's tightness, not of the steering angle: half of a 30 degree lock
    // gives 0.46.
    const float turnShare = math::abs(math::tanDeg(ClampAbs(estado, 1) * currentSteerAngle) / fullLock);
    const float bend = math::min(tangent, math::max(bikeSettings.curvaSuaveCurvaParcial, 0.05f));
    // The arctangent lets partial turns lean more than in proportion, yet still meets the full
    // lean at full lock. With a bend of 1, a share of 0.46 gives 55% of it. A bend near 0 would
    // divide 0 by 0, so there the share is used as it is.
    return fullLean * (bend > 0.0001f ? std::atan(turnShare * bend) / std::atan(bend) : turnShare);
}

float BrivoBikeController::AlvoDaCurvaSuave(float estado, float leanMagnitude, float fatorDaCurva) const {
    const float byTurn =
        -math::sign(estado) * InclinacaoPelaCurvaSuave(estado) * bikeSettings.groundLeanFollowsTurn * fatorDaCurva;
    const float byInput = -leanMagnitude * estado;
    return math::abs(byTurn) > math::abs(byInput) ? byTurn : byInput;
}

/// The lean of full steering input, whether or not the bike turns.
float BrivoBikeController::LeanMagnitude() const {
    const float curve = bikeCurves.LeanCurve.evaluate(Speed() / bikeSettings.maxSpeed);
    float magnitude = math::max(bikeSettings.maxLeanAngle * curve, externalLeanMin);
    // The table can only lower the lean, and never below externalLeanMin: at full weight, 40 with
    // a table value of 25 and a minimum of 30 becomes 30.
    if (pesoDeitaPorVelocidade > 0)
        Approach(magnitude, math::max(math::min(magnitude, DeitaPorVelocidade()), externalLeanMin),
                 pesoDeitaPorVelocidade);
    if (!EmpinadaParaACurva() || bikeWheelie.lowAngleLean <= 0) return magnitude;
    return math::max(magnitude,
                     bikeWheelie.lowAngleLean * (1 - Share(Speed(), bikeWheelie.lowAngleLeanFadeSpeed, 0.1f)));
}

/// The lean of the turn that the bike is really making.
float BrivoBikeController::TurnLean() const {
    if (bikeSettings.groundLeanFollowsTurn <= 0 || math::abs(groundYawRateForLean) <= 0.0001f) return 0;
    const float balancing = AtanDeg(math::abs(BalanceTangent(localBikeVelocity.z, groundYawRateForLean)));
    // The cap comes before the scale, so 45 degrees with a maximum of 40 and a scale of 0.5 gives
    // 20.
    float lean = bikeSettings.groundLeanFollowsTurn * math::min(balancing, bikeSettings.maxLeanAngle);
    if (pesoDeitaPorVelocidade > 0) lean *= math::lerp(1, FatorDeitaPorVelocidade(), pesoDeitaPorVelocidade);
    return -math::sign(groundYawRateForLean) * lean;
}

void BrivoBikeController::leaningAnimation(float direction) {
    const BikeSettings& settings = bikeSettings;
    const float dt = steeringStep;
    leanSmoother = math::moveTowards(leanSmoother, direction, kLeanInputRate * dt);
    const float magnitude = LeanMagnitude();
    const float onTwoWheels = 1 - WheelieLeanBlend();
    const float byInput = -magnitude * leanSmoother;
    currentLeanAngleDaLeanCurve = onTwoWheels * byInput;

    const bool followsTurn = bikeIsGrounded && !isApplyingHandBrake && localBikeVelocity.z > kFollowsTurnFromSpeed;
    // It takes a quarter of a second to run from 0 to 1. On losing the turn, the plain path drops
    // its turn lean at once, while the smooth path fades it out with this factor.
    leanPelaCurvaFator = math::moveTowards(leanPelaCurvaFator, followsTurn ? 1 : 0, kFollowTurnRate * dt);
    const float byTurn = followsTurn ? TurnLean() * leanPelaCurvaFator : 0;
    currentLeanAngle = onTwoWheels * (math::abs(byTurn) > math::abs(byInput) ? byTurn : byInput);

    Transform& lean = *bikeReferences.LeanTransform;
    const float plainShare = math::clamp01(dt * settings.leaningAnimationSpeed);
    const Quat plain = slerp(lean.localRotation(), Roll(currentLeanAngle), plainShare);
    if (pesoCurvaSuave <= 0) {
        lean.setLocalRotation(plain);
        return;
    }

    const float curveWeight = math::smooth01(leanPelaCurvaFator);
    const float target = onTwoWheels * AlvoDaCurvaSuave(curvaEstado3, magnitude, curveWeight);
    // Built with this step's magnitude and weight, so the rate below reflects only the movement of
    // the turn state.
    const float lastTarget = onTwoWheels * AlvoDaCurvaSuave(curvaEstado3Anterior, magnitude, curveWeight);
    const float curveShare = math::clamp01(dt * math::max(settings.curvaSuaveSegueInclinacao, 0.1f));
    // Both slerps start from the same current rotation, so the transform must not be written
    // before this line.
    lean.setLocalRotation(slerp(plain, slerp(lean.localRotation(), Roll(target), curveShare), pesoCurvaSuave));

    // The rider leans ahead of the bike, by the rate at which it is going down.
    const float leanRate = ClampAbs((target - lastTarget) / math::max(dt, 0.0001f), kFastestLeanRate);
    // The curve path's part of this step's movement. With a weight of 0.5, a plain share of 0.1
    // and a curve share of 0.3, it is 0.15 / 0.2, or 0.75.
    const float fromCurve =
        pesoCurvaSuave * curveShare / math::max(math::lerp(plainShare, curveShare, pesoCurvaSuave), 0.00001f);
    // The lead is the rate times a time: 100 degrees a second with 0.1 s puts the rider 10 degrees
    // past the target.
    Approach(currentLeanAngle, target + leanRate * math::max(settings.curvaSuaveAvancoDoPiloto, 0), fromCurve);
}

} // namespace Brivo_Pro
