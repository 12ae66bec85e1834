/*
 * Keeps two views of one body in agreement: the object's pose, and Bullet's body at the centre of
 * mass, with m_massFrame leading from the first to the second. Forces and kicks gather until a
 * step uses them. beginStep settles the mass and notes the starting pose and motion, applyForces
 * turns what gathered into velocity, takeSolution reads the solver's result back, and advance
 * moves the body and times how long it has been slow. A kinematic body instead takes its velocity
 * from the way to its destination, and lands exactly there.
 */
#include "engine/physics/detail/Body.h"

#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Shape.h"
#include "engine/physics/detail/Wheel.h"

#include <LinearMath/btTransformUtil.h>

namespace engine::physics {
namespace {

constexpr btScalar kSecondsToFallAsleep = 0.5;
/// Beyond this nothing sensible can follow, and positions would soon overflow.
constexpr btScalar kMaxSpeed = 1e4;
// Shapes with less volume than this in all count as having none, which also keeps the division by
// it in fitMassToShapes sound.
constexpr btScalar kSmallestVolume = 1e-9;
constexpr btScalar kDiagonalTolerance = 1e-6;
constexpr int kMaxDiagonalSteps = 20;

// Comparing squares spares a root, and a zero vector never reaches the normalizing.
btVector3 capped(const btVector3& vector, btScalar length) {
    return vector.length2() > length * length ? vector.normalized() * length : vector;
}

/// The inertia of 1 kg at `offset`.
btMatrix3x3 pointInertia(const btVector3& offset) {
    // For an offset of (0, 2, 0) this holds a single 4, at y, which leaves (4, 0, 4) on the
    // diagonal: no resistance to turning about the line through the point.
    const btMatrix3x3 along(offset * offset.x(), offset * offset.y(), offset * offset.z());
    return btMatrix3x3::getIdentity() * offset.length2() - along;
}

} // namespace

Body::Body(Ref<RigidBody> owner, const BodySettings& settings) : m_owner(owner), m_settings(settings) {
    m_solverBody.setFlags(0); // no gyroscopic torque, which makes arcade handling wander
}

btTransform Body::blendedPose(btScalar blend) const {
    return btTransform(m_poseAtStepStart.getRotation().slerp(m_pose.getRotation(), blend),
                       m_poseAtStepStart.getOrigin().lerp(m_pose.getOrigin(), blend));
}

void Body::setPose(const btTransform& pose) {
    m_pose = pose;
    placeSolverBody();
}

void Body::teleport(const btVector3& position) {
    m_pose.setOrigin(position);
    m_poseAtStepStart.setOrigin(position);
    // A move already asked for has to shift too, or the next step would carry the body back.
    if (m_destination) m_destination->setOrigin(position);
    placeSolverBody();
}

void Body::teleport(const btQuaternion& rotation) {
    m_pose.setRotation(rotation);
    m_poseAtStepStart.setRotation(rotation);
    if (m_destination) m_destination->setRotation(rotation);
    placeSolverBody();
}

btTransform& Body::destination() {
    // Starting from the present pose lets a caller set only the position or only the rotation.
    if (!m_destination) m_destination = m_pose;
    return *m_destination;
}

void Body::placeSolverBody() {
    m_solverBody.setWorldTransform(m_pose * m_massFrame);
    // The inertia in world axes depends on the rotation, so it goes stale with every new
    // transform.
    m_solverBody.updateInertiaTensor();
}

bool Body::isFrozen(Freeze firstAxis, int axis) const {
    // Relies on the flags for x, y and z being neighbouring bits in that order.
    return (m_settings.frozen & Freeze(uint8_t(firstAxis) << axis)) != Freeze::None;
}

void Body::updateMass() {
    if (!m_massStale) return;
    m_massStale = false;
    fitMassToShapes();
    if (m_settings.inertia) {
        m_moments = toBullet(m_settings.inertia->moments);
        m_massFrame.setRotation(toBullet(m_settings.inertia->axes));
    }

    // Bullet takes a moment of 0 as one that no torque can turn. The real moments stay in
    // m_moments.
    btVector3 freeMoments = m_moments;
    btVector3 freeAxes(1, 1, 1);
    for (int axis = 0; axis < 3; ++axis) {
        if (isFrozen(Freeze::RotationX, axis) || !isDynamic()) freeMoments[axis] = 0;
        if (isFrozen(Freeze::PositionX, axis)) freeAxes[axis] = 0;
    }
    m_solverBody.setMassProps(isDynamic() ? m_settings.mass : 0, freeMoments);
    m_solverBody.setLinearFactor(freeAxes);
    // Must follow setMassProps, which marks a body without mass as static.
    m_solverBody.setCollisionFlags(isDynamic() ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
    placeSolverBody();
    // Setting the same motion again strips whatever runs along an axis that has just been frozen.
    setMotion(motion());
    Wheel::shareWeight(*this);
}

void Body::fitMassToShapes() {
    const auto forEachSolid = [&](auto visit) {
        for (const Shape* shape : shapes)
            if (!shape->trigger) visit(shape->local.solid());
    };

    btScalar volume = 0;
    btVector3 center(0, 0, 0);
    forEachSolid([&](const ConvexShape& solid) {
        volume += solid.volume();
        center += solid.centre() * solid.volume();
    });
    const bool hasVolume = volume > kSmallestVolume;
    if (hasVolume) center /= volume;
    m_massFrame.setIdentity();
    m_massFrame.setOrigin(m_settings.centerOfMass ? toBullet(*m_settings.centerOfMass) : center);
    // Stands when there is no volume to measure: as much inertia about each axis as mass.
    m_moments = btVector3(1, 1, 1) * m_settings.mass;
    if (!hasVolume || m_settings.inertia) return;

    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    forEachSolid([&](const ConvexShape& solid) {
        // Each solid counts by its share of the volume, so the sum is for 1 kg. Two equal solids
        // centred 2 m apart along x add 0.5 each, so 1 in all, about y and z.
        tensor += (solid.unitInertia() + pointInertia(solid.centre() - center)) * (solid.volume() / volume);
    });
    // Frozen rotations are about the body's own axes, so those must stay the principal ones.
    if ((m_settings.frozen & Freeze::Rotation) == Freeze::None)
        tensor.diagonalize(m_massFrame.getBasis(), kDiagonalTolerance, kMaxDiagonalSteps);
    m_moments = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]) * m_settings.mass;
}

Motion Body::response(const btVector3& impulse, const btVector3& angularImpulse) const {
    return {impulse * m_solverBody.getLinearFactor() * m_solverBody.getInvMass(),
            m_solverBody.getInvInertiaTensorWorld() * angularImpulse};
}

void Body::setMotion(const Motion& motion) {
    Motion allowed = motion;
    if (isDynamic()) {
        allowed.linear *= m_solverBody.getLinearFactor();
        const btMatrix3x3& axes = m_solverBody.getWorldTransform().getBasis();
        for (int axis = 0; axis < 3; ++axis) {
            // An inverse of 0 marks a frozen axis, so the spin about it is taken out.
            if (m_solverBody.getInvInertiaDiagLocal()[axis] != 0) continue;
            allowed.angular -= axes.getColumn(axis) * axes.getColumn(axis).dot(allowed.angular);
        }
    }
    m_solverBody.setLinearVelocity(allowed.linear);
    m_solverBody.setAngularVelocity(allowed.angular);
}

btVector3 Body::velocityAt(const btVector3& point) const {
    return m_solverBody.getVelocityInLocalPoint(point - center());
}

btVector3 Body::velocityAtStepStart(const btVector3& point) const {
    return m_motionAtStepStart.linear + m_motionAtStepStart.angular.cross(point - center());
}

void Body::accelerate(const Motion& acceleration) {
    m_acceleration.linear += acceleration.linear;
    m_acceleration.angular += acceleration.angular;
}

void Body::kick(const Motion& change) {
    m_kick.linear += change.linear;
    m_kick.angular += change.angular;
}

void Body::wake() {
    // A kinematic body's waking is decided in beginStep, by whether it has a destination.
    if (!isDynamic()) return;
    m_awake = true;
    m_slowSeconds = 0;
}

void Body::sleep() {
    m_awake = false;
    // With both ends of the step equal, blendedPose stays still at any blend.
    m_poseAtStepStart = m_pose;
    m_destination.reset();
    m_motionAtStepStart = m_acceleration = m_kick = {};
    setMotion({});
    for (Wheel* wheel : wheels) wheel->stop();
}

bool Body::isDrowsy() const {
    return m_slowSeconds >= kSecondsToFallAsleep;
}

void Body::beginStep(btScalar seconds) {
    updateMass();
    m_poseAtStepStart = m_pose;
    if (!isDynamic()) {
        // Without a destination this stays zero. A way of 1 m in a step of 0.02 s gives 50 m/s.
        Motion travel;
        m_awake = m_destination.has_value();
        if (m_awake)
            btTransformUtil::calculateVelocity(m_pose * m_massFrame, *m_destination * m_massFrame, seconds,
                                               travel.linear, travel.angular);
        setMotion(travel);
    }
    m_motionAtStepStart = motion();
}

void Body::applyForces(const btVector3& gravity, btScalar seconds) {
    if (m_settings.usesGravity) m_acceleration.linear += gravity;
    const auto damped = [&](const btVector3& velocity, btScalar damping) {
        // Strong damping stops the body instead of reversing it: 60 over 0.02 s would give a
        // factor of -0.2.
        return velocity * std::max(0.0, 1 - damping * seconds);
    };
    const Motion now = motion();
    // A kick counts whole, an acceleration by the time: 10 m/s² over 0.02 s adds 0.2 m/s.
    const btVector3 linear = now.linear + m_kick.linear + m_acceleration.linear * seconds;
    const btVector3 angular = now.angular + m_kick.angular + m_acceleration.angular * seconds;
    setMotion({capped(damped(linear, m_settings.linearDamping), kMaxSpeed),
               capped(damped(angular, m_settings.angularDamping), m_settings.maxSpin)});
    m_acceleration = m_kick = {};
}

void Body::takeSolution() {
    if (!isDynamic()) return;
    const btTransform solved = m_solverBody.getWorldTransform() * m_massFrame.inverse();
    const Motion now = motion();
    // One bad step must not poison the body, and through it everything that it touches.
    const bool isSound = std::isfinite(now.linear.length2() + now.angular.length2() + solved.getOrigin().length2());
    // Setting the old pose again also brings the solver's body back from wherever it went.
    setPose(isSound ? solved : m_pose);
    if (!isSound) setMotion({});
}

void Body::advance(btScalar seconds, btScalar share) {
    if (!isDynamic()) {
        setPose(destination());
        // Without a new destination, the next beginStep finds the body at rest.
        m_destination.reset();
        return;
    }

    const Motion now = motion();
    btTransform moved;
    // Moves the centre of mass, so that a spinning body turns about that and not about its
    // object's origin.
    btTransformUtil::integrateTransform(m_solverBody.getWorldTransform(), now.linear, now.angular, seconds * share,
                                        moved);
    setPose(moved * m_massFrame.inverse());

    // A vector times a matrix applies the transpose, which here turns the spin into the principal
    // axes that m_moments belongs to.
    const btVector3 spin = now.angular * moved.getBasis();
    // Energy for each kilogram, so one threshold suits light and heavy bodies: 0.1 m/s without
    // spin gives 0.005.
    const btScalar energy = (now.linear.length2() + m_moments.dot(spin * spin) / m_settings.mass) / 2;
    const bool isSlow = energy < m_settings.sleepEnergy && std::ranges::none_of(wheels, &Wheel::isBusy);
    // A single lively step, or a busy wheel, starts the count again.
    m_slowSeconds = isSlow ? m_slowSeconds + seconds : 0;
}

} // namespace engine::physics
