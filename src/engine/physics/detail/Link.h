#pragma once

#include "engine/physics/JointSettings.h"
#include "engine/physics/detail/Body.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace engine {
class Joint;
}

namespace engine::physics {

/// A Joint as the simulation sees it.
class Link {
public:
    explicit Link(const JointSettings& settings) : m_settings(settings) {}

    /// Fixes the joint's frame in both bodies as they stand. The scales are those of their objects.
    void join(const btVector3& scale, const btVector3& connectedScale);

    /// Null when the other end is the world.
    Body* partnerOf(const Body& one) const { return &one == body ? connected : body; }
    bool keepsApart(const Body& one, const Body& other) const {
        return !m_settings.collidesWithConnected && partnerOf(one) == &other;
    }
    /// Whether there is anything to solve.
    bool isBinding() const;

    /// The constraint for this step. `world` stands in for a missing connected body.
    btTypedConstraint& prepare(btRigidBody& world, btScalar seconds);
    /// The connected body with its mass scaled, which must be solved along with the rest; usually null.
    btRigidBody* standIn() { return m_standIn ? &*m_standIn : nullptr; }
    /// Hands what happened to the stand-in on to the connected body.
    void finish();
    /// Whether the connected body, which does not feel this joint, took a blow that its stand-in missed.
    bool missedABlow() const;

    Ref<Joint> owner;
    Body* body = nullptr;
    Body* connected = nullptr;
    bool joined = false;

private:
    btRigidBody& connectedForSolver(btRigidBody& world);
    RotateOrder rotationOrder() const;
    void limit(int axis);
    void drive(int axis, btScalar seconds);

    const JointSettings& m_settings;
    btTransform m_frame = btTransform::getIdentity(); ///< In the body's space.
    btTransform m_connectedFrame = btTransform::getIdentity();

    std::optional<btGeneric6DofSpring2Constraint> m_constraint;
    std::optional<btRigidBody> m_standIn;
    Motion m_standInBefore;
};

} // namespace engine::physics
