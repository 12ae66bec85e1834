#pragma once

#include "engine/physics/detail/Broadphase.h"
#include "engine/physics/detail/ContactFinder.h"
#include "engine/physics/detail/Solver.h"

#include <array>

namespace engine::physics {

struct ShapeHit : SurfaceHit {
    const Shape* shape = nullptr;
};

/// The simulation. It knows nothing of the scene: SceneLink keeps the two in step.
class World {
public:
    World() { collidingLayers.fill(Layers::kAll); }

    void add(Body& body);
    /// Its shapes, wheels and links must have left already.
    void remove(Body& body);
    /// After the game changed a body's pose.
    void moved(Body& body);

    void add(Shape& shape, Body* body);
    void remove(Shape& shape);
    /// After a shape's local geometry or its filters changed.
    void changed(Shape& shape);
    /// After a batch of additions.
    void settle() { m_broadphase.balance(); }

    void add(Wheel& wheel, Body& body);
    void remove(Wheel& wheel);
    void add(Link& link, Body& body, Body* connected);
    void remove(Link& link);

    void step(btScalar seconds);

    /// Whether layers, exclusions, ignored pairs and joints let two shapes touch or trigger.
    bool canMeet(const Shape& shape, const Shape& other) const;
    /// The nearest thing along a wheel's ray that it can stand on.
    std::optional<ShapeHit> groundUnder(const Wheel& wheel, Path ray) const;
    /// Has the body keep the static shapes around `rays`, the box of its wheels' rays, and its own solid shapes
    /// unless it still holds them, and the bodies' shapes around the rays in this step.
    void gatherGroundNear(Body& body, const Aabb& rays) const;
    /// Has the body keep the static shapes around `box` unless it still holds them.
    void gatherStaticsNear(Body& body, const Aabb& box) const;
    /// The same into `nearby`, for one shape.
    void gatherStaticsNear(Body::Nearby& nearby, const Aabb& box) const;
    /// Whether the static shapes gathered in `nearby` still stand as they were and take in all of `box`.
    bool holds(const Body::Nearby& nearby, const Aabb& box) const;
    /// Calls `visit(shape)` for each shape whose bounds may overlap `box`, as `Broadphase::forEachIn` does and in the
    /// same order, taking the static ones from what the body gathered when that holds the box.
    template <class Visit> void forEachNear(const Body* body, const Aabb& box, Visit visit) const {
        forEachNearNumbered(body, box, [&](Shape& shape, int) { visit(shape); });
    }
    /// The same, with `visit(shape, gathered)`: where the shape is among those the body gathered, or -1.
    template <class Visit> void forEachNearNumbered(const Body* body, const Aabb& box, Visit visit) const {
        if (!body || !holdsGround(*body, box))
            return m_broadphase.forEachIn(box, [&](Shape& shape) { visit(shape, -1); });
        forEachAmong(body->groundNearby, box, visit);
    }
    /// The same, the static shapes taken from `nearby`, which holds `box`.
    template <class Visit> void forEachAmong(const Body::Nearby& nearby, const Aabb& box, Visit visit) const {
        // Gathered by the same walk, so in the order in which a walk meets them.
        const btDbvtVolume volume = btDbvtVolume::FromMM(box.min, box.max);
        const std::vector<Shape*>& gathered = nearby.shapes;
        for (size_t i = 0; i < gathered.size(); ++i)
            if (Intersect(gathered[i]->leaf->volume, volume)) visit(*gathered[i], int(i));
        m_broadphase.forEachOnBodyIn(box, [&](Shape& shape) { visit(shape, -1); });
    }
    /// What the body keeps of the tree of a gathered static mesh, kept once asked for.
    static const Geometry::Patch& patchOf(const Body& body, size_t gathered) {
        return patchOf(body.groundNearby, gathered);
    }
    static const Geometry::Patch& patchOf(const Body::Nearby& nearby, size_t gathered) {
        // Asked for each mesh by every ray, contact and sweep of a step, and mostly kept already.
        if (!nearby.patched[gathered]) gatherPatch(nearby, gathered);
        return nearby.patches[gathered];
    }
    /// Wakes a dynamic body and makes it part of the running step.
    void enlist(Body& body);

    const Broadphase& broadphase() const { return m_broadphase; }
    ContactFinder& contacts() { return m_contacts; }
    const std::vector<Body*>& bodies() const { return m_bodies; }
    /// Those that took part in the last step. Valid until a body is removed.
    const std::vector<Body*>& steppedBodies() const { return m_stepped; }

    btVector3 gravity{0, -9.81, 0};
    std::array<LayerMask, Layers::kCount> collidingLayers;
    /// Layers that queries pass over unless they opt in.
    LayerMask optInLayers = 0;

private:
    /// Keeps what `patchOf` answers with the first time it is asked after a gathering.
    static void gatherPatch(const Body::Nearby& nearby, size_t gathered);
    /// Gives a body that has never gathered the room that a removed one left.
    void lendRoom(Body& body) const;
    /// Whether the static shapes that the body gathered still stand as they were and take in all of `box`.
    bool holdsGround(const Body& body, const Aabb& box) const;
    void place(Shape& shape);
    /// Has the shape look for contacts in the next step, even if it is not on an awake body.
    void markMoved(Shape& shape);
    void wakeAround(const Aabb& bounds);
    bool bodiesCanMeet(const Body& body, const Body& other) const;
    static bool isCarriedBy(const Body& body, const Body& carrier);

    void join(Body& body);
    void findContacts();
    void solve(btScalar seconds);
    void advance(btScalar seconds);
    /// The share of its step that a body can make before it sinks too deep into something.
    btScalar freeShare(Body& body, btScalar seconds) const;
    void letIslandsSleep();

    Broadphase m_broadphase;
    ContactFinder m_contacts;
    Solver m_solver;
    std::vector<Body*> m_bodies;
    std::vector<Link*> m_links;
    std::vector<Shape*> m_movedShapes;
    mutable std::vector<Body::Nearby> m_spareNearby;

    // Refilled in every step.
    std::vector<Body*> m_stepped;
    std::vector<Pair*> m_solvedPairs;
    std::vector<Link*> m_solvedLinks;
    std::vector<btScalar> m_shares;
    std::vector<int> m_islands;
    std::vector<bool> m_restless;
};

} // namespace engine::physics
