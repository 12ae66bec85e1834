/*
 * Runs a bike on two clocks that share its state. onPhysicsStep turns that state into forces on
 * the rigid body: gravity, suspension, friction, drive and wheelie. onUpdate places the wheels,
 * aligns the Rotator, steers and leans in slices, then updates smoke, marks and sound. Input is
 * stored by provideInput and stays in force until the next call. onCreate has to run before
 * onStart, which sizes the skid marks made there, and onEnable clears the wheelie, roll and
 * steering state left from an earlier use.
 */
#include "game/bike/physics/BrivoBikeController.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/CameraController.h"
#include "game/bike/physics/SkidmarkController.h"

namespace Brivo_Pro {
namespace {

/// Metres up to which a squeal is at full volume, so that the camera behind the bike hears it.
constexpr float k_ChiadoSemQuedaAte = 8;
constexpr float kLongFrame = 0.06f;
constexpr float kBetweenLongFrameStamps = 2;
constexpr float kSteerDeadZone = 0.01f;
/// A frame a hair longer than a physics step is still taken whole.
constexpr float kSliceSlack = 0.05f;
// Limits the work after a stall; beyond it the slices grow longer instead of more numerous. With a
// 0.02 s physics step, a 0.5 s frame asks for 25 slices and gets 12 of about 0.042 s.
constexpr int kMostSlices = 12;
/// A parked bike this slow (m/s) for so long (s) is put to sleep, as the physics world does with a body left alone.
constexpr float kRestingSpeed = 0.05f;
constexpr float kRestBeforeSleep = 0.5f;

/// From the top of the wheel, down its suspension's axis, to the ground under it when fully extended.
float RayLength(float radius, float wheelAngle) {
    // The first radius reaches from the top of the wheel to its centre, the second from there to
    // the ground along the tilted axis. A radius of 0.3 gives 0.6 at 0 degrees and 0.9 at 60. The
    // angle must stay below 90, where the cosine is zero.
    return radius + radius / math::cosDeg(wheelAngle);
}

} // namespace

void BrivoBikeController::onCreate() {
    CreateSkidmarks();
    CreateTireSmoke();
}

void BrivoBikeController::CreateSkidmarks() {
    if (!bikeReferences.skidmarksModelo) {
        Log::warning("{}: no skid-mark model is assigned.", name());
        return;
    }
    const Ref<SceneObject> marks = clone(bikeReferences.skidmarksModelo.get());
    skidmarkController = marks->get<SkidmarkController>();
    if (skidmarkController) return;
    Log::warning("{}: the skid-mark model has no skid-mark controller.", name());
    // A clone without the controller is of no use and is not kept; skidmarkController then stays
    // null, which its users have to test.
    destroy(marks.get());
}

void BrivoBikeController::CreateTireSmoke() {
    if (!bikeReferences.tireSmokeModelo) {
        Log::warning("{}: no tyre-smoke model is assigned.", name());
        return;
    }
    const Ref<SceneObject> smoke = clone(bikeReferences.tireSmokeModelo.get(), bikeReferences.RearWheel.get());
    smoke->transform()->setLocalPosition(Vec3::up() * bikeGeometry.RearWheelRadius);
    tireSmoke_ps = smoke->get<ParticleSystem>();
    if (tireSmoke_ps)
        tireSmoke_ps->stop();
    else
        Log::warning("{}: the tyre-smoke model has no particle system.", name());
}

void BrivoBikeController::onEnable() {
    // Assigns only the BikeTurnFilters base, which returns its fields to their defaults and leaves
    // the rest of the controller alone.
    static_cast<BikeTurnFilters&>(*this) = {};
    brakeRamp = 0;
    externalHopPeak = 0;

    wheelieAngle = wheelieAnglePrevious = wheelieAngularVelocity = 0;
    wheelieLiftEffort = throttleLiftRamp = lastLongSpeed = smoothedLongAccel = 0;
    wheelieCrashed = isDoingWheelie = wheelieForcedLoopOut = wheelieOnExternalLimit = EmPulinho = false;

    wheelieRoll = wheelieRollRate = rollAlvo1 = rollAlvo2 = tipOverTimer = straightenTimer = 0;
    turnAuthoritySmoothed = 1;
    inclinaNaPuxadaAtual = 0;
    inclinaNaPuxadaTimer = -1;
    frenteNoChaoHa = 1;
    wheelieButtonWasDown = frenteNoArAntes = false;

    // Shows the cleared angles at once, so that a bike disabled in mid-wheelie does not come back
    // still pitched up.
    ApplyWheelieTransform();
}

void BrivoBikeController::onStart() {
    const BikeReferences& parts = bikeReferences;
    // AddGravity supplies the pull in onPhysicsStep; with the body's own gravity on as well, it
    // would count twice.
    parts.BikeRb->setUsesGravity(false);
    wasGrounded = bikeIsGrounded;
    maxFrontRaycastDistance = RayLength(bikeGeometry.FrontWheelRadius, bikeGeometry.FrontWheelAngle);
    maxRearRaycastDistance = RayLength(bikeGeometry.RearWheelRadius, bikeGeometry.RearWheelAngle);
    wheelbase = distance(parts.FrontWheel->position(), parts.RearWheel->position());
    projectedBikeForward = parts.Rotator->forward();
    projectedBikeUp = parts.Rotator->up();
    const Vec3 mountLine = (parts.FrontWheelParent->position() - parts.RearWheelParent->position()).normalized();
    // Differs from zero when the wheel mounts do not lie level along the Rotator. Mounts 1 m apart
    // along its forward axis, one of them 0.1 m higher, give about 5.7 degrees.
    projectedForwardOffsetAngle = angle(parts.Rotator->forward(), mountLine);
    if (skidmarkController) skidmarkController->SkidmarkWidth = bikeGeometry.RearWheelWidth;
    PrepararChiado();
    SetupWheelie();
}

void BrivoBikeController::PrepararChiado() {
    const Ref<SoundSource> chiado = bikeAudio.SkidSound;
    if (!chiado) return;
    chiado->object()->setActive(true);
    chiado->setEnabled(true);
    chiado->setLooping(true);
    // Raises the distance but does not lower it: 3 becomes 8, while 10 stays 10.
    chiado->setMinDistance(math::max(chiado->minDistance(), k_ChiadoSemQuedaAte));
}

void BrivoBikeController::onDestroy() {
    // The marks were cloned without a parent, so destroying the bike would not take them along.
    if (skidmarkController) destroy(skidmarkController->object().get());
    // The cameras have left the bike's hierarchy, and would outlive it.
    if (bikeReferences.cameraController) destroy(bikeReferences.cameraController->object().get());
}

void BrivoBikeController::onPhysicsStep() {
    RigidBody& body = *bikeReferences.BikeRb;
    // Its own gravity and springs would keep it awake for good; a touch, a rider or a command wakes it instead.
    if (LeftAsleep()) {
        // Nothing below runs for a sleeping body, so localBikeVelocity keeps its last value and no
        // force wakes it.
        if (body.isAsleep()) return;
        const bool resting = bikeIsGrounded && body.velocity().length() < kRestingSpeed &&
                             body.angularVelocity().length() < kRestingSpeed;
        // The rest has to be unbroken: one step in the air or above the limit starts the count
        // again. With 0.02 s steps, sleep comes after about 25 quiet ones.
        secondsAtRest = resting ? secondsAtRest + Time::delta() : 0;
        if (secondsAtRest >= kRestBeforeSleep) {
            secondsAtRest = 0;
            body.sleep();
            return;
        }
    } else {
        secondsAtRest = 0;
    }
    localBikeVelocity = bikeReferences.Rotator->inverseTransformDirection(body.velocity());
    if (pendingYawPivotShift.lengthSquared() > 0) {
        // The shift is applied here, on the physics clock, and cleared so that it moves the body
        // only once. Until then LeftAsleep counts it as a reason to stay awake.
        body.moveTo(body.position() + pendingYawPivotShift);
        pendingYawPivotShift = {};
    }
    UpdateBrakeRamp();
    UpdateWheeliePhysics();
    AddGravity();
    calculateSuspensionParams();
    AddSuspension();
    AddFriction();
    AddWheelieDrag();
    HandleAccelerationAndReverse();
    HandleBurnoutAndRotation();
    UpdateGearShift();
}

bool BrivoBikeController::LeftAsleep() const {
    const BikeInput& input = bikeInput;
    // The inputs are compared with exactly zero, so even a trace of throttle or steering keeps the
    // bike simulated. A forced loop-out or a hop in progress does too.
    return unridden && input.Accelerate == 0 && input.Reverse == 0 && input.HandBrake == 0 && input.SteeringLeft == 0 &&
           input.SteeringRight == 0 && input.Wheelie == 0 && pendingYawPivotShift.lengthSquared() == 0 &&
           !wheelieForcedLoopOut && externalHopPeak <= 0;
}

void BrivoBikeController::onUpdate() {
    const float dt = Time::delta();
    const BikeReferences& parts = bikeReferences;

    AtualizarInclinaNaPuxada(dt);
    // The pitch is applied before the wheels are placed, so that their ground contacts are found
    // for this frame's wheelie angle.
    ApplyWheelieTransform();
    FitLevelColliderToWheelie();

    PlaceWheelOnGround(*parts.FrontWheelParent, *parts.FrontWheel, bikeGeometry.FrontWheelRadius,
                       bikeGeometry.FrontWheelAngle, maxFrontRaycastDistance, frontWheelHit, frontWheelIsGrounded,
                       groundNormal_front, true, frontGroundNearby);
    PlaceWheelOnGround(*parts.RearWheelParent, *parts.RearWheel, bikeGeometry.RearWheelRadius,
                       bikeGeometry.RearWheelAngle, maxRearRaycastDistance, rearWheelHit, rearWheelIsGrounded,
                       groundNormal_rear, true, rearGroundNearby);
    ResolveWheelieGroundContact();
    calculateSurfaceParams();
    AlignRotator(*parts.Rotator, projectedBikeForward, projectedBikeUp);

    ReadSteerInput();
    // The filters and the yaw are stepped as a frame of at most a physics step, so that a key held as long turns
    // and leans the bike as far at twelve frames a second as at sixty.
    const int slices = math::clamp(math::ceilToInt(dt / Time::physicsStep() - kSliceSlack), 1, kMostSlices);
    // With a 0.02 s physics step, a frame of 1/12 s gives 4.17 steps, less the slack 4.12, hence 5
    // slices of about 0.0167 s. A 0.0205 s frame stays whole.
    steeringStep = dt / slices;
    for (int i = 0; i < slices && isActiveAndEnabled(); ++i) SteerLeanAndTurn();
    ApplyBurnoutRotation();

    tireAnimation();
    UpdateEngineSound();
    CalculateWheelSlips();
    UpdateSkidmarks();
    UpdateTireSmoke();
    UpdateSkidSound();

    if (dt >= kLongFrame && Time::unscaledNow() - ultimoQuadroLongoLogado > kBetweenLongFrameStamps)
        ultimoQuadroLongoLogado = Time::unscaledNow();
}

void BrivoBikeController::SteerLeanAndTurn() {
    const float steerRate = EmpinadaParaACurva() ? bikeWheelie.steerResponse : bikeSettings.turnLerpSpeed;
    // The exponential share makes the result independent of the slicing while the input holds. At
    // a rate of 5, one step of 0.02 s closes 9.5% of the gap, and two of 0.01 s close the same.
    Approach(smoothSteer, CurrentSteerInput, LagShare(steerRate, steeringStep));
    AtualizarCurvaSuave();
    UpdateYawRate();
    UpdateWheelieRoll();
    steeringAnimation(CurrentSteerInput);
    AddTurning(CurrentSteerInput);
    // Without steering the lean returns towards zero even in the air. With steering in the air,
    // and canLeanInAir off, leaningAnimation is not called at all.
    if (math::abs(CurrentSteerInput) <= kSteerDeadZone)
        leaningAnimation(0);
    else if (bikeIsGrounded || bikeSettings.canLeanInAir)
        leaningAnimation(CurrentSteerInput);
}

void BrivoBikeController::provideInput(float accelerate, float reverse, float handBrake, float steerLeft,
                                       float steerRight, float wheelie, bool aceleradorDoGrau) {
    // Values are stored as given, without clamping, so the caller keeps them in range.
    // GrauPeloAnalogico is not among them; BikeInputProvider writes it directly before this call.
    bikeInput.Accelerate = accelerate;
    bikeInput.Reverse = reverse;
    bikeInput.HandBrake = handBrake;
    bikeInput.SteeringLeft = steerLeft;
    bikeInput.SteeringRight = steerRight;
    bikeInput.Wheelie = wheelie;
    bikeInput.AcelerandoPeloGrau = aceleradorDoGrau;
}

void BrivoBikeController::StartBike() {
    canAccelerate = true;
    if (bikeAudio.engineSound) bikeAudio.engineSound->setMuted(false);
}

void BrivoBikeController::StopBike() {
    // Cuts only the drive and the sound; physics steps go on, so a stopped bike still has its
    // suspension, friction and brakes.
    canAccelerate = false;
    if (bikeAudio.engineSound) bikeAudio.engineSound->setMuted(true);
}

void BrivoBikeController::Push(Vec3 acceleration) {
    // As an acceleration, the push has the same effect whatever the body's mass.
    bikeReferences.BikeRb->addForce(acceleration, engine::Push::Acceleration);
}

} // namespace Brivo_Pro
