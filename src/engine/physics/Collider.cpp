/*
 * Queues a collider's changes and answers queries on the shape that the physics world keeps for
 * it. A setter or onEnable() calls changed(), which marks the shape stale and queues the collider
 * with SceneLink; no geometry is built here. bounds(), closestPoint() and raycast() go through
 * liveShape(), which syncs first, and fall back to a plain answer when the shape is out of the
 * world.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Queries.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Hits.h"
#include "engine/physics/detail/SceneLink.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using physics::SceneLink;

/// Null while the collider is out of the world.
const physics::Shape* liveShape(const Collider& collider) {
    // Changes are only queued until now, so without this a query straight after a setter could see
    // the old form.
    SceneLink::instance().sync();
    const physics::Shape& shape = SceneLink::shapeOf(collider);
    return shape.isInWorld() ? &shape : nullptr;
}

} // namespace

void Collider::setTrigger(bool trigger) {
    if (std::exchange(m_trigger, trigger) != trigger) changed();
}

void Collider::setMaterial(Asset<PhysicsMaterial> material) {
    if (std::exchange(m_material, material) != material) changed();
}

void Collider::setExcludedLayers(LayerMask layers) {
    if (std::exchange(m_excludedLayers, layers) != layers) changed();
}

void Collider::setFiltersContacts(bool filters) {
    if (std::exchange(m_filtersContacts, filters) != filters) changed();
}

Ref<RigidBody> Collider::body() const {
    return SceneLink::bodyAbove(*this);
}

Bounds Collider::bounds() const {
    const physics::Shape* shape = liveShape(*this);
    if (!shape) return {transform()->position(), {}};
    return Bounds::fromMinMax(physics::toEngine(shape->bounds.min), physics::toEngine(shape->bounds.max));
}

Vec3 Collider::closestPoint(Vec3 point) const {
    const physics::Shape* shape = liveShape(*this);
    // A point that is not finite comes back as it went in.
    if (!shape || !point.isFinite()) return point;
    return physics::toEngine(shape->world().closestPoint(physics::toBullet(point)));
}

std::optional<RayHit> Collider::raycast(const Ray& ray, float maxDistance) const {
    const physics::Shape* shape = liveShape(*this);
    const std::optional<physics::Path> path = physics::makePath(ray.origin, ray.direction, maxDistance);
    if (!shape || !path) return {};
    const std::optional<physics::SurfaceHit> hit = shape->world().raycast(*path);
    if (!hit) return {};
    return physics::describe(*hit, *shape);
}

void Collider::onEnable() {
    transform()->watch(MoveChannel::Physics);
    changed();
}

void Collider::onDisable() {
    transform()->unwatch(MoveChannel::Physics);
    SceneLink::instance().world().remove(SceneLink::shapeOf(*this));
}

void Collider::changed() {
    // Nothing is queued while inactive: onEnable() calls this again and so covers what was set
    // meanwhile.
    if (!isActiveAndEnabled()) return;
    SceneLink::shapeOf(*this).stale = true;
    SceneLink::instance().queue(*this);
}

} // namespace engine
