// Throttle, brakes, grip, the burnout and the gear count.

#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace Brivo_Pro {
namespace {

// Seconds that the brake takes in a wheelie, where it is what saves the rider.
constexpr float kWheelieBrakeOn = 0.24f;
constexpr float kWheelieBrakeUrgencyGain = 0.12f;
constexpr float kWheelieBrakeOff = 0.07f;
constexpr float kShortestBrakeRamp = 0.01f;

/// The most of the sideways speed that one step may take away.
constexpr float kMostGrip = 0.95f;
constexpr float kSwingSteering = 0.15f;
constexpr float kSwingBelowSpeed = 1;
constexpr float kShiftPause = 0.3f;
constexpr float kShiftVolume = 0.5f;
/// Slower than this backwards, m/s, a bike is standing.
constexpr float kRollingBack = 0.01f;
/// Up to this share of the reverse's top speed, a bike rolling back is still at a walk.
constexpr float kWalkingBack = 1.5f;

/// Slows `speed` along `forward` by `strength`, which fades out below 1 m/s.
Vec3 FadingResistance(Vec3 forward, float speed, float strength) {
    return clampLength(forward * (-math::sign(speed) * strength), strength * math::abs(speed));
}

} // namespace

void BrivoBikeController::UpdateBrakeRamp() {
    const float demand = math::clamp01(math::max(bikeInput.Reverse, bikeInput.HandBrake));
    const bool comingOn = brakeRamp < demand;
    float time = comingOn ? bikeBrake.brakeRampTime : bikeBrake.brakeReleaseTime;
    if (externalBrakeRampTime >= 0 && bikeInput.HandBrake <= bikeInput.Reverse) {
        time = externalBrakeRampTime;
    } else if (wheelieAngle > kFrontUpAngle) {
        const float onTime = kWheelieBrakeOn - kWheelieBrakeUrgencyGain * WheelieBrakeUrgency();
        time = math::min(time, comingOn ? onTime : kWheelieBrakeOff);
    }
    brakeRamp = math::moveTowards(brakeRamp, demand, Time::delta() / math::max(time, kShortestBrakeRamp));
}

void BrivoBikeController::AddFriction() {
    if (!bikeIsGrounded || isBournoutRotating) return;
    const BikeSettings& settings = bikeSettings;
    const float sideways = localBikeVelocity.x;
    const float curve = bikeCurves.FrictionCurve.evaluate(math::abs(sideways / settings.maxSpeed));
    const float grip = math::min(math::max(curve, settings.minLateralGrip) * settings.frictionCoefficient *
                                     settings.lateralGripMultiplier,
                                 kMostGrip);
    const float share = isApplyingHandBrake ? settings.driftFrictionFactor : 1;
    bikeReferences.BikeRb->addForceAt(bikeReferences.Rotator->right() * (share * -sideways * grip / Time::delta()),
                                      transform()->position(), engine::Push::Acceleration);
}

void BrivoBikeController::HandleAccelerationAndReverse() {
    const bool drives = bikeIsGrounded && canAccelerate && !isDoingBurnout;
    isApplyingHandBrake = drives && wheelieAngle <= kFrontUpAngle && bikeInput.HandBrake > 0;
    if (drives) Push(ForwardOnGround() * DriveAcceleration());
}

float BrivoBikeController::DriveAcceleration() {
    if (isApplyingHandBrake) {
        isApplyingBrake = false;
        return StoppingAcceleration(bikeSettings.handBrakeDeceleration);
    }
    const float wheeliePressure = WheelieBrakePressure();
    if (wheelieAngle > kFrontUpAngle && wheeliePressure > 0) {
        isApplyingBrake = true;
        return StoppingAcceleration(wheeliePressure * bikeSettings.handBrakeDeceleration);
    }

    const bool brakeWins = bikeInput.AcelerandoPeloGrau && (bikeInput.Reverse > 0 || bikeInput.HandBrake > 0);
    if (bikeInput.Accelerate > 0 && !driveCut && externalDriveScale > 0 && !brakeWins) {
        walkedBack = false;
        return ThrottleAcceleration();
    }
    if (bikeInput.Reverse > 0) return LeverAcceleration(wheeliePressure);

    isApplyingBrake = false;
    walkedBack = walkedBack && FeetHoldTheBike();
    if (walkedBack) return StoppingAcceleration(bikeSettings.reverseAcceleration);
    AddRollingResistance();
    return 0;
}

/// Walking the bike back, the rider's feet are down: letting go of the lever, they stop it where it stands, as
/// briskly as they started it, where the road's own drag would let it creep on for seconds. Only a bike that the
/// lever walked back: one that rolls back on its own (on a trailer, or a rider who never reversed) is left alone.
bool BrivoBikeController::FeetHoldTheBike() const {
    const float speed = localBikeVelocity.z;
    return !unridden && speed < 0 && -speed <= bikeSettings.reverseMaxSpeed * kWalkingBack;
}

float BrivoBikeController::ThrottleAcceleration() {
    const float speed = localBikeVelocity.z;
    // The solver leaves a bike at rest a hair forwards or backwards, whichever the step's timing gives: only a real
    // roll back takes the full brake, which would otherwise launch it from a stand.
    isApplyingBrake = speed < -kRollingBack;
    if (isApplyingBrake) return bikeSettings.deceleration;

    // Above the top speed the drive pulls the bike back; above a gear's cap it only stops pushing.
    const float headroom = (VelocidadeDoTeto() - speed) / Time::delta();
    const float limit = TetoDaMarcha() ? math::max(0, headroom) : headroom;
    const float curve = bikeCurves.AccelerationCurve.evaluate(Speed() / bikeSettings.maxSpeed);
    return math::min(bikeSettings.acceleration * bikeInput.Accelerate * externalDriveScale * curve, limit);
}

float BrivoBikeController::LeverAcceleration(float wheeliePressure) {
    const float speed = localBikeVelocity.z;
    const float strength = bikeSettings.deceleration * bikeBrake.brakeStrength;
    isApplyingBrake = speed >= 0;
    if (isDoingWheelie) return StoppingAcceleration(wheeliePressure * strength);
    if (driveCut || externalBrakeHolds) return StoppingAcceleration(brakeRamp * strength);
    if (speed >= 0) return -brakeRamp * strength;

    walkedBack = true;
    const float curve = bikeCurves.ReverseAccelerationCurve.evaluate(Speed() / bikeSettings.reverseMaxSpeed);
    return math::max(-bikeSettings.reverseAcceleration * bikeInput.Reverse * curve,
                     -(speed + bikeSettings.reverseMaxSpeed) / Time::delta());
}

/// Against the motion, and never enough to reverse it.
float BrivoBikeController::StoppingAcceleration(float strength) const {
    const float speed = localBikeVelocity.z;
    return ClampAbs(-math::sign(speed) * strength, math::abs(speed) / Time::delta());
}

void BrivoBikeController::AddRollingResistance() {
    Push(FadingResistance(ForwardOnGround(), localBikeVelocity.z, bikeSettings.rollingResistance));
}

void BrivoBikeController::HandleBurnoutAndRotation() {
    if (bikeInput.Accelerate <= 0) {
        isDoingBurnout = isBournoutRotating = false;
        return;
    }
    const bool asked = bikeInput.Reverse > 0 && !bikeInput.AcelerandoPeloGrau && !driveCut && externalDriveScale > 0;
    const bool rolling = burnoutRollSpeed > 0;
    const bool contact = frontWheelIsGrounded ? rearWheelIsGrounded || rolling : rearWheelIsGrounded && rolling;
    const bool steering = math::max(bikeInput.SteeringLeft, bikeInput.SteeringRight) > kSwingSteering;
    isDoingBurnout = asked && contact;
    isBournoutRotating = asked && steering && !rolling && Speed() < kSwingBelowSpeed;
    if (!isDoingBurnout) return;

    ApplyBrake();
    if (!isBournoutRotating) {
        burnoutLerp = rotationAmount = 0;
        return;
    }
    const float dt = Time::delta();
    rotationDirection = bikeInput.SteeringLeft > kSwingSteering ? -1 : 1;
    burnoutLerp = math::moveTowards(burnoutLerp, 1, dt * bikeSettings.burnoutSmoothness);
    rotationAmount = bikeSettings.burnoutRotationSpeed * dt;
    const Transform& rotator = *bikeReferences.Rotator;
    const float arm = distance(rotator.position(), bikeReferences.FrontWheel->position());
    bikeReferences.BikeRb->setVelocity(rotator.right() * -(rotationDirection * arm * rotationAmount * burnoutLerp));
}

void BrivoBikeController::ApplyBrake() {
    const float excess = localBikeVelocity.z - math::max(burnoutRollSpeed, 0);
    Push(FadingResistance(ForwardOnGround(), excess, bikeSettings.deceleration));
    isApplyingBrake = true;
}

void BrivoBikeController::UpdateGearShift() {
    const int gears = int(gearSpeeds.size());
    if (externalGear > 0 && gears > 0) {
        SincronizarMarcha(math::min(externalGear, gears));
        return;
    }
    for (int i = 0; i < gears && Speed() > gearSpeeds[i]; ++i) currentGear = i + 1;
    if (currentGearTemp != currentGear) SetCurrntGearProperty(currentGear);
}

void BrivoBikeController::SetCurrntGearProperty(int gear) {
    currentGearTemp = gear;
    const Ref<SoundSource> clunk = bikeAudio.gearShiftSound;
    const bool underPower = bikeInput.Accelerate > 0 && !bikeInput.AcelerandoPeloGrau && !driveCut &&
                            externalDriveScale > 0 && localBikeVelocity.z > 0;
    const bool onTwoWheels = bikeIsGrounded && (wheelieAngle < kFrontUpAngle || EmPulinho);
    if (underPower && onTwoWheels && !(clunk && clunk->isPlaying())) {
        bikeEvents.OnGearChange.raise();
        if (clunk && clunk->isActiveAndEnabled()) clunk->play();
        startRoutine(shiftingGear());
    }
    if (bikeAudio.engineSound) bikeAudio.engineSound->setVolume(kShiftVolume);
}

Routine BrivoBikeController::shiftingGear() {
    canAccelerate = false;
    // Also when the bike is put away in mid-shift, or it would never drive again.
    const Finally resume([this] { canAccelerate = true; });
    co_await seconds(kShiftPause);
}

} // namespace Brivo_Pro
