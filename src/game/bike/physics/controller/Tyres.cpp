// What is seen and heard of the ride: spinning wheels, the engine's note, marks, smoke and squeal.

#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/SkidmarkController.h"
#include "game/boot/settings/ConfiguracoesAudio.h"

namespace Brivo_Pro {
namespace {

/// m/s sideways that count as a full slip.
constexpr float k_ReferenciaDaDerrapagem = 34;
// In m/s; anything slower is counted as no slip at all.
constexpr float kSlowestSideSlip = 0.01f;
/// Below this speed the bike counts as standing.
constexpr float kStanding = 1;
// A locked wheel that does not slide sideways has a total slip of (1 + 0) / 2, which just reaches
// this.
constexpr float kSmokesFromSlip = 0.5f;
// Sideways alone, this takes 6.8 m/s: 6.8 / 34 is 0.2, and half of that is 0.1.
constexpr float kSquealsFromSlip = 0.1f;

constexpr float kRevsFreelyBelowSpeed = 5;
// The pitch climbs by 1 per second, and within this margin of the maximum it falls by
// kLimiterDrop. It needs 0.2 s to climb back, so the limiter bounces about five times a second.
constexpr float kLimiterMargin = 0.05f;
constexpr float kLimiterDrop = 0.2f;
constexpr float kPitchRate = 3;
constexpr float kCoastingVolume = 0.5f;
constexpr float kVolumeStep = 0.01f;

float SpinRate(float treadSpeed, float radius) {
    // In degrees per second: 10 m/s on a radius of 0.3 m gives about 1910. The radius must not be
    // 0.
    return math::kRadToDeg * treadSpeed / radius;
}

void Spin(Transform& wheel, const Transform& mount, float degrees) {
    wheel.rotate(Quat::angleAxis(degrees, mount.right()), Space::World);
    const Quat spun = wheel.localRotation();
    // Keeping only x and w leaves a turn about the wheel's own x axis, so small tilts cannot add
    // up over many frames.
    wheel.setLocalRotation({spun.x, 0, 0, spun.w});
}

} // namespace

void BrivoBikeController::tireAnimation() {
    const BikeReferences& parts = bikeReferences;
    const float dt = Time::delta();
    // In the air the front wheel keeps its last spin and loses it at a constant rate; on the
    // ground the speed sets it anew each time.
    frontWheelSpin = frontWheelIsGrounded
                         ? SpinRate(localBikeVelocity.z + externalFrontRollSpeed, bikeGeometry.FrontWheelRadius)
                         : math::moveTowards(frontWheelSpin, 0, dt * bikeSettings.freeSpinDecay);
    Spin(*parts.FrontWheel, *parts.FrontWheelParent, dt * frontWheelSpin);
    Spin(*parts.RearWheel, *parts.RearWheelParent, dt * SpinRate(RearTreadSpeed(), bikeGeometry.RearWheelRadius));
}

// The first case that applies wins: burnout, spin set from outside, locked wheel, free rolling. A
// burnout that moves without a roll speed falls through to the later cases.
float BrivoBikeController::RearTreadSpeed() const {
    if (isDoingBurnout && (math::abs(localBikeVelocity.z) < kStanding || burnoutRollSpeed > 0))
        return bikeSettings.maxSpeed;
    if (externalRearSpinSpeed > 0) return externalRearSpinSpeed;
    const bool locked = isApplyingHandBrake || (externalFootBrakeLocksRear && isApplyingBrake);
    return locked && !externalRearRolls ? 0 : localBikeVelocity.z;
}

/// How far up its gear's band the speed is.
float BrivoBikeController::GearFactor() const {
    const int gears = int(gearSpeeds.size());
    const bool topGear = gears == 0 || currentGear == gears;
    // The last gear, or a bike without gears, is measured against the maximum speed. The share
    // counts from standstill, not from the gear below: in gear 1 with gearSpeeds of 10 and 20, a
    // speed of 15 gives 0.75.
    const float top = topGear ? bikeSettings.maxSpeed : gearSpeeds[math::clamp(currentGear, 0, gears - 1)];
    return Share(Speed(), top, 0.01f);
}

void BrivoBikeController::UpdateEngineSound() {
    if (!bikeAudio.engineSound) return;
    SoundSource& sound = *bikeAudio.engineSound;
    const float dt = Time::delta();
    // In the air the pitch stays as it was, while the volume still follows the input.
    if (bikeIsGrounded) {
        float pitch = sound.pitch();
        if (bikeInput.Accelerate > 0 && Speed() < kRevsFreelyBelowSpeed && (isDoingBurnout || isApplyingHandBrake)) {
            pitch = math::moveTowards(pitch, bikeAudio.maxPitch, dt);
            if (pitch > bikeAudio.maxPitch - kLimiterMargin) pitch -= kLimiterDrop;
        } else {
            pitch = math::moveTowards(pitch, math::lerp(bikeAudio.minPitch, bikeAudio.maxPitch, GearFactor()),
                                      kPitchRate * dt);
        }
        sound.setPitch(pitch);
    }
    const bool working = bikeInput.Accelerate > 0 || bikeInput.Reverse > 0;
    sound.setVolume(math::moveTowards(sound.volume(), working ? 1 : kCoastingVolume, kVolumeStep));
}

float BrivoBikeController::SideSlip(const Transform& mount) const {
    const Vec3 side = projectOnPlane(mount.right(), projectedBikeUp).normalized();
    // Taken at the wheel's mount, so the yaw of the body gives each wheel its own slip. The result
    // can exceed 1.
    const float lateral = math::abs(dot(side, bikeReferences.BikeRb->velocityAt(mount.position())));
    return lateral < kSlowestSideSlip ? 0 : lateral / k_ReferenciaDaDerrapagem;
}

void BrivoBikeController::CalculateWheelSlips() {
    // The hand brake takes precedence: with it pulled, the foot brake adds no slip to the front.
    const bool footBrake = isApplyingBrake && bikeInput.HandBrake <= 0;
    const bool rearOnly = isApplyingHandBrake || isDoingBurnout || (footBrake && externalFootBrakeLocksRear);
    // With the front wheel up, the foot brake leaves no slip on either wheel unless it is set to
    // lock the rear.
    const bool both = !rearOnly && footBrake && wheelieAngle <= kFrontUpAngle && bikeBrake.footBrakeCanSkid;
    forwardSlip_frontWheel = both ? 1 : 0;
    forwardSlip_rearWheel = rearOnly || both ? 1 : 0;
    sideSlip_frontWheel = SideSlip(*bikeReferences.FrontWheelParent);
    sideSlip_rearWheel = SideSlip(*bikeReferences.RearWheelParent);

    const bool moving = Speed() >= kStanding;
    TotalSlip_frontWheel = moving ? (forwardSlip_frontWheel + sideSlip_frontWheel) / 2 : 0;
    TotalSlip_rearWheel = moving || isDoingBurnout ? (forwardSlip_rearWheel + sideSlip_rearWheel) / 2 : 0;
    // Raises the slip of a spinning rear wheel to the value set from outside, and never lowers it.
    if ((isDoingBurnout || externalRearSpinSpeed > 0) && TotalSlip_rearWheel < externalRearSlip)
        TotalSlip_rearWheel = math::min(externalRearSlip, 1);
    TotalSlip_frontWheel *= math::clamp01(externalFrontSlipScale);
    // Last, so that no slip set above survives without ground contact.
    if (!bikeIsGrounded) TotalSlip_frontWheel = TotalSlip_rearWheel = 0;
}

void BrivoBikeController::UpdateSkidmarks() {
    if (!skidmarkController) return;
    const auto lay = [this](int& index, bool grounded, const RayHit& hit, Vec3 normal, float slip) {
        // The wheel's last index goes in and the new one comes back, which chains the marks.
        // kNoMark in the air breaks the chain, so a landing is not joined to the take-off.
        index =
            grounded ? skidmarkController->AddSkidMark(hit.point, normal, slip, index) : SkidmarkController::kNoMark;
    };
    lay(skidmarkIndexFront, frontWheelIsGrounded, frontWheelHit, groundNormal_front, TotalSlip_frontWheel);
    lay(skidmarkIndexRear, rearWheelIsGrounded, rearWheelHit, groundNormal_rear, TotalSlip_rearWheel);
}

void BrivoBikeController::UpdateTireSmoke() {
    if (!tireSmoke_ps) return;
    const bool smokes = TotalSlip_rearWheel >= kSmokesFromSlip;
    // Acts only on a change, so smoke that is already running is not started again every frame.
    if (smokes == tireSmoke_ps->isEmitting()) return;
    if (smokes)
        tireSmoke_ps->play();
    else
        tireSmoke_ps->stop();
}

void BrivoBikeController::UpdateSkidSound() {
    if (!bikeAudio.SkidSound) return;
    SoundSource& sound = *bikeAudio.SkidSound;
    const float slip = math::max(TotalSlip_frontWheel, TotalSlip_rearWheel);
    sound.setMuted(slip < kSquealsFromSlip);
    // Full volume is reached at a slip of 0.5, before the player's effects volume is applied.
    sound.setVolume(math::clamp01(2 * slip) * KelsaUI::ConfiguracoesAudio::FatorEfeitos());
    if (!sound.muted() && !sound.isPlaying() && sound.isActiveAndEnabled()) sound.play();
}

} // namespace Brivo_Pro
