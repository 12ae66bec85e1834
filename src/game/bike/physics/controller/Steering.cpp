// From the steering input to the filters that the yaw and the lean read, and to the handlebar.

#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace Brivo_Pro {
namespace {

/// The least opposite lock shown in a skid.
constexpr float k_GuidaoNoFreioDeMao = 12;
// Per second, so a weight crosses from 0 to 1 in a fifth of a second. At a step of 0.02 s that is
// 0.1 a step.
constexpr float kWeightRate = 5;
// Per second as well: the bars pass between the animated angle and the turn's own in a quarter of
// a second.
constexpr float kHandlebarHandOverRate = 4;
constexpr float kYawRateResponse = 12;
/// Rolling back faster than this, the speed tables no longer apply.
constexpr float kReversing = -0.5f;
// In degrees. Short of 90 the tangent stays finite; at 80 it is about 5.7.
constexpr float kWidestSteer = 80;

/// The smaller of the two, with the corner rounded off by 2.
float SoftMinimum(float a, float b) {
    // The result lies below both inputs. Two equal inputs of 30 give 28, while 30 and 60 give
    // about 29.9, so the rounding only shows where the two are close.
    return (a + b - std::sqrt(math::square(a - b) + 16)) / 2;
}

} // namespace

void BrivoBikeController::ReadSteerInput() {
    // The sum is limited to 1 either way before the scale is applied, so a scale above 1 can still
    // carry the input past 1. Left and right held together cancel out.
    CurrentSteerInput =
        externalSteerScale * ClampAbs(bikeInput.SteeringRight - bikeInput.SteeringLeft + externalSteerAdd, 1);
}

/// Neither a stunt nor the hand brake is turning the bike.
bool BrivoBikeController::TurnsFreely() const {
    // A yaw scale above 1 still counts as free; only a reduction does not.
    return !externalYawPivot && math::abs(externalYawRate) < 0.01f && externalYawScale > 0.999f && !isApplyingHandBrake;
}

/// How far the turn is eased in: not at all at walking pace.
float BrivoBikeController::TurnInWeight() const {
    const BikeWheelie& tuning = bikeWheelie;
    if (!TurnsFreely()) return 0;
    return Ramp(localBikeVelocity.z, tuning.turnInMinSpeed, tuning.turnInFullSpeed - tuning.turnInMinSpeed, 0.1f);
}

// Runs the steering input through a ramp of constant speed and then four lags in a row, and moves
// the weights that say how much of the result is used.
void BrivoBikeController::AtualizarCurvaSuave() {
    const BikeSettings& settings = bikeSettings;
    const float dt = steeringStep;
    const float rate = math::max(settings.turnLerpSpeed, 0.1f);
    const float share = LagShare(rate / math::max(settings.curvaSuaveTempo, 0.01f), dt);
    curvaRampa =
        math::moveTowards(curvaRampa, CurrentSteerInput, dt * rate * math::max(settings.curvaSuaveRampa, 0.05f));
    // Kept before the third lag moves, so that the two values together show its change over this
    // step.
    curvaEstado3Anterior = curvaEstado3;
    // Each lag follows the one before it as already updated in this step, so the order of these
    // four calls sets the delay of the chain.
    Approach(curvaEstado1, curvaRampa, share);
    Approach(curvaEstado2, curvaEstado1, share);
    Approach(curvaEstado3, curvaEstado2, share);
    Approach(curvaEstado4, curvaEstado3, share);

    const bool onTwoWheels = !EmpinadaParaACurva();
    const float curve = TurnInWeight() * math::clamp01(settings.curvaSuaveNoChao);
    const float tables =
        TurnsFreely() && localBikeVelocity.z > kReversing ? math::clamp01(settings.curvaPorVelocidade) : 0;
    const float step = kWeightRate * dt;
    // The three weights differ in what switches them off. The eased curve needs the ground and
    // both wheels, the speed table for the steering needs only both wheels and so lasts through a
    // jump, and the one for the lean needs only the ground and so lasts through a wheelie.
    pesoCurvaSuave = math::moveTowards(pesoCurvaSuave, bikeIsGrounded && onTwoWheels ? curve : 0, step);
    pesoPorVelocidade = math::moveTowards(pesoPorVelocidade, onTwoWheels ? tables : 0, step);
    pesoDeitaPorVelocidade = math::moveTowards(pesoDeitaPorVelocidade, bikeIsGrounded ? tables : 0, step);
}

float BrivoBikeController::EstadoDaCurvaParaAGuinada() const {
    // At 0 the yaw follows the third lag, at 1 the later fourth.
    return math::lerp(curvaEstado3, curvaEstado4, bikeSettings.curvaSuaveGuinadaAtras);
}

// Measures the turn rate from how far the frame really turned since the last call, so turns made
// by other code count too.
void BrivoBikeController::UpdateYawRate() {
    const float dt = steeringStep;
    const float yaw = bikeReferences.Rotator->eulerAngles().y;
    const float turned = math::deltaAngle(std::exchange(lastYaw, yaw), yaw);
    // AddTurning leaves here the degrees its filters held back. Adding a share of them lets the
    // rate run ahead of the visible turn; the exchange clears them so that they count once.
    const float owed = std::exchange(guinadaDevidaGraus, 0.0f) * math::clamp01(bikeWheelie.turnInRollLead);
    Approach(yawRate, math::kDegToRad * (turned + owed) / math::max(dt, 0.00001f), LagShare(kYawRateResponse, dt));
}

/// The steering angle that gives the table's turn rate at this speed.
float BrivoBikeController::EstercoPorVelocidade() const {
    const BikeSettings& settings = bikeSettings;
    const float speed = math::abs(localBikeVelocity.z);
    // Above 1 this raises the turn rate but not the cap, which it can only lower.
    const float sensitivity = settings.maxTurnAngle / math::max(settings.sensibilidadeDaTabela, 1);
    const float cap = math::clamp(math::min(sensitivity, 1) * settings.estercoMaximoDaTabela, 1, kWidestSteer);
    // The angle below divides by speed and means nothing without a wheelbase, so a standing bike
    // gets the full cap.
    if (wheelbase <= 0.0001f || speed < 0.05f) return cap;
    const float turnRate = math::max(settings.giroPorVelocidade.evaluate(speed * kKmhPerMps), 0);
    // The inverse of the yaw rate in WantedYaw, speed * tan(angle) / wheelbase. With 60 deg/s from
    // the table, a wheelbase of 1.5 m and 10 m/s, the arctangent of 0.157 is 8.9 degrees; a cap of
    // 30 rounds that to about 8.7.
    return SoftMinimum(cap, AtanDeg(math::kDegToRad * sensitivity * turnRate * wheelbase / speed));
}

void BrivoBikeController::steeringAnimation(float direction) {
    const BikeSettings& settings = bikeSettings;
    const float dt = steeringStep;
    const float speed = math::abs(localBikeVelocity.z);
    // More than animation: WantedYaw multiplies its steering by this angle, so a change here
    // changes how the bike turns.
    currentSteerAngle = settings.maxTurnAngle * bikeCurves.SteeringCurve.evaluate(speed / settings.maxSpeed);
    if (pesoPorVelocidade > 0) Approach(currentSteerAngle, EstercoPorVelocidade(), pesoPorVelocidade);

    float lock = currentSteerAngle;
    if (isApplyingHandBrake) {
        // The sign is against the input. A lock of 5 with a maximum of 30 shows as -12, but a
        // maximum below 12 still wins. Only the local lock changes, not the angle the yaw uses.
        const float opposite = -math::min(settings.maxTurnAngle, math::max(math::abs(lock), k_GuidaoNoFreioDeMao));
        lock = driftSteerFollowsInput ? settings.maxTurnAngle : opposite;
    }
    float response = settings.steeringAnimationSpeed;
    // May also replace the response, which is passed by reference.
    float shown = CounterSteer(lock * direction, direction, response);
    // The limit never cuts into the counter-steer that the wheelie settings allow.
    if (settings.guidaoVisualMaximo > 0)
        shown = ClampAbs(shown, math::max(settings.guidaoVisualMaximo, bikeWheelie.counterSteerMaxAngle));

    const bool followsTurn = bikeIsGrounded && !EmpinadaParaACurva() && !isApplyingHandBrake;
    guidaoPelaFisicaFator = math::moveTowards(guidaoPelaFisicaFator, followsTurn ? 1 : 0, kHandlebarHandOverRate * dt);

    Quat target = Quat::angleAxis(shown, Vec3::up());
    float share = response * dt;
    if (const std::optional<float> ofTurn = HandlebarAngleOfTurn()) {
        const float weight = guidaoPelaFisicaFator * math::clamp01(settings.groundSteerVisualFollowsTurn);
        target = slerp(target, Quat::angleAxis(*ofTurn, Vec3::up()), weight);
        // Between 0.5 and 2 m/s the smoothing gives way to following the turn at once, since that
        // angle comes from a yaw already filtered.
        share = math::lerp(share, 1, weight * math::inverseLerp(0.5f, 2, speed));
    }
    Transform& bars = *bikeReferences.BikeSteering;
    bars.setLocalRotation(slerp(bars.localRotation(), target, share));
}

/// In a wheelie the bars turn against the lean, as a rider's counterweight.
float BrivoBikeController::CounterSteer(float angle, float direction, float& response) const {
    const BikeWheelie& tuning = bikeWheelie;
    if (!tuning.counterSteerFixedAngle)
        return angle * math::lerp(1, -tuning.counterSteer, Share(wheelieAngle, tuning.balanceAngle, 1));

    const float weight = math::smooth01(Ramp(wheelieAngle, tuning.counterSteerStartAngle,
                                             tuning.counterSteerFullAngle - tuning.counterSteerStartAngle, 1));
    // Positive when leaning right, as the bike's right side then points below the frame's
    // horizontal.
    const float lean = math::asinDeg(-dot(bikeReferences.LeanTransform->right(), bikeReferences.Rotator->up()));
    const float smoothing = pesoEntradaUltimo * WheelieLeanBlend() * math::clamp01(tuning.curvaSuaveNoGrau);
    const float counter = lean * tuning.counterSteerPerLeanDegree +
                          math::lerp(direction, smoothSteer, smoothing) * tuning.counterSteerInputLead;
    response = math::lerp(response, tuning.counterSteerResponse, weight);
    return math::lerp(angle, -ClampAbs(counter, math::max(tuning.counterSteerMaxAngle, 0)), weight);
}

/// The angle about the raked, leaning steering axis that points the front wheel along the turn.
std::optional<float> BrivoBikeController::HandlebarAngleOfTurn() const {
    const Ref<Transform> head = bikeReferences.BikeSteering->parent();
    if (bikeSettings.groundSteerVisualFollowsTurn <= 0 || guidaoPelaFisicaFator <= 0 || !head) return std::nullopt;

    // A projected up that is still near zero gives no plane to work in, so the world's up stands
    // in.
    const Vec3 up = projectedBikeUp.lengthSquared() > 0.5f ? projectedBikeUp : Vec3::up();
    const Vec3 forward = projectOnPlane(bikeReferences.Rotator->forward(), up).normalized();
    // The rolling direction on the ground: forward, plus the tangent of the steer angle to the
    // right.
    const Vec3 heading = forward + cross(up, forward) * math::tanDeg(ClampAbs(groundFrontSteerAngle, kWidestSteer));
    const float ahead = dot(heading, head->forward());
    if (math::abs(ahead) <= 0.0001f) return std::nullopt;
    // Measured in the steering head's own axes, which drops the part of the heading along the
    // steering axis. A heading square to the head's forward has no usable ratio and has returned
    // above.
    const float degrees = AtanDeg(dot(heading, head->right()) / ahead);
    return bikeSettings.guidaoVisualMaximo > 0 ? ClampAbs(degrees, bikeSettings.guidaoVisualMaximo) : degrees;
}

} // namespace Brivo_Pro
