#pragma once

#include "engine/math/Shapes.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <memory>

namespace engine {

class RigidBody;
struct RayHit;

namespace physics {
class Geometry;
class SceneLink;
struct Shape;
} // namespace physics

/// A solid or a trigger. It belongs to the nearest RigidBody at or above its object; with none it is static world.
/// It follows its transform and its object's layer, and may be changed every frame.
class Collider : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    /// A trigger stops nothing. It reports the colliders and triggers inside it when either side has a body, to
    /// both colliders' objects and to their bodies' objects.
    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool trigger);

    /// May be null, which acts as a default PhysicsMaterial.
    const Asset<PhysicsMaterial>& material() const { return m_material; }
    void setMaterial(Asset<PhysicsMaterial> material);

    /// Layers it passes through, whatever the layer matrix says.
    LayerMask excludedLayers() const { return m_excludedLayers; }
    void setExcludedLayers(LayerMask layers);

    /// Whether its contacts go through Physics::contactFilter first.
    bool filtersContacts() const { return m_filtersContacts; }
    void setFiltersContacts(bool filters);

    /// Null for the static world.
    Ref<RigidBody> body() const;
    /// In the world. Of no size while the collider is disabled.
    Bounds bounds() const;
    /// The point itself when it is inside, or the collider is disabled.
    Vec3 closestPoint(Vec3 point) const;
    /// Against this collider alone.
    std::optional<RayHit> raycast(const Ray& ray, float maxDistance) const;

    void onEnable();
    void onDisable();
    void onParentChanged() { changed(); }

protected:
    /// Call after any change of form.
    void changed();

private:
    friend class physics::SceneLink;

    /// The form in the collider's own axes, at this scale. False when there is none.
    virtual bool buildGeometry(Vec3 scale, physics::Geometry& geometry) = 0;

    Asset<PhysicsMaterial> m_material;
    LayerMask m_excludedLayers = 0;
    bool m_trigger = false;
    bool m_filtersContacts = false;
    mutable Transient<std::shared_ptr<physics::Shape>> m_shape;
};

} // namespace engine
