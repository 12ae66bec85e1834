// Vekt_Camera: the spring and the rumble that a crash sets off in the pivot.
#include "game/car/Vekt_CarController.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/util/CarMath.h"

#include "engine/physics/Contact.h"

namespace {

using CameraMode = Vekt_Camera::CameraMode;

constexpr float kWeakestImpulse = 500;
constexpr float kFullImpulse = 20000;
constexpr float kSecondsBetweenKicks = 0.4f;
// Caps the time simulated after a long frame, and with it the number of spring steps, to about
// five.
constexpr float kLongestFrame = 0.1f;
/// The stiffest view's spring diverges in steps much longer than this.
constexpr float kLongestSpringStep = 0.02f;

struct ShakeFactors {
    float damping, stiffness, rotation, translation;
};

// Scales spring and shake to the view. The hood view turns more but moves far less than a chase
// view, since it sits on the car itself.
ShakeFactors factorsOf(CameraMode mode) {
    switch (mode) {
    case CameraMode::FPS: return {1.2f, 1.4f, 1.8f, 0.15f};
    case CameraMode::WHEEL: return {1.5f, 2.5f, 0.4f, 0.05f};
    case CameraMode::FIXED:
    case CameraMode::CINEMATIC:
    case CameraMode::TOP: return {1, 1, 0.2f, 0.1f};
    default: return {1, 1, 1, 1};
    }
}

// Splits the time into equal steps: 0.05 seconds become three of about 0.0167. The velocity is
// updated before the offset that uses it, which keeps the spring steadier. The time must be above
// zero, or the step length would be a division by zero.
void runSpring(Vec3& offset, Vec3& velocity, float stiffness, float damping, float seconds) {
    const int steps = math::ceilToInt(seconds / kLongestSpringStep);
    const float dt = seconds / float(steps);
    for (int i = 0; i < steps; ++i) {
        velocity += (offset * -stiffness - velocity * damping) * dt;
        offset += velocity * dt;
    }
}

float noise(float x, float y) {
    // Spreads noise from 0 to 1 over -1 to 1, so that it swings evenly about the rest position.
    return 2 * (math::perlin(x, y) - 0.5f);
}

} // namespace

void Vekt_Camera::ClearCollisionState() {
    collisionPos = collisionPosVelocity = collisionRotEuler = collisionRotVelocity = {};
    collisionRot = {};
    collisionRumbleDecay = collisionFOVKickDecay = collisionCooldown = 0;
}

void Vekt_Camera::OnCollision(Ref<Vekt_CarController> car, const Contact& contact) {
    // The cooldown makes one crash with many contacts count as a single kick.
    if (!Car() || car != Car() || !enableCollisionEffects || collisionCooldown > 0) return;
    if (cameraMode == CameraMode::FIXED || cameraMode == CameraMode::CINEMATIC) return;
    const float impulse = contact.impulse.length();
    if (impulse < kWeakestImpulse) return;

    collisionCooldown = kSecondsBetweenKicks;
    // An impulse of 5000 gives a strength of 0.25.
    const float strength = math::clamp01(impulse / kFullImpulse);
    const Vec3 push = transform()->inverseTransformDirection(contact.impulse.normalized()) * strength;
    collisionPosVelocity += push * 20 * collisionTranslationMultiplier;
    // A push along z pitches the view, a push along x yaws and rolls it. A purely sideways push of
    // 0.25 adds 24 to the yaw speed and -60 to the roll speed, before the multiplier.
    collisionRotVelocity += Vec3{push.z * 200, push.x * 96, push.x * -240} * collisionRotationMultiplier;
    collisionRumbleDecay = math::clamp01(collisionRumbleDecay + 1.5f * strength);
}

// Unlike OnCollision(), this neither checks nor starts the cooldown, so repeated calls add up.
void Vekt_Camera::TriggerCollisionShake(float intensity) {
    if (!pivot) return;
    if (!enableCollisionEffects) {
        // Without the springs the offset is set outright, replacing the last one, and
        // ApplyCollisionOffset() eases it back.
        collisionPos = Vec3{0, 0.1f, -0.5f} * intensity;
        collisionRot = Quat::euler(Vec3{5, Random::range(-2.0f, 2.0f), 0} * intensity);
        return;
    }
    collisionPosVelocity += Vec3{0, 0.3f, -1.5f} * intensity;
    collisionRotVelocity += Vec3{15, Random::range(-8.0f, 8.0f), 0} * intensity;
    collisionRumbleDecay = math::clamp01(collisionRumbleDecay + 0.2f * intensity);
    collisionFOVKickDecay = math::clamp01(collisionFOVKickDecay + 0.15f * intensity);
}

// Runs after the view has placed the rig. It moves just the pivot below it, so the shake does not
// feed back into the chase. The decay speed matters only while the collision effects are off.
void Vekt_Camera::ApplyCollisionOffset(float decaySpeed) {
    if (!pivot || Time::delta() <= 0) return;
    const Ref<Transform> shaken = pivot->transform();
    if (!enableCollisionEffects) {
        carMath::approach(collisionPos, {}, Time::delta() * decaySpeed);
        collisionRot = lerp(collisionRot, Quat::identity(), Time::delta() * decaySpeed);
        shaken->setLocalPose(lerp(shaken->localPosition(), pivotBaseLocalPosition + collisionPos, Time::delta() * 10),
                             lerp(shaken->localRotation(), collisionRot, Time::delta() * 10));
        return;
    }

    const float dt = math::min(Time::delta(), kLongestFrame);
    const ShakeFactors factors = factorsOf(cameraMode);
    const float stiffness = collisionSpringStiffness * factors.stiffness;
    const float damping = collisionSpringDamping * factors.damping;
    runSpring(collisionPos, collisionPosVelocity, stiffness, damping, dt);
    runSpring(collisionRotEuler, collisionRotVelocity, stiffness, damping, dt);
    collisionCooldown = math::max(0, collisionCooldown - dt);
    // From its full value of 1 the rumble dies out in 0.25 seconds, the field of view kick in just
    // under 0.3.
    collisionRumbleDecay = math::max(0, collisionRumbleDecay - 4 * dt);
    collisionFOVKickDecay = math::max(0, collisionFOVKickDecay - 3.5f * dt);

    Vec3 offset = collisionPos * factors.translation * collisionTranslationMultiplier;
    Vec3 angles = collisionRotEuler * factors.rotation * collisionRotationMultiplier;
    if (collisionRumbleDecay > 0) {
        const float fast = 35 * Time::now(), slow = 15 * Time::now();
        const float rumble = collisionRumbleDecay * collisionRumbleIntensity;
        // The shifted coordinates give the axes different noise, so they do not swing in step.
        const Vec3 sway{noise(slow + 5, 0), noise(0, slow + 15), noise(slow + 25, slow + 25)};
        const Vec3 jitter{noise(fast, 0), noise(0, fast), noise(fast, fast)};
        offset += (sway * 0.03f + jitter * 0.015f) * factors.translation * rumble;
        angles += Vec3{noise(fast + 50, 0), noise(0, fast + 60), noise(fast + 70, fast + 80)} * factors.rotation *
                  1.5f * rumble;
    }
    // The pose is built anew from the base position rather than added to the last one, so the
    // pivot comes to rest exactly there.
    shaken->setLocalPose(pivotBaseLocalPosition + offset, Quat::euler(angles));
}
