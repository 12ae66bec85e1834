#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/detail/geometry/Geometry.h"
#include "engine/scene/Layers.h"

#include <algorithm>
#include <memory>
#include <vector>

struct btDbvtNode;

namespace engine {
class Collider;
}

namespace engine::physics {

class Body;

/// A Collider as the simulation sees it.
struct Shape {
    bool isInWorld() const { return leaf != nullptr; }
    bool ignores(const Shape& other) const { return std::ranges::binary_search(ignored, other.owner.id()); }

    Ref<Collider> owner;
    Body* body = nullptr; ///< Null for the static world.
    /// Where it is now. A static shape stays where it was put, so only a body's shapes keep a copy of their own:
    /// the town has thousands of static ones.
    const Geometry& world() const { return body && m_onBody ? *m_onBody : local; }
    /// After `local` or the body's pose has changed. Allocates only the first time (World.cpp).
    void placeOnBody();

    Geometry local; ///< In the body's space, or the world's.
    Aabb bounds;

    int layer = 0;
    LayerMask excludedLayers = 0;
    Asset<PhysicsMaterial> material;
    std::vector<EntityId> ignored; ///< Sorted.
    bool trigger = false;
    bool filtersContacts = false;

    // What `local` was last built from, to tell a real change from the body's own motion. The scale is kept as the
    // transform gave it, which widens to doubles exactly.
    bool stale = true;
    bool queued = false;
    Vec3 scale;
    btTransform placement = btTransform::getIdentity();

    btDbvtNode* leaf = nullptr;
    uint64_t searchedStep = 0; ///< The last step in which it looked for contacts.
    int pairCount = 0;
    int reaching = -1;  ///< Where the contacts keep what it reaches beyond its body's gathering, or -1 (ContactFinder).
    bool moved = false; ///< Placed by the game since the last step.

private:
    std::unique_ptr<Geometry> m_onBody;
};

} // namespace engine::physics
