// The wheelie as one degree of freedom: the pitch about the rear wheel. Torques are in deg/s².

#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/RagdollActivator.h"

namespace Brivo_Pro {
namespace {

// Degrees. These bounds hold the balance point after the slope correction, however steep the
// ground.
constexpr float kLowestBalance = 15;
constexpr float kHighestBalance = 88;
/// A wheelie already up may go on over ground this much steeper than one may start on.
constexpr float kSteeperWhenUp = 10;
// Below this angle a rear wheel that leaves the ground loses its footing at once, without grace.
constexpr float kGraceFromAngle = 0.5f;
/// Degrees by which a hop stays under the external ceiling, and within which the front rests against it.
constexpr float kCeilingMargin = 0.5f;
// In deg/s. A front that meets the ceiling at least this fast counts as a hit even from inside the
// margin.
constexpr float kCeilingHitSpeed = 18;
constexpr float kSmallestHop = 0.05f;
// At full urgency the brake is 1.35 times as strong.
constexpr float kUrgentBrakeGain = 0.35f;
constexpr float kUrgentPastBalance = 18;
constexpr float kUrgentRiseSpeed = 35;
/// How linear the brake is when nothing is urgent; the rest of its response is the lever's square.
constexpr float kCalmBrakeLinearity = 0.35f;
// Above 1, so that the returning torque wins against gravity past the balance point.
constexpr float kReturnOverGravity = 1.5f;
constexpr float kMostDragFactor = 2;
constexpr float kSlowestDragged = 0.01f;

} // namespace

/// What every torque of one step is worked out from.
struct BrivoBikeController::WheelieStep {
    float balance = 0;      ///< Corrected for the slope.
    float belowBalance = 0; ///< The sine of what is left to the balance point; negative past it.
    float sustain = 0;      ///< 0 at walking pace, 1 when fast enough to hold the front up.
    float recovery = 0;     ///< 0 until about the vertical, 1 at the crash.
    // The square root of reference over real mass: four times the reference halves both lift and
    // brake. Gravity is left unscaled.
    float massScale = 1;
    // High enough for the throttle alone to lift, without the wheelie input.
    bool throttleControls = false;
    bool hasFooting = false; ///< The rear wheel is, or just was, on ground that is not too steep.
};

// One step of the wheelie: measure, read the inputs, sum the torques, integrate, then apply the
// limits. The order matters, since every torque is taken at the angle before this step.
void BrivoBikeController::UpdateWheeliePhysics() {
    // Taken before the early return, so that a hop asked for during a crash does not fire later.
    const float hopPeak = std::exchange(externalHopPeak, 0.0f);
    if (!wheelieInitialized || wheelieCrashed) {
        EmPulinho = false;
        return;
    }
    const BikeWheelie& tuning = bikeWheelie;
    const float dt = Time::delta();
    // Once per step only, since it also stores the speed from which the next acceleration is
    // found.
    const WheelieStep step = MeasureWheelie();

    float command = math::clamp01(bikeInput.Wheelie);
    if (step.throttleControls)
        command =
            math::max(command, tuning.throttleLiftFactor * externalLiftScale * math::clamp01(bikeInput.Accelerate));
    wheelieCanLift = step.hasFooting && localBikeVelocity.z > tuning.minSpeedToLift;
    wheelieLiftEffort = wheelieCanLift ? command : 0;
    wheelieBrakeInput = WheelieBrakePressure();
    // Before the torques, so that the damping already acts on the speed of the kick.
    if (hopPeak > 0) StartHop(step, hopPeak);

    const float lift = wheelieCanLift ? LiftTorque(step) : 0;
    // Gravity pulls the front down below the balance point. Past it belowBalance is negative, and
    // the same term tips the bike over.
    wheelieNetTorque = lift - BrakeTorque(step) - tuning.gravityTorque * step.belowBalance + ThrustTorque(step) +
                       SettleTorque(step) - WheelieDamping(step) * wheelieAngularVelocity;
    // A floor, not an addition: neither brake nor gravity can hold the front back during a forced
    // loop-out.
    if (wheelieForcedLoopOut) wheelieNetTorque = math::max(wheelieNetTorque, forcedLoopOutTorque);

    wheelieAnglePrevious = wheelieAngle;
    // Velocity first, then the angle with the new velocity. With 200 deg/s² and a step of 0.02 s,
    // the front gains 4 deg/s and rises 0.08 degrees.
    wheelieAngularVelocity += dt * wheelieNetTorque;
    wheelieAngle += dt * wheelieAngularVelocity;
    if (wheelieAngle <= 0) {
        wheelieAngle = 0;
        // The ground takes away falling speed only; a rise that has begun goes on.
        wheelieAngularVelocity = math::max(wheelieAngularVelocity, 0);
    }
    // Before the crash test, so that a ceiling below the crash angle keeps the bike from crashing.
    ApplyExternalWheelieLimits();
    if (wheelieAngle >= tuning.crashAngle) {
        wheelieAngle = tuning.crashAngle;
        if (tuning.crashEnabled)
            TriggerWheelieCrash();
        else
            wheelieAngularVelocity = math::min(wheelieAngularVelocity, 0);
    }
    // A hop ends when the front lands, when the rider lifts in earnest, at the throttle's angle or
    // in a crash. From then on WheelieLeanBlend works again.
    if (wheelieAngle <= 0 || wheelieLiftEffort > 0 || wheelieAngle >= tuning.throttleControlAngle || wheelieCrashed)
        EmPulinho = false;
}

BrivoBikeController::WheelieStep BrivoBikeController::MeasureWheelie() {
    const BikeWheelie& tuning = bikeWheelie;
    const float dt = Time::delta();
    const float speed = localBikeVelocity.z;
    const float rawAccel = (speed - std::exchange(lastLongSpeed, speed)) / math::max(dt, 0.00001f);
    Approach(smoothedLongAccel, rawAccel, LagShare(tuning.accelSmoothing, dt));

    const float slope = math::asinDeg(projectedBikeForward.normalized().y);
    // Uphill the frame is already tilted back, so the balance comes sooner: 10 degrees of climb
    // turn 50 into 40.
    effectiveWheelieBalanceAngle = math::clamp(tuning.balanceAngle - slope, kLowestBalance, kHighestBalance);

    if (rearWheelIsGrounded) wheelieRearGroundedAt = Time::now();
    // A short loss of contact while the front is up does not cost the footing, so bumps do not end
    // a wheelie.
    const bool inGrace =
        wheelieAngle > kGraceFromAngle && Time::now() - wheelieRearGroundedAt < tuning.rearGroundedGrace;
    const float steepest = tuning.maxGroundAngle + (wheelieAngle > kFrontUpAngle ? kSteeperWhenUp : 0);

    return {.balance = effectiveWheelieBalanceAngle,
            .belowBalance = math::sinDeg(effectiveWheelieBalanceAngle - wheelieAngle),
            .sustain = Ramp(speed, tuning.settleSpeed, tuning.sustainSpeed - tuning.settleSpeed, 0.1f),
            .recovery = Ramp(wheelieAngle, tuning.noTurnAngle, tuning.recoveryBlend, 1),
            .massScale = std::sqrt(tuning.referenceMass / math::max(bikeReferences.BikeRb->mass(), 1)),
            .throttleControls = tuning.throttleControlsWheelie && wheelieAngle >= tuning.throttleControlAngle,
            .hasFooting = (rearWheelIsGrounded || inGrace) && angle(groundNormal_rear, Vec3::up()) <= steepest};
}

/// Kicks the front with just the speed that coasts to the peak, which stays under where the throttle would take over.
void BrivoBikeController::StartHop(const WheelieStep& step, float peak) {
    const BikeWheelie& tuning = bikeWheelie;
    if (!step.hasFooting || wheelieForcedLoopOut || wheelieAngle >= tuning.throttleControlAngle) return;
    // The lowest of the three limits wins: a peak of 12 with the throttle taking over at 10 is cut
    // to 9. What counts is the rise left from the present angle.
    const float rise =
        std::min({peak, tuning.throttleControlAngle - 1, externalWheelieLimit - kCeilingMargin}) - wheelieAngle;
    if (rise <= kSmallestHop) return;

    // Gravity changes with the angle, so its value halfway up stands for the whole rise. The
    // settling torque of a slow bike is added.
    const float against = math::sinDeg(step.balance - (wheelieAngle + rise / 2)) * tuning.gravityTorque +
                          (1 - step.sustain) * tuning.settleTorque;
    const float kick = VelocidadeParaSubir(rise, against, tuning.damping);
    // A front that already rises faster is not slowed down.
    if (kick <= wheelieAngularVelocity) return;
    wheelieAngularVelocity = kick;
    EmPulinho = true;
}

float BrivoBikeController::VelocidadeParaSubir(float altura, float segura, float amortecimento) {
    constexpr float kMenorFreada = 30;
    constexpr int kIteracoes = 6;
    // Keeps the divisor in the formulas below above 0, even where gravity hardly holds the front.
    const float freada = math::max(segura, kMenorFreada);
    // The answer without damping, from v² = 2 * deceleration * height: 9 degrees against 100
    // deg/s² need 42.4 deg/s.
    float velocidade = std::sqrt(math::max(altura, 0) * 2 * freada);
    if (amortecimento < 0.001f) return velocidade;

    // Newton's method on the height that damped motion climbs.
    for (int i = 0; i < kIteracoes; ++i) {
        const float derivada = velocidade / (freada + amortecimento * velocidade);
        // A height of 0 starts at speed 0, where the slope is 0 too and the division must not
        // happen.
        if (derivada < 0.000001f) break;
        const float subida = velocidade / amortecimento -
                             freada / math::square(amortecimento) * std::log1p(amortecimento * velocidade / freada);
        // The start is too slow, as damping costs height; the first step lands a little above the
        // answer and the later ones close in from there. For 9 degrees, 100 deg/s² and a damping
        // of 2 the speeds run 42.4, 56.1, 55.2.
        velocidade = math::max(velocidade - (subida - altura) / derivada, 0);
    }
    return velocidade;
}

float BrivoBikeController::LiftTorque(const WheelieStep& step) {
    const BikeWheelie& tuning = bikeWheelie;
    const float throttle = math::clamp01(bikeInput.Accelerate);
    // Full until liftEaseRange short of the balance point and 0 at it, so the rider's pull alone
    // does not carry the front over.
    const float ease = 1 - Ramp(wheelieAngle, step.balance - tuning.liftEaseRange, tuning.liftEaseRange, 1);
    float effort = ease * math::clamp01(bikeInput.Wheelie);

    if (step.throttleControls) {
        const float pull = externalLiftScale * throttle;
        // Here the throttle scales the lift, and throttleLiftFactor keeps some of it where the
        // easing has reached 0. At the balance point, a throttle of 0.8 with a factor of 0.3 and a
        // scale of 1 leaves 0.24.
        effort = math::max(effort * pull, pull * math::max(ease, tuning.throttleLiftFactor));
        if (tuning.throttleLiftSpeedFade > 0) {
            const float speedShare = math::abs(localBikeVelocity.z) / math::max(bikeSettings.maxSpeed, 1);
            const float power = math::clamp01(bikeCurves.AccelerationCurve.evaluate(speedShare));
            const float takenOver = Ramp(wheelieAngle, tuning.throttleControlAngle, tuning.throttleControlAngle, 1);
            // Where the acceleration curve says the engine has little left, the throttle lifts
            // less. The effect grows from nothing at the throttle's angle to its full size at
            // twice that angle.
            effort *= 1 - takenOver * math::clamp01(tuning.throttleLiftSpeedFade) * (1 - power);
        }
        // Only a rising effort is slowed, taking throttleLiftRise seconds from 0 to 1; letting go
        // acts at once.
        if (effort > throttleLiftRamp && tuning.throttleLiftRise > 0.001f)
            effort = math::moveTowards(throttleLiftRamp, effort, Time::delta() / tuning.throttleLiftRise);
    }
    // Stored without throttle control as well, so that the ramp starts from the effort in use when
    // the throttle takes over.
    throttleLiftRamp = effort;

    float torque = (1 - step.recovery) * (0.5f + 0.5f * step.sustain) * step.massScale * effort * tuning.liftTorque;
    const bool sags = throttle <= 0 && wheelieAngle >= tuning.throttleControlAngle && step.belowBalance >= 0;
    // With the throttle closed the front sinks faster, which can make the lift negative. Past the
    // balance point this stays out.
    if (sags && tuning.gravitySagTorque > 0) torque -= tuning.gravitySagTorque;
    return torque;
}

/// The brake needs speed to bite, and more of it past the vertical.
float BrivoBikeController::BrakeTorque(const WheelieStep& step) const {
    const BikeWheelie& tuning = bikeWheelie;
    const float speed = localBikeVelocity.z;
    // Recovery is 0 up to noTurnAngle, so there only brakeFullSpeed counts: half that speed gives
    // half the bite. Near the crash, recoverySpeed must be reached too.
    const float bite = Share(speed, tuning.brakeFullSpeed, 0.1f) *
                       (1 - step.recovery * (1 - Share(speed, tuning.recoverySpeed, 0.1f)));
    return (1 + kUrgentBrakeGain * WheelieBrakeUrgency()) * bite * step.massScale * wheelieBrakeInput *
           tuning.brakeTorque;
}

float BrivoBikeController::ThrustTorque(const WheelieStep& step) const {
    const BikeWheelie& tuning = bikeWheelie;
    // The acceleration is taken as a share of gravity, so with a thrustResponse of 1, accelerating
    // at one g at the balance angle equals gravityTorque. The cosine shrinks it away from that
    // angle.
    const float thrust = math::cosDeg(step.balance - wheelieAngle) * smoothedLongAccel * tuning.thrustResponse *
                         tuning.gravityTorque / math::max(bikeSettings.gravity, 0.1f);
    if (thrust > 0) return thrust * tuning.thrustResponseUp;
    if (wheelieAngle >= step.balance) return thrust;
    // Slowing down pulls the front down, but ever less above selfSustainAngle, so that a high
    // wheelie does not need constant acceleration. Past the balance point the pull is kept whole.
    return thrust * (1 - Ramp(wheelieAngle, tuning.selfSustainAngle, tuning.selfSustainBlend, 1));
}

/// At low speed the bike falls away from the balance point, whichever side of it it is on.
float BrivoBikeController::SettleTorque(const WheelieStep& step) const {
    const BikeWheelie& tuning = bikeWheelie;
    if (wheelieAngle < step.balance) return -(1 - step.sustain) * tuning.settleTorque;
    if (!rearWheelIsGrounded) return 0;
    // With lift applied, or without soltarDevolveAFrente, a slow bike tips further over; at
    // sustainSpeed this torque is gone.
    if (!tuning.soltarDevolveAFrente || wheelieLiftEffort > 0) return (1 - step.sustain) * tuning.tipTorque;

    const float overGravity = math::abs(step.belowBalance) * kReturnOverGravity * tuning.gravityTorque;
    // Letting go brings the front back at any speed. At 30 degrees past balance with a
    // gravityTorque of 200, gravity tips with 100 and this returns 150, or settleTorque if that is
    // more.
    return -tuning.settleTorque * math::max(1, overGravity / math::max(tuning.settleTorque, 1));
}

float BrivoBikeController::WheelieDamping(const WheelieStep& step) const {
    const BikeWheelie& tuning = bikeWheelie;
    if (tuning.balanceAssistRange <= 0 || tuning.balanceAssist <= 0) return tuning.damping;
    const float nearness = 1 - math::clamp01(math::abs(wheelieAngle - step.balance) / tuning.balanceAssistRange);
    // The extra damping is largest at the balance point and falls to 0 at the edge of the range.
    // Halfway out at full speed, half of balanceAssist is added.
    return tuning.damping + step.sustain * tuning.balanceAssist * nearness;
}

void BrivoBikeController::ApplyExternalWheelieLimits() {
    // A forced loop-out passes through the ceiling, and the latch is cleared for the next contact.
    if (wheelieForcedLoopOut) {
        wheelieOnExternalLimit = false;
        return;
    }
    const bool atCeiling = wheelieAngle >= externalWheelieLimit;
    if (atCeiling) {
        wheelieAngle = math::max(externalWheelieLimit, 0);
        if (wheelieAngularVelocity > 0) {
            // Torque can press a resting front against the ceiling in every step. Only a front
            // that came from below the margin or moves fast counts as a hit, and only once per
            // contact.
            const bool arrived = wheelieAnglePrevious < externalWheelieLimit - kCeilingMargin ||
                                 wheelieAngularVelocity >= kCeilingHitSpeed;
            if (arrived && !wheelieOnExternalLimit) {
                externalLimitHitSpeed = wheelieAngularVelocity;
                ++externalLimitHits;
            }
            wheelieAngularVelocity = 0;
        }
    }
    wheelieOnExternalLimit = atCeiling;

    if (externalWheelieMin > 0 && wheelieAngle < externalWheelieMin) {
        // Applied after the ceiling, so the minimum wins if the two conflict. It stays a degree
        // under the crash angle and so cannot cause a crash itself.
        wheelieAngle = math::min(externalWheelieMin, bikeWheelie.crashAngle - 1);
        wheelieAngularVelocity = math::max(wheelieAngularVelocity, 0);
    }
}

float BrivoBikeController::WheelieBrakeUrgency() const {
    // Until the first measurement the corrected angle is 0, and the one from the settings is used.
    const float balance = effectiveWheelieBalanceAngle > 0 ? effectiveWheelieBalanceAngle : bikeWheelie.balanceAngle;
    // A product, so the front must be both rising and past the balance point. At 9 degrees past it
    // and 35 deg/s the urgency is one half.
    return math::clamp01(wheelieAngularVelocity / kUrgentRiseSpeed) *
           math::smooth01((wheelieAngle - balance) / kUrgentPastBalance);
}

float BrivoBikeController::WheelieBrakePressure() const {
    const float lever = math::clamp01(brakeRamp);
    // Squaring makes light pressure finer. Half a lever gives 0.34 when calm and the full 0.5 when
    // urgent.
    return math::lerp(math::square(lever), lever, math::lerp(kCalmBrakeLinearity, 1, WheelieBrakeUrgency()));
}

void BrivoBikeController::AddWheelieDrag() {
    const float speed = math::abs(localBikeVelocity.z);
    if (!bikeIsGrounded || wheelieAngle < kFrontUpAngle || bikeWheelie.wheelieDrag <= 0 || speed < kSlowestDragged)
        return;
    // Grows with the square of the speed: half of wheelieDragSpeed gives a quarter, and twice that
    // speed would give 4 but is held to 2.
    const float factor = math::min(math::square(speed / math::max(bikeWheelie.wheelieDragSpeed, 1)), kMostDragFactor);
    Push(ForwardOnGround().normalized() *
         StoppingAcceleration(math::sinDeg(wheelieAngle) * bikeWheelie.wheelieDrag * factor));
}

void BrivoBikeController::TriggerWheelieCrash() {
    if (wheelieCrashed) return;
    wheelieAngularVelocity = 0;
    // Set before the event is raised, so that a listener that ends up here again returns at once.
    // UpdateWheeliePhysics then stands still as long as it is set.
    wheelieCrashed = true;
    bikeEvents.OnWheelieCrash.raise();
    if (bikeReferences.ragdollActivator)
        bikeReferences.ragdollActivator->ForceActivateRagdoll();
    else
        Log::warning("Diva capotou, mas nao ha RagdollActivator atribuido em bikeReferences.");
}

void BrivoBikeController::ForceWheelieLoopOut(float angularSpeed, float torque) {
    if (!wheelieInitialized || wheelieCrashed) return;
    wheelieForcedLoopOut = true;
    forcedLoopOutTorque = math::max(torque, 0);
    // Only ever speeds the rise up. The torque stored above becomes the floor in
    // UpdateWheeliePhysics.
    wheelieAngularVelocity = math::max(wheelieAngularVelocity, angularSpeed);
}

float BrivoBikeController::wheelieNormalized() const {
    return bikeWheelie.crashAngle > 0 ? math::clamp01(wheelieAngle / bikeWheelie.crashAngle) : 0;
}

float BrivoBikeController::RawTurnAuthority() const {
    const float blend = math::max(bikeWheelie.noTurnBlend, 1);
    // Full authority until noTurnBlend degrees before noTurnAngle, none from that angle on. With
    // 70 and 20, an angle of 60 leaves half.
    return 1 - math::smooth01((wheelieAngle - (bikeWheelie.noTurnAngle - blend)) / blend);
}

float BrivoBikeController::WheelieLeanBlend() const {
    // A hop counts as riding on the ground here, so that the lean and the yaw filters do not
    // switch to the wheelie's settings for a moment.
    return EmPulinho ? 0 : Share(wheelieAngle, bikeWheelie.leanHandoffAngle, 1);
}

} // namespace Brivo_Pro
