/*
 * Stores a wheel's settings and reads back what the simulated Wheel worked out, such as spin,
 * ground hit and hub pose. Setters limit a value first and then leave it to physics::assign() to
 * refuse or store it; most go through set(), which also wakes the body after a change. Enabling
 * the wheel, moving its centre or changing its parent queues it with SceneLink, and disabling
 * takes it out of the world.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/SceneLink.h"
#include "engine/physics/detail/Wheel.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using physics::SceneLink;

// 60 / 2π is about 9.55, so a spin of 10 rad/s reads as roughly 95.5 rpm.
constexpr float kRpmPerRadianPerSecond = 60 / SIMD_2_PI;

float notNegative(float value) {
    return value < 0 ? 0 : value; // lets a NaN through, to be refused
}

} // namespace

// Writing an unchanged torque or steer angle in each step does not wake the body, so a parked
// vehicle can sleep. The wheel may not exist yet, or may have no body.
void WheelCollider::set(float& setting, float value, const char* what) {
    if (physics::assign(*this, setting, value, what) && m_wheel && m_wheel->body) m_wheel->body->wake();
}

// Each field is checked on its own, so a refused one keeps its old value while the others are
// stored. The body is not woken.
void WheelCollider::setCurve(FrictionCurve& setting, const FrictionCurve& curve) {
    for (const auto field : {&FrictionCurve::extremumSlip, &FrictionCurve::extremumValue, &FrictionCurve::asymptoteSlip,
                             &FrictionCurve::asymptoteValue, &FrictionCurve::stiffness})
        physics::assign(*this, setting.*field, notNegative(curve.*field), "friction curve");
}

void WheelCollider::setCenter(Vec3 center) {
    if (physics::assign(*this, m_settings.center, center, "centre")) onParentChanged();
}

void WheelCollider::setRadius(float radius) {
    set(m_settings.radius, notNegative(radius), "radius");
}

void WheelCollider::setTravel(float travel) {
    set(m_settings.travel, notNegative(travel), "travel");
}

void WheelCollider::setMass(float mass) {
    set(m_settings.mass, notNegative(mass), "mass");
}

void WheelCollider::setSpinDamping(float damping) {
    physics::assign(*this, m_settings.spinDamping, notNegative(damping), "spin damping");
}

void WheelCollider::setForceHeight(float height) {
    set(m_settings.forceHeight, height, "force height");
}

void WheelCollider::setSuspension(const Suspension& suspension) {
    set(m_settings.suspension.spring, notNegative(suspension.spring), "spring");
    set(m_settings.suspension.damper, notNegative(suspension.damper), "damper");
    set(m_settings.suspension.targetPosition, std::clamp(suspension.targetPosition, 0.0f, 1.0f), "target position");
}

void WheelCollider::setForwardFriction(const FrictionCurve& curve) {
    setCurve(m_settings.forwardFriction, curve);
}

void WheelCollider::setSidewaysFriction(const FrictionCurve& curve) {
    setCurve(m_settings.sidewaysFriction, curve);
}

void WheelCollider::setMotorTorque(float torque) {
    set(m_settings.motorTorque, torque, "motor torque");
}

void WheelCollider::setBrakeTorque(float torque) {
    set(m_settings.brakeTorque, notNegative(torque), "brake torque");
}

void WheelCollider::setSteerAngle(float degrees) {
    set(m_settings.steerAngle, degrees, "steer angle");
}

Ref<RigidBody> WheelCollider::body() const {
    return SceneLink::bodyAbove(*this);
}

// The counts are kept on the body, so they hold for its other wheels too. Without a body above,
// nothing happens.
void WheelCollider::setSubSteps(float speed, int stepsBelow, int stepsAbove) {
    if (const Ref<RigidBody> owner = body()) owner->setWheelSubSteps(speed, stepsBelow, stepsAbove);
}

float WheelCollider::rpm() const {
    return float(SceneLink::wheelOf(*this).spin()) * kRpmPerRadianPerSecond;
}

void WheelCollider::setRpm(float rpm) {
    if (!physics::accepts(*this, rpm, "rpm")) return;
    physics::Wheel& wheel = SceneLink::wheelOf(*this);
    wheel.setSpin(rpm / kRpmPerRadianPerSecond);
    if (wheel.body && rpm != 0) wheel.body->wake();
}

bool WheelCollider::isGrounded() const {
    return groundHit().has_value();
}

// The hit is kept from the last step, and its collider may have gone since; it then counts as no
// ground.
std::optional<WheelHit> WheelCollider::groundHit() const {
    const std::optional<WheelHit>& hit = SceneLink::wheelOf(*this).hit();
    return hit && hit->collider ? hit : std::nullopt;
}

// The share depends on the body's mass, so pending scene changes and the mass are brought up to
// date first. A wheel without a body carries 0.
float WheelCollider::sprungMass() const {
    SceneLink::instance().sync();
    const physics::Wheel& wheel = SceneLink::wheelOf(*this);
    if (!wheel.body) return 0;
    wheel.body->updateMass();
    return float(wheel.sprungMass());
}

Pose WheelCollider::worldPose() const {
    const physics::Wheel& wheel = SceneLink::wheelOf(*this);
    const bool lags = wheel.body && wheel.body->settings().interpolated && !Time::inPhysicsStep();
    // An interpolated transform is drawn in the past, so the hub has to be taken from the same
    // moment or the wheel would jitter against the body. With a step of 0.02 s and a blend of
    // 0.25, that is 0.75 * 0.02 = 0.015 s back.
    const float secondsBack = lags ? (1 - Time::physicsBlend()) * Time::physicsStep() : 0;
    const Pose mount{transform()->transformPoint(m_settings.center), transform()->rotation()};
    return mount * physics::toEngine(wheel.hubPose(secondsBack));
}

void WheelCollider::onEnable() {
    transform()->watch(MoveChannel::Physics);
    SceneLink::instance().queue(*this);
}

void WheelCollider::onDisable() {
    transform()->unwatch(MoveChannel::Physics);
    SceneLink::instance().world().remove(SceneLink::wheelOf(*this));
}

// A new parent can mean another body above. A disabled wheel is left out, since onEnable() will
// queue it.
void WheelCollider::onParentChanged() {
    if (isActiveAndEnabled()) SceneLink::instance().queue(*this);
}

} // namespace engine
