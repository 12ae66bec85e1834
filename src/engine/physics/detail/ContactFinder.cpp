#include "engine/physics/detail/ContactFinder.h"

#include "engine/physics/Physics.h"
#include "engine/physics/detail/World.h"

namespace engine::physics {
namespace {

/// What stands less than this proud of a surface is part of that surface.
constexpr btScalar kSeamHeight = 0.015;
/// The cosine of the angle beyond which a face under a surface is a hidden side, not more of the same surface.
constexpr btScalar kHiddenSide = 0.7;

ContactFinder::Pairs::key_type keyOf(const Shape& one, const Shape& other) {
    return std::minmax({one.owner.id(), other.owner.id()});
}

bool isDynamic(const Shape& shape) {
    return shape.body && shape.body->isDynamic();
}

/// Convex before mesh and dynamic before fixed, so that a pair is the same whichever shape finds it.
bool goesFirst(const Shape& shape, const Shape& other) {
    if (shape.world().isMesh() != other.world().isMesh()) return other.world().isMesh();
    if (isDynamic(shape) != isDynamic(other)) return isDynamic(shape);
    return shape.owner < other.owner;
}

bool isFilteredOut(const Shape& first, const Shape& second) {
    if (!first.filtersContacts && !second.filtersContacts) return false;
    const auto bodyOf = [](const Shape& shape) { return shape.body ? shape.body->owner() : nullptr; };
    PendingContact contact{first.owner, second.owner, bodyOf(first), bodyOf(second)};
    Physics::contactFilter.raise(contact);
    return contact.dropped;
}

/// Whether a patch only exists because the surface that `face` lies on is made of pieces.
bool isSeam(const Patch& patch, const ConvexShape& piece, const Patch& face) {
    const btScalar surface = face.normal.dot(face.points[0].position) + kSeamHeight;
    if (patch.onFace) return patch.normal.dot(face.normal) < kHiddenSide && piece.reachAlong(face.normal) <= surface;
    return std::ranges::all_of(patch.points,
                               [&](const PatchPoint& point) { return face.normal.dot(point.position) <= surface; });
}

} // namespace

void ContactFinder::search(Shape& shape, World& world) {
    if (shape.searchedStep == m_step) return;
    shape.searchedStep = m_step;
    m_candidates.clear();

    const Aabb reach = shape.bounds.grown(kMargin);
    const auto consider = [&](Shape& other, auto kept) {
        if (other.searchedStep != m_step && reach.overlaps(other.bounds) && world.canMeet(shape, other))
            examine(shape, other, kept());
    };
    const auto nothingKept = [] { return static_cast<const Geometry::Patch*>(nullptr); };
    if (shape.body) {
        const Body::Nearby& gathered = shape.body->groundNearby;
        if (world.holds(gathered, reach)) {
            world.forEachAmong(gathered, reach, [&](Shape& other, int index) {
                if (index < 0 || !other.world().isMesh()) return consider(other, nothingKept);
                consider(other, [&] { return &World::patchOf(gathered, size_t(index)); });
            });
        } else {
            // Its own gathering keeps no mesh's leaves, which would each take room that the coming and going of
            // the traffic's cars would make again and again, for little.
            Body::Nearby& own = reachingOf(shape);
            world.gatherStaticsNear(own, reach);
            world.forEachAmong(own, reach, [&](Shape& other, int) { consider(other, nothingKept); });
        }
    } else {
        world.broadphase().forEachOnBodyIn(reach, [&](Shape& other) { consider(other, nothingKept); });
    }
    dropSeams(shape);

    const Shape* lastOther = nullptr;
    Pair* pair = nullptr;
    for (const Candidate& candidate : m_candidates) {
        Shape* other = candidate.first == &shape ? candidate.second : candidate.first;
        if (other != lastOther) {
            lastOther = other;
            pair = isFilteredOut(shape, *other) ? nullptr : &found(*candidate.first, *candidate.second, false);
            if (pair && other->body) world.enlist(*other->body);
        }
        if (pair) pair->add(candidate.patch);
    }
}

void ContactFinder::examine(Shape& shape, Shape& other, const Geometry::Patch* kept) {
    Shape& first = goesFirst(shape, other) ? shape : other;
    Shape& second = &first == &shape ? other : shape;
    // A mesh goes second, and what was kept of its tree answers as a walk of it would.
    if (&second != &other) kept = nullptr;
    if (first.trigger || second.trigger) {
        if (first.world().isMesh()) return;
        const Pairs::iterator known = second.world().isMesh() ? m_pairs.find(keyOf(first, second)) : m_pairs.end();
        int leaf = known != m_pairs.end() && known->second.isTrigger ? known->second.overlappedLeaf : -1;
        if (second.world().overlaps(first.world().solid(), kept, leaf))
            found(first, second, true).overlappedLeaf = leaf;
        return;
    }
    if (first.world().isMesh() || (!isDynamic(first) && !isDynamic(second))) return;

    const ConvexShape solid = first.world().solid();
    const Aabb box = first.bounds.grown(kMargin);
    const auto touching = [&](const ConvexShape& piece) {
        return isBehind(piece, solid) ? std::nullopt : findPatch(solid, piece, kMargin);
    };
    const auto add = [&](const Patch& patch, const ConvexShape& piece, int) {
        m_candidates.push_back({&first, &second, piece, patch});
    };
    if (kept) {
        second.world().forEachKeptPieceAlong(*kept, box, {0, 0, 0}, Geometry::kKeptRoom, touching, add);
    } else {
        second.world().forEachPieceIn(box, [&](const ConvexShape& piece, int triangle) {
            if (const std::optional<Patch> patch = touching(piece)) add(*patch, piece, triangle);
        });
    }
}

/// A shape sliding over a floor also comes near the edges and hidden sides of the floor's next piece, and would trip
/// on them. They are told by lying no higher than a face that the shape is touching, which needs no knowledge of how
/// the pieces join, and so works between meshes and boxes as well as within one mesh.
void ContactFinder::dropSeams(const Shape& shape) {
    if (m_candidates.size() < 2) return;
    const auto isOnFixed = [&](const Candidate& candidate) {
        return candidate.first == &shape && !isDynamic(*candidate.second);
    };
    const auto hides = [](const Candidate& face, const Candidate& other) {
        return isSeam(other.patch, other.piece, face.patch);
    };

    // Two sides of one corner can each lie behind the other; the first one found then stays.
    m_faces.clear();
    for (const Candidate& candidate : m_candidates) {
        if (!isOnFixed(candidate) || !candidate.patch.onFace) continue;
        if (std::ranges::any_of(m_faces, [&](const Candidate& face) { return hides(face, candidate); })) continue;
        std::erase_if(m_faces, [&](const Candidate& face) { return hides(candidate, face); });
        m_faces.push_back(candidate);
    }
    std::erase_if(m_candidates, [&](const Candidate& candidate) {
        return isOnFixed(candidate) &&
               std::ranges::any_of(m_faces, [&](const Candidate& face) { return hides(face, candidate); });
    });
}

Pair& ContactFinder::found(Shape& first, Shape& second, bool isTrigger) {
    const Pairs::key_type key = keyOf(first, second);
    auto known = m_pairs.find(key);
    if (known != m_pairs.end() && known->second.isTrigger != isTrigger) {
        end(known);
        known = m_pairs.end();
    }
    if (known == m_pairs.end()) {
        known = m_pairs.try_emplace(key).first;
        ++first.pairCount;
        ++second.pairCount;
    }

    Pair& pair = known->second;
    pair.first = &first;
    pair.second = &second;
    pair.isTrigger = isTrigger;
    pair.foundStep = m_step;
    pair.patches.clear();
    return pair;
}

void ContactFinder::endStep() {
    for (auto entry = m_pairs.begin(); entry != m_pairs.end();) {
        const Pair& pair = entry->second;
        const bool wasSought = pair.first->searchedStep == m_step || pair.second->searchedStep == m_step;
        entry = wasSought && !wasFoundNow(pair) ? end(entry) : std::next(entry);
    }
}

Body::Nearby& ContactFinder::reachingOf(Shape& shape) {
    if (shape.reaching >= 0 && m_reaching[shape.reaching].shape == &shape) return m_reaching[shape.reaching].nearby;
    const auto spare = std::ranges::find(m_reaching, nullptr, &Reaching::shape);
    shape.reaching = int(spare - m_reaching.begin());
    Reaching& room = spare == m_reaching.end() ? m_reaching.emplace_back() : *spare;
    room.shape = &shape;
    room.nearby.version = 0;
    return room.nearby;
}

void ContactFinder::forget(Shape& shape) {
    if (shape.reaching >= 0 && m_reaching[shape.reaching].shape == &shape) m_reaching[shape.reaching].shape = nullptr;
    shape.reaching = -1;
    for (auto entry = m_pairs.begin(); shape.pairCount > 0;) {
        const Pair& pair = entry->second;
        entry = pair.first == &shape || pair.second == &shape ? end(entry) : std::next(entry);
    }
}

ContactFinder::Pairs::iterator ContactFinder::end(Pairs::iterator entry) {
    const Pair& pair = entry->second;
    for (Shape* shape : {pair.first, pair.second}) {
        --shape->pairCount;
        // What rested on the other may now fall.
        if (!pair.isTrigger && shape->body && !shape->body->isAwake()) shape->body->wake();
    }
    m_partings.push_back({pair.first->owner, pair.second->owner, pair.isTrigger});
    return m_pairs.erase(entry);
}

} // namespace engine::physics
