#include "engine/physics/detail/Link.h"

#include "engine/physics/detail/Convert.h"

#include <cmath>

namespace engine::physics {
namespace {

constexpr int kFirstRotation = int(JointAxis::AboutX);
/// The share of a joint's error that is mended in each step.
constexpr btScalar kErrorCorrection = 0.6;
constexpr int kSolverIterations = 24;
constexpr btScalar kBlowSpeed = 0.5;
constexpr btScalar kSmallestMassScale = 1e-4;

bool isDriven(const JointFreedom& freedom) {
    return freedom.motion != JointMotion::Locked && (freedom.drive.spring > 0 || freedom.drive.damper > 0);
}

/// Bullet measures a joint's angles the other way round, and in radians.
btScalar toConstraintUnits(int axis, btScalar value) {
    return axis < kFirstRotation ? value : -btRadians(value);
}

/// How far a rotation can stray from zero.
btScalar reach(const JointFreedom& freedom) {
    if (freedom.motion == JointMotion::Limited) return std::max(std::abs(freedom.low), std::abs(freedom.high));
    return freedom.motion == JointMotion::Free ? INFINITY : 0;
}

// The axes become the columns: x runs along `axis`, y is `secondary` made square to it. Axis (1,
// 0, 0) with secondary (0, 1, 0) gives third (0, 0, 1), and so the identity.
btMatrix3x3 frameAxes(btVector3 axis, const btVector3& secondary) {
    axis.safeNormalize();
    btVector3 third = axis.cross(secondary);
    // A secondary axis that is null or parallel to the first spans no plane with it. Then y steps
    // in, or z if the axis lies within 45° of y.
    if (third.fuzzyZero())
        third = axis.cross(std::abs(axis.y()) < SIMDSQRT12 ? btVector3(0, 1, 0) : btVector3(0, 0, 1));
    third.normalize();
    return btMatrix3x3(axis, third.cross(axis), third).transpose();
}

} // namespace

void Link::join(const btVector3& scale, const btVector3& connectedScale) {
    m_frame = btTransform(frameAxes(toBullet(m_settings.axis), toBullet(m_settings.secondaryAxis)),
                          toBullet(m_settings.anchor) * scale);
    // Both frames coincide as the bodies stand now, so this pose counts as the joint's zero unless
    // a connectedAnchor moves the origin. With no connected body the frame stays in world space.
    m_connectedFrame = body->pose() * m_frame;
    if (connected) m_connectedFrame = connected->pose().inverseTimes(m_connectedFrame);
    if (m_settings.connectedAnchor) m_connectedFrame.setOrigin(toBullet(*m_settings.connectedAnchor) * connectedScale);
    joined = true;
}

bool Link::isBinding() const {
    const bool holds = std::ranges::any_of(m_settings.freedoms, [](const JointFreedom& freedom) {
        return freedom.motion != JointMotion::Free || isDriven(freedom);
    });
    return holds && (body->isDynamic() || (connected && connected->isDynamic()));
}

btTypedConstraint& Link::prepare(btRigidBody& world, btScalar seconds) {
    const btTransform connectedFrame =
        connected ? connected->massFrame().inverseTimes(m_connectedFrame) : m_connectedFrame;
    // The joint's own body is Bullet's second, so offsets run from the connected body to it. The
    // signs in drive rest on this order.
    m_constraint.emplace(connectedForSolver(world), body->solverBody(), connectedFrame,
                         body->massFrame().inverseTimes(m_frame), rotationOrder());
    m_constraint->setOverrideNumSolverIterations(kSolverIterations);
    for (int axis = 0; axis < JointSettings::kAxes; ++axis) {
        limit(axis);
        if (isDriven(m_settings.freedoms[axis])) drive(axis, seconds);
    }
    return *m_constraint;
}

btRigidBody& Link::connectedForSolver(btRigidBody& world) {
    m_standIn.reset();
    if (!connected) return world;
    btRigidBody& real = connected->solverBody();
    const btScalar scale = m_settings.connectedMassScale / std::max<btScalar>(m_settings.massScale, kSmallestMassScale);
    if (scale == 1 || !connected->isDynamic() || !body->isDynamic()) return real;

    btRigidBody& standIn = m_standIn.emplace(0, nullptr, nullptr);
    const btScalar heavier = scale > 0 ? 1 / scale : 0;
    standIn.setMassProps(real.getMass() * heavier, real.getLocalInertia() * heavier);
    // Must follow setMassProps, which marks a body of zero mass as static.
    standIn.setCollisionFlags(scale > 0 ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
    standIn.setFlags(0);
    standIn.setWorldTransform(real.getWorldTransform());
    standIn.updateInertiaTensor();
    m_standInBefore = connected->motion();
    standIn.setLinearVelocity(m_standInBefore.linear);
    standIn.setAngularVelocity(m_standInBefore.angular);
    return standIn;
}

void Link::finish() {
    if (!m_standIn) return;
    const Motion now = connected->motion();
    connected->setMotion({now.linear + m_standIn->getLinearVelocity() - m_standInBefore.linear,
                          now.angular + m_standIn->getAngularVelocity() - m_standInBefore.angular});
}

bool Link::missedABlow() const {
    return m_standIn && m_standIn->isKinematicObject() &&
           connected->motion().linear.distance(m_standInBefore.linear) > kBlowSpeed;
}

/// The middle one of three Euler angles breaks down at 90°, so the rotation that strays least goes there.
RotateOrder Link::rotationOrder() const {
    const btScalar x = reach(m_settings[JointAxis::AboutX]);
    const btScalar y = reach(m_settings[JointAxis::AboutY]);
    const btScalar z = reach(m_settings[JointAxis::AboutZ]);
    // Free about x, locked about y and limited about z puts y in the middle and gives RO_XYZ.
    if (y <= x && y <= z) return x >= z ? RO_XYZ : RO_ZYX;
    if (z <= x) return x >= y ? RO_XZY : RO_YZX;
    return y >= z ? RO_YXZ : RO_ZXY;
}

void Link::limit(int axis) {
    const JointFreedom& freedom = m_settings.freedoms[axis];
    const btScalar one = toConstraintUnits(axis, freedom.low);
    const btScalar other = toConstraintUnits(axis, freedom.high);
    switch (freedom.motion) {
    case JointMotion::Locked: m_constraint->setLimit(axis, 0, 0); break;
    // The sign flip swaps the ends of a rotation's range: -20° to 45° arrives as 20° and -45°, in
    // radians, and must be sorted.
    case JointMotion::Limited: m_constraint->setLimit(axis, std::min(one, other), std::max(one, other)); break;
    case JointMotion::Free: m_constraint->setLimit(axis, 1, -1); break; // Bullet's way of saying "no limit"
    }
    m_constraint->setParam(BT_CONSTRAINT_STOP_ERP, kErrorCorrection, axis);
}

/// A motor that heads for the speed at which spring and damper cancel, with the force they have now. Unlike a plain
/// spring it cannot overshoot, however stiff.
void Link::drive(int axis, btScalar seconds) {
    const JointDrive& drive = m_settings.freedoms[axis].drive;
    const Motion own = body->motionAtStepStart();
    const Motion other = connected ? connected->motionAtStepStart() : Motion();

    btScalar error = toConstraintUnits(axis, drive.target);
    btScalar speed = 0;
    if (axis < kFirstRotation) {
        const btVector3& anchor = m_constraint->getCalculatedTransformB().getOrigin();
        btVector3 velocity = body->velocityAtStepStart(anchor);
        if (connected) velocity -= connected->velocityAtStepStart(anchor);
        error -= m_constraint->getRelativePivotPosition(axis);
        speed = velocity.dot(m_constraint->getCalculatedTransformA().getBasis().getColumn(axis));
    } else {
        // Wrapped, so that the motor turns the shorter way round.
        error = btNormalizeAngle(error - m_constraint->getAngle(axis - kFirstRotation));
        speed = (other.angular - own.angular).dot(m_constraint->getAxis(axis - kFirstRotation));
    }

    // The spring counts with the error left at the end of the step, which makes the force
    // resistance * (wanted - speed). With spring 100, damper 10, a step of 0.02 and an error of
    // 0.5, resistance is 12 and wanted about 4.17; from rest that gives a force of 50.
    const btScalar resistance = drive.damper + drive.spring * seconds;
    const btScalar wanted =
        (drive.spring * error + drive.damper * toConstraintUnits(axis, drive.targetVelocity)) / resistance;
    m_constraint->enableMotor(axis, true);
    // Bullet's motor takes the connected body's speed less the own one's. Rotations are already
    // measured so, shifts the other way.
    m_constraint->setTargetVelocity(axis, axis < kFirstRotation ? -wanted : wanted);
    m_constraint->setMaxMotorForce(axis, std::min<btScalar>(resistance * std::abs(wanted - speed), drive.maxForce));
}

} // namespace engine::physics
