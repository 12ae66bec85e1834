#pragma once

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

    void examine(Shape& shape, Shape& other);
    void dropSeams(const Shape& shape);
    Pair& found(Shape& first, Shape& second, bool isTrigger);
    Pairs::iterator end(Pairs::iterator pair);

    Pairs m_pairs;
    std::vector<Parting> m_partings;
    std::vector<Candidate> m_candidates;
    std::vector<Candidate> m_faces;
    uint64_t m_step = 0;
};

} // namespace engine::physics
