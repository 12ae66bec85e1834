/*
 * Sets the car body's centre of mass and inertia, and applies air drag, down force and rolling
 * resistance in each physics step. A child transform marks the centre of mass; moving it changes
 * nothing on the body until ApplyCOM runs. At the start the centre is applied before the inertia
 * is recomputed. A slow car left on its side or roof is turned upright after a delay.
 */
#include "game/car/handling/Vekt_AeroDynamics.h"

#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/util/Vekt_GetBounds.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

constexpr Vec3 kFallbackCOM{0, -0.25f, 0};
constexpr float kCOMHeightShare = 0.3f;
constexpr float kLeastInertiaScale = 0.05f;

constexpr float kDownForceScale = 0.15f;
constexpr float kAirResistanceScale = 0.025f;
constexpr float kWheelResistanceScale = 20;
constexpr float kLeastSpeed = 0.1f; ///< m/s

constexpr float kOverturnedRoll = 60;
constexpr float kRightingSpeed = 8; ///< km/h
constexpr float kRightingLift = 3;

} // namespace

Ref<RigidBody> Vekt_AeroDynamics::Body() {
    return CarController() ? CarController()->Rigid() : nullptr;
}

Ref<Transform> Vekt_AeroDynamics::COM() {
    if (!com) com = transform()->find("COM");
    if (!com) {
        // The field must be set before RecalculateCOM runs, because that calls COM again and would
        // otherwise recurse without end.
        com = SceneObject::create("COM", this)->transform();
        RecalculateCOM();
    }
    return com;
}

void Vekt_AeroDynamics::RecalculateCOM() {
    const Ref<Vekt_CarController> car = getInParent<Vekt_CarController>(Inactive::Include);
    const std::optional<Bounds> drawn = car ? Vekt_GetBounds::GetBounds(*car->transform()) : std::nullopt;
    if (!drawn) return COM()->setLocalPosition(kFallbackCOM);
    // For an unscaled car whose bounds have their centre at 0.7 and a height of 1.4, the bottom is
    // 0 and the centre of mass lands at 0.42.
    const float bottom = transform()->inverseTransformPoint(drawn->center).y - drawn->extents.y;
    COM()->setLocalPosition({0, bottom + kCOMHeightShare * drawn->size().y, 0});
}

void Vekt_AeroDynamics::SetCOMOffset(Vec3 offset) {
    COM()->setLocalPosition(offset);
    ApplyCOM();
}

void Vekt_AeroDynamics::ApplyCOM() {
    if (const Ref<RigidBody> body = Body())
        body->setCenterOfMass(transform()->inverseTransformPoint(COM()->position()));
}

Vec3 Vekt_AeroDynamics::ClampInertia(Vec3 moments) {
    return maxEach(moments, Vec3::one() * MinInertiaComponent);
}

Vec3 Vekt_AeroDynamics::OverriddenInertia(Vec3 automatic) const {
    // In both modes a zero vector counts as not set and keeps the automatic inertia.
    if (inertiaTensorMode == InertiaTensorMode::AbsoluteOverride)
        return approximately(inertiaTensorAbsolute, Vec3::zero()) ? automatic : inertiaTensorAbsolute;
    if (approximately(inertiaTensorScale, Vec3::zero())) return automatic;
    return automatic * maxEach(inertiaTensorScale, Vec3::one() * kLeastInertiaScale);
}

void Vekt_AeroDynamics::RecomputeInertia() {
    const Ref<RigidBody> body = Body();
    if (!body) return;
    // Resetting first makes the reading below the automatic inertia, so repeated calls do not
    // scale an earlier override again.
    body->resetInertia();
    const Inertia automatic = body->inertia();
    lastAutoInertiaTensor = automatic.moments;
    if (overrideInertiaTensor) body->setInertia({ClampInertia(OverriddenInertia(automatic.moments)), automatic.axes});
    lastAppliedInertiaTensor = body->inertia().moments;
}

void Vekt_AeroDynamics::onStart() {
    ApplyCOM();
    RecomputeInertia();
}

void Vekt_AeroDynamics::onPhysicsStep() {
    const Ref<RigidBody> body = Body();
    if (!body) return;
    Vekt_CarController& car = *CarController();
    if (dynamicCOM) ApplyCOM();
    // Stored once before the first change, since scaling the current damping would shrink it step
    // by step.
    if (!defaultDrag) defaultDrag = body->linearDamping();
    if (ignoreRigidbodyDragOnAccelerate) body->setLinearDamping(*defaultDrag * (1 - car.throttleInput_V));
    if (!car.IsAtRest()) ApplyForces(car, *body);
    if (autoReset) CheckUpsideDown();
}

void Vekt_AeroDynamics::ApplyForces(Vekt_CarController& car, RigidBody& body) {
    const Vec3 velocity = body.velocity();
    const float ahead = dot(velocity, transform()->forward());
    // Only speed along the car's axis builds pressure, and it grows with the square: 20 m/s gives
    // 400, and so a drag of 10 times airResistance.
    const float pressure = math::square(ahead);
    if (velocity.length() > kLeastSpeed)
        body.addForceAt(velocity.normalized() * (-pressure * airResistance * kAirResistanceScale), COM()->position());
    if (!car.IsGrounded()) return;

    const std::vector<Ref<Vekt_WheelCollider>>& wheels = car.AllWheelColliders();
    const Vec3 weight = transform()->up() * (-pressure * downForce * kDownForceScale);
    for (const Ref<Vekt_WheelCollider>& wheel : wheels)
        if (wheel) body.addForceAt(weight / float(wheels.size()), wheel->transform()->position());
    if (math::abs(ahead) > kLeastSpeed)
        body.addLocalForce(Vec3::back() * (wheelResistance * kWheelResistanceScale * math::sign(ahead)));
}

void Vekt_AeroDynamics::CheckUpsideDown() {
    const Ref<RigidBody> body = Body();
    if (!body || body->isKinematic() || CarController()->absoluteSpeed() >= kRightingSpeed) return;
    const Ref<Transform> car = body->transform();
    const Vec3 angles = car->eulerAngles();
    // deltaAngle brings the roll into the range of -180 to 180, so 350 degrees counts as 10 and
    // not as overturned.
    if (math::abs(math::deltaAngle(0, angles.z)) <= kOverturnedRoll) return;
    autoResetTimer += Time::delta();
    if (autoResetTimer <= autoResetTime) return;
    // Keeps the heading but clears pitch and roll; the lift makes room for the car to turn over.
    car->setPose(car->position() + Vec3::up() * kRightingLift, Quat::euler(0, angles.y, 0));
    autoResetTimer = 0;
}
