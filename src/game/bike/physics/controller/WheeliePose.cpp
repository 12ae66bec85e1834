// What the wheelie's angle does to the transforms and colliders, and the sideways roll on one wheel.

#include "engine/physics/CapsuleCollider.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/NaoEChaoDaMoto.h"

namespace Brivo_Pro {
namespace {

/// Metres that a capsule must be off by before it is rebuilt.
constexpr float kCapsuleTolerance = 0.002f;
// In degrees. Below this, ResolveWheelieGroundContact leaves the rear wheel's contact as it finds
// it.
constexpr float kOwnContactFromAngle = 0.5f;
// The ray starts one radius above the axle, so 6 radii of length reach 5 radii below it.
constexpr float kPenetrationRayInRadii = 6;
constexpr float kCounterLeanFullAngle = 6;
constexpr float k_PassoDaMola = 0.01f;
constexpr int kMostSpringSteps = 64;
// With the front down the tip-over timer drains at three times real time, so 0.3 s built up is
// gone in 0.1 s.
constexpr float kTipOverRecoveryRate = 3;

} // namespace

// The order matters: the pivot is worked out from the rest position, and ApplyWheelieTransform
// does nothing until wheelieInitialized is set.
void BrivoBikeController::SetupWheelie() {
    wheelieBaseLocalPos = bikeReferences.WheelieTransform->localPosition();
    wheeliePivotLocal = ComputeWheeliePivotLocal();
    if (bikeWheelie.keepColliderLevel && bikeReferences.collider)
        bikeReferences.collider->transform()->setParent(bikeReferences.Rotator, Keep::World);
    wheelieInitialized = true;
    ApplyWheelieTransform();
}

// Gives the rear axle in the space of WheelieTransform's parent, as if that transform stood
// unturned at its rest position. The current wheelie pose therefore has to be kept out of the sum,
// which the inverse transform does.
Vec3 BrivoBikeController::ComputeWheeliePivotLocal() const {
    return bikeReferences.WheelieTransform->inverseTransformPoint(bikeReferences.RearWheel->position()) +
           wheelieBaseLocalPos;
}

float BrivoBikeController::PhysicsAlpha() {
    return Time::physicsStep() > 0 ? Time::physicsBlend() : 1;
}

void BrivoBikeController::ApplyWheelieTransform() {
    if (!wheelieInitialized) return;
    wheeliePivotLocal = ComputeWheeliePivotLocal();
    // Blends the last two physics angles, so that the pose moves smoothly on frames that fall
    // between steps. With no physics step the blend is 1 and the newest angle is used.
    const float pitch = math::lerp(wheelieAnglePrevious, wheelieAngle, PhysicsAlpha());
    const Quat turn = Quat::angleAxis(-(wheelieRoll + inclinaNaPuxadaAtual), Vec3::forward()) *
                      Quat::angleAxis(-pitch, Vec3::right());
    // Turns the rest position about the rear axle instead of the transform's own origin. With no
    // turn the pivot cancels out and the rest position comes back exactly.
    bikeReferences.WheelieTransform->setLocalPose(wheeliePivotLocal + turn * (wheelieBaseLocalPos - wheeliePivotLocal),
                                                  turn);
    isDoingWheelie = wheelieAngle > kFrontUpAngle;
}

void BrivoBikeController::FitLevelColliderToWheelie() {
    if (!wheelieInitialized || !bikeWheelie.keepColliderLevel || !bikeReferences.collider) return;
    // The level shape is recorded once, and each later fit starts from it. Fitting from the
    // current shape would shrink the capsules a little more each time.
    if (levelCapsules.empty()) {
        for (const auto& capsule : bikeReferences.collider->getAllInChildren<CapsuleCollider>(Inactive::Include))
            levelCapsules.push_back({capsule, capsule->center(), capsule->height()});
    }
    for (const LevelCapsule& level : levelCapsules) {
        if (level.capsule) FitLevelCapsule(level);
    }
}

/// Ends the capsule at the lifted front tyre, so that it hits nothing that the bike is seen to miss.
void BrivoBikeController::FitLevelCapsule(const LevelCapsule& level) const {
    CapsuleCollider& capsule = *level.capsule;
    // An infinite limit, kept while the front is down, makes the code below restore the level
    // shape.
    float limit = math::kInfinity;
    if (wheelieAngle > kFrontUpAngle && bikeReferences.FrontWheel) {
        const Transform& frame = *capsule.transform();
        const float scale = math::abs(frame.worldScale().z);
        // The radius is in world metres and the limit in the capsule's own units: at a scale of
        // 0.5, a radius of 0.3 counts as 0.6.
        limit = frame.inverseTransformPoint(bikeReferences.FrontWheel->position()).z +
                bikeGeometry.FrontWheelRadius / (scale > 0.0001f ? scale : 1);
    }

    const Vec3 centre = capsule.center();
    if (capsule.axis() != CapsuleCollider::Axis::Z) {
        // A capsule that doesn't lie along Z keeps its size and only slides back, never ahead of
        // its level place.
        const float z = math::min(level.levelCenter0.z, limit - capsule.radius());
        if (math::abs(z - centre.z) > kCapsuleTolerance) capsule.setCenter(centre.withZ(z));
        return;
    }
    const float back = level.levelCenter0.z - level.levelHeight0 / 2;
    // The back end stays put and the front is cut at the limit, but never to less than the two
    // round ends need. With centre 0, height 1.8, radius 0.3 and limit 0.5, the back is -0.9, the
    // height becomes 1.4 and the centre -0.2.
    const float front = math::max(math::min(back + level.levelHeight0, limit), back + 2 * capsule.radius());
    if (math::abs(front - (centre.z + capsule.height() / 2)) <= kCapsuleTolerance) return;
    capsule.setHeight(front - back);
    capsule.setCenter(centre.withZ((back + front) / 2));
}

/// The rear wheel's own ray tilts with the bike, so in a wheelie the ground is found straight down instead.
void BrivoBikeController::ResolveWheelieGroundContact() {
    if (!wheelieInitialized || wheelieAngle < kOwnContactFromAngle) return;
    const BikeReferences& parts = bikeReferences;
    const Vec3 up = parts.Rotator->up();
    const float radius = bikeGeometry.RearWheelRadius;
    const LayerMask ground = bikeSettings.drivableLayerMask;

    const float travel = 1 - Share(wheelieAngle, bikeWheelie.suspensionFadeAngle, 1);
    parts.RearWheel->setLocalPosition(parts.RearWheel->localPosition() * travel);

    RayHit hit;
    // Cast from the wheel's parent along the Rotator's up, which leaves out the wheelie's pitch. A
    // miss keeps the contact that was there before.
    if (NaoEChaoDaMoto::RaioDeChao(parts.RearWheelParent->position() + up * radius, -up, hit, maxRearRaycastDistance,
                                   ground)) {
        rearWheelIsGrounded = true;
        groundNormal_rear = hit.normal;
        rearWheelHit = hit;
    }

    const Vec3 axle = parts.RearWheel->position();
    if (!NaoEChaoDaMoto::RaioDeChao(axle + up * radius, -up, hit, kPenetrationRayInRadii * radius, ground)) return;
    // How far the tyre is below the surface: a radius of 0.3 with the axle 0.25 above the hit
    // gives 0.05. The lift that follows is capped by maxGroundCorrection, and
    // ApplyWheelieTransform sets the pose afresh, so a lift made before it would be lost.
    const float sunk = radius - dot(up, axle - hit.point);
    if (sunk > 0)
        parts.WheelieTransform->translate(up * math::min(math::max(bikeWheelie.maxGroundCorrection, 0), sunk),
                                          Space::World);
}

void BrivoBikeController::AtualizarInclinaNaPuxada(float dt) {
    const BikeWheelie& tuning = bikeWheelie;
    const bool frenteNoAr = wheelieAngle >= kFrontUpAngle && !EmPulinho;
    // Compares with the last call's state, so it must run before frenteNoChaoHa and
    // frenteNoArAntes are updated below. The front must have been down long enough for this to
    // count as a new wheelie.
    const bool acabouDeSubir = frenteNoAr && !frenteNoArAntes && frenteNoChaoHa >= kFrontDownForNewWheelie;
    if (acabouDeSubir && inclinaNaPuxadaTimer < 0 && tuning.inclinaContraNaPuxada > 0 &&
        math::abs(CurrentSteerInput) >= kSteeringIntoTurn) {
        inclinaNaPuxadaTimer = 0;
        // The side is fixed here, so steering the other way midway doesn't flip the lean. A timer
        // of -1 means that no lean is running.
        inclinaNaPuxadaLado = math::sign(CurrentSteerInput);
    }
    frenteNoChaoHa = frenteNoAr ? 0 : frenteNoChaoHa + dt;
    frenteNoArAntes = frenteNoAr;

    // Cleared first, so that both early returns leave no lean behind.
    inclinaNaPuxadaAtual = 0;
    if (inclinaNaPuxadaTimer < 0) return;
    inclinaNaPuxadaTimer += dt;
    const float progresso = inclinaNaPuxadaTimer / math::max(tuning.inclinaContraNaPuxadaTempo, 0.2f);
    if (progresso >= 1) {
        inclinaNaPuxadaTimer = -1;
        return;
    }
    const float deitada = SignedDegrees(bikeReferences.LeanTransform->localEulerAngles().z);
    // The offset that brings the roll, less the lean already there, to the wanted angle against
    // the steering. With side 1, angle 8, roll 2 and lean -10 it is -8 - 12 = -20, before the cap
    // and the fades.
    const float desvio = -inclinaNaPuxadaLado * math::abs(tuning.inclinaContraNaPuxada) - (wheelieRoll - deitada);
    inclinaNaPuxadaAtual = math::clamp01(wheelieAngle / kCounterLeanFullAngle) * Envelope(progresso, 0.3f, 0.45f) *
                           ClampAbs(desvio, math::max(tuning.inclinaContraNaPuxadaMaxima, 0));
}

/// The share of the roll that is allowed: none at the pop, and all of it a moment later.
float BrivoBikeController::UpdateStraightenOnPop(float dt) {
    const bool down = bikeInput.Wheelie > 0;
    // Only a fresh press starts the timer; holding the button doesn't restart it.
    if (down && !wheelieButtonWasDown && wheelieCanLift && wheelieAngle < bikeWheelie.throttleControlAngle)
        straightenTimer = math::max(bikeWheelie.straightenOnPopTime, 0);
    wheelieButtonWasDown = down;
    if (straightenTimer <= 0) return 1;
    straightenTimer -= dt;
    return math::smooth01(1 - Share(straightenTimer, bikeWheelie.straightenOnPopTime, 0.01f));
}

// A damped spring in steps of about 0.01 s, as one long step could make a stiff spring overshoot
// and grow. A dt of 0.025 takes 3 steps. The rate is updated before the roll that uses it, which
// helps stability. A taxaMaxima of 0 means no rate limit.
void BrivoBikeController::IntegrarMolaDoRoll(float alvo, float rigidez, float amortecimento, float taxaMaxima,
                                             float dt) {
    if (dt <= 0) return;
    const int passos = math::clamp(math::ceilToInt(dt / k_PassoDaMola), 1, kMostSpringSteps);
    const float passo = dt / passos;
    for (int i = 0; i < passos; ++i) {
        wheelieRollRate += passo * ((alvo - wheelieRoll) * rigidez - wheelieRollRate * amortecimento);
        if (taxaMaxima > 0) wheelieRollRate = ClampAbs(wheelieRollRate, taxaMaxima);
        wheelieRoll += passo * wheelieRollRate;
    }
}

void BrivoBikeController::UpdateWheelieRoll() {
    if (!wheelieInitialized) return;
    const BikeWheelie& tuning = bikeWheelie;
    const float dt = steeringStep;
    Approach(turnAuthoritySmoothed, RawTurnAuthority(), LagShare(tuning.turnAuthorityResponse, dt));
    // The sideways acceleration that a lean of maxRoll balances: gravity times its tangent, so 45
    // degrees would give one gravity.
    wheelieMaxLateral = bikeSettings.gravity * math::tanDeg(tuning.maxRoll);

    if (wheelieAngle < kFrontUpAngle || EmPulinho) {
        IntegrarMolaDoRoll(0, tuning.rollStiffness, tuning.rollDamping, 0, dt);
        // Both smoothing stages follow the real roll while the front is down, so the next
        // wheelie's target starts from there without a jump.
        rollAlvo1 = rollAlvo2 = wheelieRoll;
        tipOverTimer = math::moveTowards(tipOverTimer, 0, kTipOverRecoveryRate * dt);
        return;
    }

    const float speed = math::abs(localBikeVelocity.z);
    wheelieMaxLateral *= Ramp(speed, tuning.minRollSpeed, tuning.rollControlSpeed - tuning.minRollSpeed, 0.1f);
    const float blend = WheelieLeanBlend();
    const float smoothing = pesoEntradaUltimo * blend * math::clamp01(tuning.curvaSuaveNoGrau);

    const float byRider = tuning.riderRoll * (1 - Share(speed, tuning.riderRollFadeSpeed, 0.1f));
    const float byAngle = tuning.highAngleRoll *
                          Ramp(wheelieAngle, tuning.leanHandoffAngle, tuning.balanceAngle - tuning.leanHandoffAngle, 1);
    const float wanted = smoothSteer * (byRider + byAngle) +
                         WheelieTurnLean(speed, math::lerp(yawRate, alvoDaGuinadaParaORoll, smoothing));

    const float target = SmoothRollTarget(UpdateStraightenOnPop(dt) * blend * wanted, smoothing, dt);
    IntegrarMolaDoRoll(target, tuning.rollStiffness, tuning.rollDamping, tuning.rollRateMax, dt);

    // A lean that was asked for isn't a fall, so the limit grows with it. The target already
    // carries the blend, which is divided out again here. If the limit is 30 and the margin 8, a
    // roll of 35 resets the timer and one of 40 runs it.
    const float allowed =
        std::max({tuning.maxRoll, math::abs(wanted), smoothing * math::abs(target) / math::max(blend, 0.001f)});
    if (math::abs(wheelieRoll) - allowed <= tuning.tipOverMargin) {
        tipOverTimer = 0;
        return;
    }
    tipOverTimer += dt;
    if (tuning.crashEnabled && tipOverTimer >= tuning.tipOverTime) TriggerWheelieCrash();
}

/// The roll that balances a turn at `yaw` rad/s. At speed it shows how hard the rider steers instead.
float BrivoBikeController::WheelieTurnLean(float speed, float yaw) const {
    const BikeWheelie& tuning = bikeWheelie;
    const float range = math::max(tuning.maxRoll * math::max(tuning.turnRollBoost, 1), 1);
    const float balancing = math::atan2Deg(speed * yaw, math::max(bikeSettings.gravity, 1));
    // A soft limit that keeps the sign: small leans pass almost unchanged, and large ones near the
    // range without reaching it. A balancing lean of 30 with a range of 30 gives about 25.2.
    const float limited = balancing / std::pow(std::pow(math::abs(balancing) / range, 4.0f) + 1, 0.25f);

    const float effort =
        std::pow(Share(math::abs(yaw), WheelieYawCapacity(speed), 0.01f), math::clamp(tuning.turnLeanShape, 0.4f, 1));
    return math::lerp(limited, math::sign(limited) * range * effort,
                      math::clamp01(tuning.turnLeanFollowsCurve) * HighSpeedShare(speed));
}

float BrivoBikeController::SmoothRollTarget(float target, float weight, float dt) {
    // Without smoothing both stages are kept on the target, so that smoothing can fade in later
    // without a jump.
    if (weight <= 0 || bikeWheelie.curvaSuaveRoll <= 0.0001f) return rollAlvo1 = rollAlvo2 = target;
    const float share = LagShare(1 / bikeWheelie.curvaSuaveRoll, dt);
    Approach(rollAlvo1, target, share);
    // The second stage follows the first, so a sudden change of target starts gently instead of at
    // full rate.
    Approach(rollAlvo2, rollAlvo1, share);
    return math::lerp(target, rollAlvo2, weight);
}

} // namespace Brivo_Pro
