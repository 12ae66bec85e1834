#include "engine/physics/detail/Link.h"
#include "engine/physics/detail/Wheel.h"
#include "engine/physics/detail/World.h"

#include <numeric>

namespace engine::physics {
namespace {

/// A shape may sink this far into something within one step, or half its inner radius if that is less. Sweeping it
/// shrunk by so much also keeps it clear of the ground that it slides on.
constexpr btScalar kMaxSinking = 0.1;
/// A body that has to be held back stops this deep, to be sure of a contact in the next step.
constexpr btScalar kStoppingDepth = 0.005;

/// The box round every solid of the body on its way along `travel`, which holds what `freeShare` asks about each.
Aabb boundsOfMove(const Body& body, const btVector3& travel) {
    std::optional<Aabb> box;
    for (const Shape* shape : body.shapes) {
        if (shape->trigger || shape->world().isMesh()) continue;
        const Aabb bounds = shape->local.solid().placed(body.pose()).bounds();
        if (!box) box = bounds;
        box->include(bounds.min);
        box->include(bounds.max);
    }
    const Aabb swept = box.value_or(Aabb{body.pose().getOrigin(), body.pose().getOrigin()}).swept(travel);
    return body.settings().continuous ? swept.grown(travel.length()) : swept;
}

} // namespace

void World::step(btScalar seconds) {
    m_stepped.clear();
    for (Body* body : m_bodies) {
        body->beginStep(seconds);
        if (body->isAwake()) join(*body);
    }
    findContacts();

    for (Body* body : m_stepped) {
        if (!body->isDynamic()) continue;
        body->applyForces(gravity, seconds);
        if (!body->wheels.empty()) Wheel::solve(*body, *this, seconds);
    }
    solve(seconds);
    advance(seconds);
    letIslandsSleep();
    for (Body* body : m_stepped) body->stepIndex = -1;
}

void World::join(Body& body) {
    body.stepIndex = int(m_stepped.size());
    m_stepped.push_back(&body);
}

void World::enlist(Body& body) {
    if (body.stepIndex >= 0 || !body.isDynamic()) return;
    body.wake();
    join(body);
}

void World::findContacts() {
    m_contacts.beginStep();
    // Both kinds of search can wake more bodies, which then search in their turn.
    size_t searched = 0;
    const auto searchFromBodies = [&] {
        for (; searched < m_stepped.size(); ++searched) {
            Body& body = *m_stepped[searched];
            for (Shape* shape : body.shapes) m_contacts.search(*shape, *this);
            for (const Link* link : body.links)
                if (Body* partner = link->partnerOf(body); partner && link->isBinding()) enlist(*partner);
        }
    };
    searchFromBodies();
    for (Shape* shape : m_movedShapes) {
        shape->moved = false;
        m_contacts.search(*shape, *this);
        searchFromBodies();
    }
    m_movedShapes.clear();
    m_contacts.endStep();
}

void World::solve(btScalar seconds) {
    m_solvedPairs.clear();
    for (auto& [ids, pair] : m_contacts.pairs())
        if (!pair.isTrigger && m_contacts.wasFoundNow(pair)) m_solvedPairs.push_back(&pair);

    const auto isStepping = [](const Body* body) { return body && body->stepIndex >= 0; };
    m_solvedLinks.clear();
    for (Link* link : m_links)
        if ((isStepping(link->body) || isStepping(link->connected)) && link->isBinding()) m_solvedLinks.push_back(link);

    m_solver.solve(m_stepped, m_solvedPairs, m_solvedLinks, seconds);
    for (Body* body : m_stepped) body->takeSolution();
}

void World::advance(btScalar seconds) {
    m_shares.clear();
    for (Body* body : m_stepped) m_shares.push_back(body->isDynamic() ? freeShare(*body, seconds) : 1);
    // Jointed bodies are held back together, or the joint would be torn.
    for (const Link* link : m_solvedLinks) {
        if (!link->connected || link->body->stepIndex < 0 || link->connected->stepIndex < 0) continue;
        btScalar& own = m_shares[link->body->stepIndex];
        btScalar& connected = m_shares[link->connected->stepIndex];
        own = connected = std::min(own, connected);
    }

    for (Body* body : m_stepped) {
        body->advance(seconds, m_shares[body->stepIndex]);
        for (Shape* shape : body->shapes) {
            place(*shape);
            if (!body->isDynamic()) markMoved(*shape); // it may stop here, inside a trigger
        }
    }
}

/// Holding a body back keeps its velocity, so the blow is solved whole in the next step and reported in one piece.
btScalar World::freeShare(Body& body, btScalar seconds) const {
    const btVector3 travel = body.motion().linear * seconds;
    btScalar share = 1;
    // A body without wheels keeps the static shapes round its move, as one with wheels keeps those round them.
    bool isGathered = !body.wheels.empty();
    for (const Shape* shape : body.shapes) {
        if (shape->trigger || shape->world().isMesh()) continue;
        const ConvexShape solid = shape->local.solid().placed(body.pose());
        const btScalar sinking = std::min(kMaxSinking, solid.innerRadius() / 2);
        if (travel.length() <= sinking) continue;

        const ConvexShape core = solid.shrunk(sinking);
        const Aabb coreBounds = core.bounds();
        const Aabb reach = coreBounds.swept(travel);
        // Another body may be coming this way just as fast.
        const Aabb around = body.settings().continuous ? reach.grown(travel.length()) : reach;
        if (!std::exchange(isGathered, true)) gatherStaticsNear(body, boundsOfMove(body, travel));
        forEachNearNumbered(&body, around, [&](Shape& other, int gathered) {
            if (other.trigger || !canMeet(*shape, other)) return;
            btVector3 motion = travel;
            if (other.body) {
                const bool isContinuous = body.settings().continuous || other.body->settings().continuous;
                if (other.body->isDynamic() && !isContinuous) return;
                if (shape->filtersContacts || other.filtersContacts) return;
                motion -= other.body->motion().linear * seconds;
            }
            const btScalar length = motion.length();
            if (length <= sinking) return;

            const btVector3 direction = motion / length;
            const auto blocking = [&](const ConvexShape& piece) {
                std::optional<SurfaceHit> hit = sweep(core, direction, length, piece);
                return hit && !hit->startedInside ? hit : std::nullopt;
            };
            const auto stopAt = [&](const SurfaceHit& hit, const ConvexShape&, int) {
                const btScalar backOff = std::max(sinking - kStoppingDepth, 0.0) / -direction.dot(hit.normal);
                share = std::min(share, (hit.distance > backOff ? hit.distance - backOff : hit.distance) / length);
            };
            // A gathered mesh's pieces come from what the body kept of its tree round its move.
            const Geometry& geometry = other.world();
            if (gathered >= 0 && geometry.isMesh()) {
                geometry.forEachKeptPieceAlong(patchOf(body, size_t(gathered)), coreBounds, motion, Geometry::kKeptRoom,
                                               blocking, stopAt);
            } else {
                geometry.forEachPieceAlong(coreBounds, motion, [&](const ConvexShape& piece, int triangle) {
                    if (const std::optional<SurfaceHit> hit = blocking(piece)) stopAt(*hit, piece, triangle);
                });
            }
        });
    }
    return share;
}

/// Bodies that touch or are jointed sleep only together.
void World::letIslandsSleep() {
    m_islands.resize(m_stepped.size());
    std::iota(m_islands.begin(), m_islands.end(), 0);
    const auto islandOf = [&](const Body& body) {
        int index = body.stepIndex;
        while (m_islands[index] != index) index = m_islands[index] = m_islands[m_islands[index]];
        return index;
    };
    const auto unite = [&](const Body* one, const Body* other) {
        if (one && other && one->stepIndex >= 0 && other->stepIndex >= 0) m_islands[islandOf(*one)] = islandOf(*other);
    };
    for (const Pair* pair : m_solvedPairs) unite(pair->first->body, pair->second->body);
    for (const Link* link : m_solvedLinks) unite(link->body, link->connected);

    m_restless.assign(m_stepped.size(), false);
    for (const Body* body : m_stepped)
        if (!body->isDynamic() || !body->isDrowsy()) m_restless[islandOf(*body)] = true;
    for (Body* body : m_stepped)
        if (!m_restless[islandOf(*body)]) body->sleep();
}

} // namespace engine::physics
