#pragma once

#include "engine/physics/detail/Body.h"
#include "engine/physics/detail/Pair.h"

#include <map>

namespace engine::physics {

class World;

/// Keeps the pairs of shapes that touch. Only shapes that moved look for them, so what rests costs nothing.
class ContactFinder {
public:
    /// Shapes this near count as touching, so that a resting contact does not flicker.
    static constexpr btScalar kMargin = 0.02;

    /// A pair that stopped touching.
    struct Parting {
        Ref<Collider> first;
        Ref<Collider> second;
        bool isTrigger;
    };

    /// By the two colliders' ids, which gives every run the same order.
    using Pairs = std::map<std::pair<EntityId, EntityId>, Pair>;

    void beginStep() { ++m_step; }
    /// Finds what `shape` touches, and has the world wake it.
    void search(Shape& shape, World& world);
    /// Ends the pairs that were looked for and not found.
    void endStep();
    /// Ends the pairs of a shape that leaves the world.
    void forget(Shape& shape);

    Pairs& pairs() { return m_pairs; }
    bool wasFoundNow(const Pair& pair) const { return pair.foundStep == m_step; }
    /// Since it was last cleared.
    std::vector<Parting>& partings() { return m_partings; }

private:
    /// A patch between the searching shape and one convex piece of another.
    struct Candidate {
        Shape* first;
        Shape* second;
        ConvexShape piece; ///< Of the second.
        Patch patch;
    };

    /// `kept` is what was kept of the tree of `other`, a static mesh, round the searching shape, or null.
    void examine(Shape& shape, Shape& other, const Geometry::Patch* kept);
    void dropSeams(const Shape& shape);
    Pair& found(Shape& first, Shape& second, bool isTrigger);
    Pairs::iterator end(Pairs::iterator pair);

    Pairs m_pairs;
    /// The static shapes round each shape on a body that reaches beyond what its body gathered, as a traffic car's
    /// look ahead does, which grows with its speed: the same as a walk of the town finds, in the same order.
    Body::Nearby& reachingOf(Shape& shape);
    /// Its shape is null once that has left, its room kept for the next: the traffic's cars come and go.
    struct Reaching {
        const Shape* shape = nullptr;
        Body::Nearby nearby;
    };
    std::vector<Reaching> m_reaching;
    std::vector<Parting> m_partings;
    std::vector<Candidate> m_candidates;
    std::vector<Candidate> m_faces;
    uint64_t m_step = 0;
};

} // namespace engine::physics
