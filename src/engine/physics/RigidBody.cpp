/*
 * Checks what game code asks of a body, keeps the settings and passes poses, velocities and pushes
 * on to the simulated Body. Methods that need that Body get it from current(), which first syncs
 * the scene and then refreshes the mass, so an answer takes in changes made just before. Setters
 * that affect mass store the value and call settingsChanged(), which marks the mass as outdated
 * until current() is next called. Changes of pose are then reported to the world, and
 * SceneLink::show() is called where the transform has to catch up.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Hits.h"
#include "engine/physics/detail/SceneLink.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using physics::accepts;
using physics::Body;
using physics::Motion;
using physics::SceneLink;
using physics::toBullet;
using physics::toEngine;

// Keeps the mass above zero, because addForce() divides by it.
constexpr float kSmallestMass = 1e-7f;
constexpr int kMaxWheelSubSteps = 32;

bool ignoresMass(Push push) {
    return push == Push::Acceleration || push == Push::VelocityChange;
}

// Takes a change already worked out per mass, not a force. A zero push returns before wake(), so
// code that adds zero force in each step does not keep a body from falling asleep.
void apply(Body& body, const Motion& change, Push push) {
    if (!body.inWorld || !body.isDynamic() || (change.linear.isZero() && change.angular.isZero())) return;
    if (push == Push::Force || push == Push::Acceleration)
        body.accelerate(change);
    else
        body.kick(change);
    body.wake();
}

} // namespace

// Recording the new pose as m_knownPose makes the move look like physics' own, so it is not taken
// for a teleport. The pose is read back from the transform so that later comparisons use exactly
// what it reports.
void RigidBody::showAt(Vec3 position, Quat rotation) {
    SceneLink::instance().sync(); // a move made before this one still reaches physics
    transform()->setPose(position, rotation);
    m_knownPose = transform()->pose();
}

Body& RigidBody::current() const {
    SceneLink::instance().sync();
    Body& body = SceneLink::bodyOf(*this);
    // Outside the world the body is not simulated, so the transform decides. This is why
    // position() also works on a disabled component.
    if (!body.inWorld) body.setPose(toBullet(transform()->pose()));
    body.updateMass();
    return body;
}

// Negative values become 0, so -3 is stored as 0. NaN must be refused first, because std::max(NaN,
// 0) would return the NaN. The body is neither woken nor its mass invalidated.
void RigidBody::setAmount(float& setting, float value, const char* what) {
    if (accepts(*this, !std::isnan(value), what)) setting = std::max(value, 0.0f);
}

// Several setters in a row cost one mass update, since the work waits for current(). The wake-up
// lets a sleeping body respond, for example when gravity is switched back on.
void RigidBody::settingsChanged() {
    if (!m_body) return;
    m_body->invalidateMass();
    m_body->wake();
}

// std::max returns its first argument when that is NaN, so a NaN still reaches assign() to be
// refused instead of turning into the smallest mass.
void RigidBody::setMass(float kilograms) {
    if (physics::assign(*this, m_settings.mass, std::max(kilograms, kSmallestMass), "mass")) settingsChanged();
}

void RigidBody::setLinearDamping(float damping) {
    setAmount(m_settings.linearDamping, damping, "linear damping");
}

void RigidBody::setAngularDamping(float damping) {
    setAmount(m_settings.angularDamping, damping, "angular damping");
}

void RigidBody::setMaxSpin(float radiansPerSecond) {
    setAmount(m_settings.maxSpin, radiansPerSecond, "spin limit");
}

void RigidBody::setMaxSeparationSpeed(float speed) {
    setAmount(m_settings.maxSeparationSpeed, speed, "separation speed");
}

void RigidBody::setSleepEnergy(float energy) {
    setAmount(m_settings.sleepEnergy, energy, "sleep energy");
}

// std::exchange stores the new value and returns the old one, so setting the same value again does
// not wake the body.
void RigidBody::setUsesGravity(bool uses) {
    if (std::exchange(m_settings.usesGravity, uses) != uses) settingsChanged();
}

void RigidBody::setFrozen(Freeze frozen) {
    if (std::exchange(m_settings.frozen, frozen) != frozen) settingsChanged();
}

void RigidBody::setExcludedLayers(LayerMask layers) {
    if (std::exchange(m_settings.excludedLayers, layers) != layers && isActiveAndEnabled())
        SceneLink::instance().world().moved(current());
}

// The order matters: the setting is stored before current() updates the mass, and
// settingsChanged() wakes the body, so sleep() has to follow it for the switch to end with the
// body asleep.
void RigidBody::setKinematic(bool kinematic) {
    if (m_settings.kinematic == kinematic) return;
    m_settings.kinematic = kinematic;
    settingsChanged();
    if (!isActiveAndEnabled()) return;
    Body& body = current();
    body.sleep();
    SceneLink::instance().world().moved(body);
    SceneLink::instance().show(body);
}

void RigidBody::setInterpolated(bool interpolated) {
    // True only when going from on to off: the transform may be a step behind and has to be
    // brought to the body's pose now.
    if (std::exchange(m_settings.interpolated, interpolated) && !interpolated && isActiveAndEnabled())
        SceneLink::instance().show(current());
}

void RigidBody::setCollides(bool collides) {
    if (std::exchange(m_settings.collides, collides) == collides || !isActiveAndEnabled()) return;
    settingsChanged();
    // The colliders' shapes depend on this setting, so each is marked stale and queued with
    // SceneLink instead of being rebuilt here.
    for (const Ref<Collider>& collider : getAllInChildren<Collider>()) {
        SceneLink::shapeOf(*collider).stale = true;
        SceneLink::instance().queue(*collider);
    }
}

Vec3 RigidBody::centerOfMass() const {
    return m_settings.centerOfMass ? *m_settings.centerOfMass : toEngine(current().massFrame().getOrigin());
}

// An empty optional differs from any value, so the first call counts as a change even if it names
// the centre already computed from the colliders.
void RigidBody::setCenterOfMass(Vec3 local) {
    if (accepts(*this, local, "centre of mass") && std::exchange(m_settings.centerOfMass, local) != local)
        settingsChanged();
}

void RigidBody::resetCenterOfMass() {
    m_settings.centerOfMass.reset();
    settingsChanged();
}

Vec3 RigidBody::worldCenterOfMass() const {
    return toEngine(current().center());
}

Inertia RigidBody::inertia() const {
    if (m_settings.inertia) return *m_settings.inertia;
    const Body& body = current();
    return {toEngine(body.moments()), toEngine(body.massFrame().getRotation())};
}

// Negative moments become zero, so (-1, 2, 3) is stored as (0, 2, 3) and turning about the first
// axis is forbidden.
void RigidBody::setInertia(Inertia inertia) {
    if (!accepts(*this, inertia.moments.isFinite() && inertia.axes.isFinite(), "inertia")) return;
    m_settings.inertia = Inertia{maxEach(inertia.moments, Vec3::zero()), inertia.axes.normalized()};
    settingsChanged();
}

void RigidBody::resetInertia() {
    m_settings.inertia.reset();
    settingsChanged();
}

Vec3 RigidBody::position() const {
    return toEngine(current().pose().getOrigin());
}

Quat RigidBody::rotation() const {
    return toEngine(current().pose().getRotation());
}

// While disabled, writing the transform is enough, because current() copies it into a body outside
// the world.
void RigidBody::setPosition(Vec3 position) {
    if (!accepts(*this, position, "position")) return;
    transform()->setPosition(position);
    if (!isActiveAndEnabled()) return;
    // An interpolated transform may have been there already, while the body was not.
    current().teleport(toBullet(position));
    SceneLink::instance().world().moved(*m_body);
}

void RigidBody::setRotation(Quat rotation) {
    if (!accepts(*this, rotation, "rotation")) return;
    transform()->setRotation(rotation);
    if (!isActiveAndEnabled()) return;
    current().teleport(toBullet(rotation.normalized()));
    SceneLink::instance().world().moved(*m_body);
}

// Unlike setPosition(), this leaves the transform alone, so interpolation can glide to the new
// place. It changes just the origin, so moveTo() and turnTo() in the same step add up.
void RigidBody::moveTo(Vec3 position) {
    if (!isActiveAndEnabled()) return setPosition(position);
    if (!accepts(*this, position, "position")) return;
    Body& body = current();
    if (isKinematic()) return body.destination().setOrigin(toBullet(position));
    body.setPose(btTransform(body.pose().getBasis(), toBullet(position)));
    SceneLink::instance().world().moved(body);
}

void RigidBody::turnTo(Quat rotation) {
    if (!isActiveAndEnabled()) return setRotation(rotation);
    if (!accepts(*this, rotation, "rotation")) return;
    Body& body = current();
    if (isKinematic()) return body.destination().setRotation(toBullet(rotation.normalized()));
    body.setPose(btTransform(toBullet(rotation.normalized()), body.pose().getOrigin()));
    SceneLink::instance().world().moved(body);
}

Vec3 RigidBody::velocity() const {
    return toEngine(current().motion().linear);
}

// Keeps the spin as it is. Setting zero does not call wake(), so stopping a body that already
// sleeps is no reason to rouse it.
void RigidBody::setVelocity(Vec3 velocity) {
    if (!accepts(*this, velocity, "velocity") || isKinematic()) return;
    Body& body = current();
    body.setMotion({toBullet(velocity), body.motion().angular});
    if (velocity != Vec3::zero()) body.wake();
}

Vec3 RigidBody::angularVelocity() const {
    return toEngine(current().motion().angular);
}

void RigidBody::setAngularVelocity(Vec3 spin) {
    if (!accepts(*this, spin, "angular velocity") || isKinematic()) return;
    Body& body = current();
    body.setMotion({body.motion().linear, toBullet(spin)});
    if (spin != Vec3::zero()) body.wake();
}

Vec3 RigidBody::velocityAt(Vec3 worldPoint) const {
    return toEngine(current().velocityAt(toBullet(worldPoint)));
}

// Turns the push into a change per kilogram: 10 N on 2 kg becomes 5 m/s², while an Acceleration of
// 10 stays 10. It acts through the centre of mass, so there is no angular part.
void RigidBody::addForce(Vec3 force, Push push) {
    if (!accepts(*this, force, "force")) return;
    apply(current(), {.linear = toBullet(force) / (ignoresMass(push) ? 1 : mass())}, push);
}

// response() expects a real force and torque, so pushes that ignore mass are multiplied by it
// first: an acceleration of 5 on 2 kg goes in as 10 N. The torque is the arm from the centre of
// mass crossed with that force; 10 N along y, 2 m out along x, gives 20 N·m about z.
void RigidBody::addForceAt(Vec3 force, Vec3 worldPoint, Push push) {
    if (!accepts(*this, force, "force") || !accepts(*this, worldPoint, "point of force")) return;
    Body& body = current();
    const btVector3 scaled = toBullet(force) * (ignoresMass(push) ? mass() : 1);
    apply(body, body.response(scaled, (toBullet(worldPoint) - body.center()).cross(scaled)), push);
}

void RigidBody::addTorque(Vec3 torque, Push push) {
    if (!accepts(*this, torque, "torque")) return;
    Body& body = current();
    apply(body, ignoresMass(push) ? Motion{.angular = toBullet(torque)} : body.response({0, 0, 0}, toBullet(torque)),
          push);
}

bool RigidBody::isAsleep() const {
    return !current().isAwake();
}

// An interpolated transform may still be gliding behind, so show() brings it to where the body
// came to rest.
void RigidBody::sleep() {
    if (!isActiveAndEnabled()) return;
    current().sleep();
    SceneLink::instance().show(*m_body);
}

void RigidBody::wake() {
    current().wake();
}

// Counts are held from 1 to 32, so 0 becomes 1 and 100 becomes 32.
void RigidBody::setWheelSubSteps(float speed, int stepsBelow, int stepsAbove) {
    setAmount(m_settings.wheelSubStepSpeed, speed, "sub-step speed");
    m_settings.wheelSubStepsBelow = std::clamp(stepsBelow, 1, kMaxWheelSubSteps);
    m_settings.wheelSubStepsAbove = std::clamp(stepsAbove, 1, kMaxWheelSubSteps);
}

// Sweeps each solid, non-mesh shape in turn along one shared path whose length shrinks with each
// hit.
std::optional<RayHit> RigidBody::sweep(Vec3 direction, float maxDistance, Triggers triggers) const {
    const Body& body = current();
    const physics::World& world = SceneLink::instance().world();
    std::optional<physics::Path> path = physics::makePath({}, direction, maxDistance);
    if (!path) return {};

    std::optional<RayHit> nearest;
    for (const physics::Shape* shape : body.shapes) {
        if (shape->trigger || shape->world().isMesh()) continue;
        path->origin = shape->bounds.centre();
        world.broadphase().forEachAlong(*path, shape->bounds.halfSize(), [&](const physics::Shape& other) {
            if ((other.trigger && triggers == Triggers::Ignore) || !world.canMeet(*shape, other)) return;
            const auto hit = other.world().sweep(shape->world().solid(), path->direction, path->length);
            // Things it already overlaps at the start are not reported as run into.
            if (!hit || hit->startedInside) return;
            nearest = physics::describe(*hit, other);
            // Later sweeps reach no further than this hit, so the last one recorded is the
            // nearest: with a limit of 10, a hit at 6 shortens the path to 6, and one at 4 then
            // replaces it.
            path->length = hit->distance;
        });
    }
    return nearest;
}

void RigidBody::onEnable() {
    transform()->watch(MoveChannel::Physics);
    SceneLink::instance().enable(*this);
}

void RigidBody::onDisable() {
    transform()->unwatch(MoveChannel::Physics);
    SceneLink::instance().disable(*this);
}

// Transforms must not lag behind their bodies during a step; WheelCollider::worldPose() counts on
// this too.
void RigidBody::onPhysicsStep() {
    SceneLink::instance().undoInterpolation();
}

} // namespace engine
