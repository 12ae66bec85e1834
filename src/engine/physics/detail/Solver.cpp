/*
 * Feeds contact patches and links to Bullet's sequential impulse solver, and carries the resulting
 * contact impulses over to the next step. solve() enlists the bodies, adds a manifold for each
 * patch and a constraint for each link, and runs. readImpulses() then walks pairs and patches in
 * the order in which addManifolds() laid them out, so it must come before clear(). What it stores
 * in a pair is what takeLastImpulse() later hands back as a first guess.
 */
#include "engine/physics/detail/Solver.h"

#include "engine/physics/detail/Link.h"

namespace engine::physics {
namespace {

constexpr int kIterations = 12;
/// The share of an overlap that is undone in each step, and the depth that is left alone.
constexpr btScalar kOverlapCorrection = 0.4;
constexpr btScalar kAllowedOverlap = 0.001;
/// A contact closing faster than this is a blow: it bounces, and takes its whole impulse at once.
constexpr btScalar kImpactSpeed = 1.5;
constexpr btScalar kSlidingSpeed = 0.05;
/// A point within this of one of the last step's is the same point.
constexpr btScalar kSamePoint = 0.05;
// A cosine: normals up to about 18° apart still count as one.
constexpr btScalar kSameNormal = 0.95;

btScalar combine(btScalar one, btScalar other, Combine mode) {
    switch (mode) {
    case Combine::Average: return (one + other) / 2;
    case Combine::Minimum: return std::min(one, other);
    case Combine::Multiply: return one * other;
    case Combine::Maximum: break;
    }
    return std::max(one, other);
}

/// What two materials make together.
struct Surface {
    btScalar staticFriction;
    btScalar slidingFriction;
    btScalar bounciness;
};

Surface surfaceOf(const Pair& pair) {
    static const PhysicsMaterial plain;
    const PhysicsMaterial& one = pair.first->material ? *pair.first->material : plain;
    const PhysicsMaterial& other = pair.second->material ? *pair.second->material : plain;
    // Where the materials disagree, the mode with the greater enumerator wins, so the order of the
    // pair makes no difference.
    const Combine friction = std::max(one.frictionCombine, other.frictionCombine);
    return {combine(one.staticFriction, other.staticFriction, friction),
            combine(one.slidingFriction, other.slidingFriction, friction),
            combine(one.bounciness, other.bounciness, std::max(one.bounceCombine, other.bounceCombine))};
}

// The second shape's velocity as seen from the first, as the step began; a shape without a body
// stands still. Along a contact normal, a positive result means closing.
btVector3 relativeVelocityAt(const Pair& pair, const btVector3& point) {
    const auto velocity = [&](const Body* body) {
        return body ? body->velocityAtStepStart(point) : btVector3(0, 0, 0);
    };
    return velocity(pair.second->body) - velocity(pair.first->body);
}

// A point kept in a body's own space can be found again after the body has moved. At least one of
// the two shapes must have a body.
btVector3 toPairSpace(const Pair& pair, const btVector3& point) {
    return (pair.first->body ? pair.first->body : pair.second->body)->pose().invXform(point);
}

/// The impulse that this point had in the last step. Each is handed out once.
btScalar takeLastImpulse(Pair& pair, const btVector3& point, const btVector3& normal) {
    const btVector3 local = toPairSpace(pair, point);
    for (SolvedPoint& last : pair.solved)
        if (last.position.distance(local) < kSamePoint && last.normal.dot(normal) > kSameNormal && last.impulse > 0)
            return std::exchange(last.impulse, 0);
    return 0;
}

// Stays infinite when neither body is dynamic, which leaves the depth in addManifolds() unlimited.
btScalar maxSeparationSpeed(const Pair& pair) {
    btScalar speed = INFINITY;
    for (const Body* body : {pair.first->body, pair.second->body})
        if (body && body->isDynamic()) speed = std::min<btScalar>(speed, body->settings().maxSeparationSpeed);
    return speed;
}

} // namespace

Solver::Solver() {
    m_settings.m_numIterations = kIterations;
    m_settings.m_solverMode = SOLVER_USE_WARMSTARTING | SOLVER_USE_2_FRICTION_DIRECTIONS;
    m_settings.m_warmstartingFactor = 1;
    // Bullet need not filter out slow bounces, as addManifolds() gives restitution to blows only.
    m_settings.m_restitutionVelocityThreshold = 0;
    // Overlaps are always undone by moving the bodies, never by speeding them up.
    m_settings.m_splitImpulse = true;
    m_settings.m_splitImpulsePenetrationThreshold = 0;
    m_settings.m_splitImpulseTurnErp = 1;
    m_settings.m_erp2 = kOverlapCorrection;
    m_settings.m_linearSlop = kAllowedOverlap;
}

void Solver::solve(std::span<Body* const> bodies, std::span<Pair* const> pairs, std::span<Link* const> links,
                   btScalar seconds) {
    if (pairs.empty() && links.empty()) return;
    for (Body* body : bodies) enlist(body->solverBody());
    for (Pair* pair : pairs) addManifolds(*pair, seconds);
    for (Link* link : links) addConstraint(*link, seconds);
    run(seconds);
    for (Link* link : links) link->finish();
    readImpulses(pairs);
    clear();

    // Or a crashing car's bonnet would fly on for a step.
    for (Link* link : links)
        if (link->missedABlow()) addConstraint(*link, seconds);
    // This run has joints but no manifolds, so contacts are not solved twice.
    if (!m_constraints.empty()) run(seconds);
    clear();
}

void Solver::addConstraint(Link& link, btScalar seconds) {
    // The second run starts from an emptied list, so the ends have to be enlisted here too.
    for (Body* end : {link.body, link.connected})
        if (end) enlist(end->solverBody());
    m_constraints.push_back(&link.prepare(m_world, seconds));
    if (link.standIn()) enlist(*link.standIn());
}

void Solver::run(btScalar seconds) {
    m_settings.m_timeStep = seconds;
    m_solver.solveGroup(m_bodies.data(), int(m_bodies.size()), m_manifolds.data(), int(m_manifolds.size()),
                        m_constraints.data(), int(m_constraints.size()), m_settings, nullptr, nullptr);
}

// The manifold pool is kept, and addManifolds() refills it from the front.
void Solver::clear() {
    m_bodies.clear();
    m_manifolds.clear();
    m_constraints.clear();
}

btRigidBody& Solver::forSolver(Body* body) {
    return body && body->stepIndex >= 0 ? body->solverBody() : m_world;
}

void Solver::enlist(btRigidBody& body) {
    // The solver tells kinematic bodies apart by this index.
    const size_t known = size_t(body.getWorldArrayIndex());
    // An index left from an earlier list may be in range, so the slot must also hold this very
    // body. Bullet's initial -1 turns into a huge size_t and fails the first test.
    if (known < m_bodies.size() && m_bodies[known] == &body) return;
    body.setWorldArrayIndex(int(m_bodies.size()));
    m_bodies.push_back(&body);
}

void Solver::addManifolds(Pair& pair, btScalar seconds) {
    const Surface surface = surfaceOf(pair);
    // The depth at which the correction reaches the speed limit. With a limit of 3 and steps of
    // 0.02 s it is -0.151: less the allowed 0.001, 40 % of 0.15 is 0.06, or 3 per second.
    const btScalar deepest = -maxSeparationSpeed(pair) * seconds / kOverlapCorrection - kAllowedOverlap;
    pair.relativeVelocity = relativeVelocityAt(pair, pair.patches[0].points[0].position);

    for (const Patch& patch : pair.patches) {
        // Growing a deque at its end leaves its elements in place, so the pointers already in
        // m_manifolds stay valid.
        if (m_manifoldPool.size() == m_manifolds.size()) m_manifoldPool.emplace_back();
        btPersistentManifold& manifold = m_manifoldPool[m_manifolds.size()];
        m_manifolds.push_back(&manifold);
        manifold.setBodies(&forSolver(pair.first->body), &forSolver(pair.second->body));
        manifold.setContactProcessingThreshold(BT_LARGE_FLOAT);
        // A Bullet manifold has room for four points, so a patch must not have more.
        manifold.setNumContacts(patch.points.size());

        for (int i = 0; i < patch.points.size(); ++i) {
            const PatchPoint& point = patch.points[i];
            const btVector3 velocity = relativeVelocityAt(pair, point.position);
            const btScalar closing = velocity.dot(patch.normal);
            const bool isBlow = closing > kImpactSpeed;
            const bool slides = (velocity - patch.normal * closing).length() > kSlidingSpeed;

            // The default constructor would leave the rolling friction unset.
            btManifoldPoint& solved = manifold.getContactPoint(i);
            solved = btManifoldPoint({0, 0, 0}, {0, 0, 0}, patch.normal, std::max(point.separation, deepest));
            solved.m_positionWorldOnA = solved.m_positionWorldOnB = point.position;
            // Bullet lets a pair keep enough speed to close its gap within the step. At the
            // allowed overlap there is no gap left, so the blow is met in full now.
            if (isBlow) solved.m_distance1 = std::min(solved.m_distance1, -kAllowedOverlap);
            solved.m_combinedFriction = slides ? surface.slidingFriction : surface.staticFriction;
            solved.m_combinedRestitution = isBlow ? surface.bounciness : 0;
            solved.m_appliedImpulse = takeLastImpulse(pair, point.position, patch.normal);
        }
    }
}

void Solver::readImpulses(std::span<Pair* const> pairs) {
    auto manifold = m_manifolds.begin();
    for (Pair* pair : pairs) {
        pair->impulse.setZero();
        // The old points can go only now, after addManifolds() has taken its first guesses from
        // them.
        pair->solved.clear();
        for (const Patch& patch : pair->patches) {
            // A blow says nothing about what the next step will need.
            const bool wasBlow = pair->relativeVelocity.dot(patch.normal) > kImpactSpeed;
            for (int i = 0; i < patch.points.size(); ++i) {
                const btScalar impulse = (*manifold)->getContactPoint(i).m_appliedImpulse;
                // Friction is left out of this sum, but blows are counted.
                pair->impulse += patch.normal * impulse;
                if (!wasBlow) pair->solved.add({toPairSpace(*pair, patch.points[i].position), patch.normal, impulse});
            }
            ++manifold;
        }
    }
}

} // namespace engine::physics
