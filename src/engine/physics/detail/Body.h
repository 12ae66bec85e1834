#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/BodySettings.h"
#include "engine/physics/detail/geometry/Aabb.h"
#include "engine/physics/detail/geometry/Geometry.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <vector>

namespace engine {
class RigidBody;
}

namespace engine::physics {

class Link;
class Wheel;
struct Shape;

/// Linear and angular velocity, or a change of them.
struct Motion {
    btVector3 linear{0, 0, 0};
    btVector3 angular{0, 0, 0};
};

/// A RigidBody as the simulation sees it. Its pose is the object's; the solver's copy sits at the centre of mass.
class Body {
public:
    Body(Ref<RigidBody> owner, const BodySettings& settings);

    const Ref<RigidBody>& owner() const { return m_owner; }
    const BodySettings& settings() const { return m_settings; }
    bool isDynamic() const { return !m_settings.kinematic; }
    btRigidBody& solverBody() { return m_solverBody; }

    const btTransform& pose() const { return m_pose; }
    /// Between the last step's start (0) and its end (1).
    btTransform blendedPose(btScalar blend) const;
    /// Leaves the start of the last step alone, so that the move is shown smoothly.
    void setPose(const btTransform& pose);
    void teleport(const btVector3& position);
    void teleport(const btQuaternion& rotation);
    /// Where a kinematic body will be after the next step; asking for it marks the body as moving.
    btTransform& destination();

    /// Call after any change to the settings or the shapes.
    void invalidateMass() { m_massStale = true; }
    void updateMass();
    /// The centre of mass and the principal axes, in the body's space.
    const btTransform& massFrame() const { return m_massFrame; }
    const btVector3& moments() const { return m_moments; }
    const btVector3& center() const { return m_solverBody.getCenterOfMassPosition(); }
    /// What an impulse and an angular impulse would do, with frozen motions left out.
    Motion response(const btVector3& impulse, const btVector3& angularImpulse) const;

    Motion motion() const { return {m_solverBody.getLinearVelocity(), m_solverBody.getAngularVelocity()}; }
    void setMotion(const Motion& motion);
    btVector3 velocityAt(const btVector3& point) const;
    /// Before this step's forces and contacts.
    const Motion& motionAtStepStart() const { return m_motionAtStepStart; }
    btVector3 velocityAtStepStart(const btVector3& point) const;

    /// For the next step: spread over it, or all at once.
    void accelerate(const Motion& acceleration);
    void kick(const Motion& change);

    /// In a step, a dynamic body is awake unless it sleeps, and a kinematic one only while it moves.
    bool isAwake() const { return m_awake; }
    void wake();
    void sleep();
    /// Whether it has been slow for long enough to sleep.
    bool isDrowsy() const;

    // The stages of a step, in order.
    void beginStep(btScalar seconds);
    void applyForces(const btVector3& gravity, btScalar seconds);
    /// Takes the solver's velocities and its pushes out of overlaps.
    void takeSolution();
    /// Moves for `share` of the step: less than 1 when something is in the way.
    void advance(btScalar seconds, btScalar share);

    std::vector<Shape*> shapes;
    std::vector<Wheel*> wheels;
    std::vector<Link*> links; ///< Its own joints and those connected to it.
    /// The static shapes whose boxes reach into `box`, as the static world stood at `version`: what its wheels can
    /// stand on and its shapes can meet, gathered once for the steps that keep them inside (World::groundUnder,
    /// World::forEachNear).
    struct Nearby {
        Aabb box;
        std::vector<Shape*> shapes;
        uint64_t version = 0;
        /// Beside each of `shapes`, the leaves of a mesh's tree that reach into `box`, kept when first asked for
        /// (World::patchOf). Never shrinks, so that gathering again reuses the room.
        mutable std::vector<Geometry::Patch> patches;
        mutable std::vector<bool> patched;
        /// The shapes on bodies, its own among them, whose boxes reach into `bodiesBox` round its wheels' rays in
        /// this step, in place of a walk of every body's shapes for each ray.
        Aabb bodiesBox;
        std::vector<Shape*> onBodies;
    } groundNearby;
    bool inWorld = false;
    int stepIndex = -1; ///< Among the bodies of the running step; -1 when it takes no part.

private:
    void fitMassToShapes();
    void placeSolverBody();
    bool isFrozen(Freeze firstAxis, int axis) const;

    Ref<RigidBody> m_owner;
    const BodySettings& m_settings;
    btRigidBody m_solverBody{0, nullptr, nullptr};

    btTransform m_pose = btTransform::getIdentity();
    btTransform m_poseAtStepStart = m_pose;
    std::optional<btTransform> m_destination;

    btTransform m_massFrame = btTransform::getIdentity();
    btVector3 m_moments{1, 1, 1};
    bool m_massStale = true;

    Motion m_motionAtStepStart;
    Motion m_acceleration;
    Motion m_kick;

    bool m_awake = true;
    btScalar m_slowSeconds = 0;
};

} // namespace engine::physics
