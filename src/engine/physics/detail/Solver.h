#pragma once

#include "engine/physics/detail/Body.h"
#include "engine/physics/detail/Pair.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <deque>
#include <span>

namespace engine::physics {

/// Hands one step's contacts and joints to Bullet's solver, and reads the impulses back.
class Solver {
public:
    Solver();

    /// Changes the bodies' velocities, and nudges them out of overlaps. Every dynamic body named by a pair or a
    /// link must be among `bodies`.
    void solve(std::span<Body* const> bodies, std::span<Pair* const> pairs, std::span<Link* const> links,
               btScalar seconds);

private:
    btRigidBody& forSolver(Body* body);
    void enlist(btRigidBody& body);
    void addManifolds(Pair& pair, btScalar seconds);
    void addConstraint(Link& link, btScalar seconds);
    void run(btScalar seconds);
    void readImpulses(std::span<Pair* const> pairs);
    void clear();

    btSequentialImpulseConstraintSolver m_solver;
    btContactSolverInfo m_settings;
    btRigidBody m_world{0, nullptr, nullptr};

    // Refilled in every step.
    std::vector<btCollisionObject*> m_bodies;
    std::vector<btTypedConstraint*> m_constraints;
    std::vector<btPersistentManifold*> m_manifolds;
    std::deque<btPersistentManifold> m_manifoldPool;
};

} // namespace engine::physics
