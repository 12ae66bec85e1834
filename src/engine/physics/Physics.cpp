/*
 * Passes global physics calls on to the one SceneLink and its world. install() hooks stepping and
 * interpolation into the loop. Layer pairs and ignored collider pairs are both stored twice, once
 * from each side, and the setters write both halves, so a query may look at one side alone.
 * Changes to gravity or to the layer pairs wake all bodies.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/SceneLink.h"
#include "engine/scene/Loop.h"

namespace engine::Physics {
namespace {

using physics::SceneLink;

physics::World& world() {
    return SceneLink::instance().world();
}

bool isLayer(int layer) {
    return Layers::bit(layer) != 0;
}

void wakeAll() {
    for (physics::Body* body : world().bodies()) body->wake();
}

void setIgnoredOneWay(const Collider& collider, const Collider& other, bool ignored) {
    physics::Shape& shape = SceneLink::shapeOf(collider);
    // Drops the other's id, so that it cannot be listed twice, and the ids of entities that are
    // gone, so that the list does not fill up with dead ones.
    std::erase_if(shape.ignored, [&](EntityId id) { return id == other.id() || !entities::find(id); });
    // Inserted at its lower bound, which keeps the list sorted.
    if (ignored) shape.ignored.insert(std::ranges::lower_bound(shape.ignored, other.id()), other.id());
    if (shape.body) world().moved(*shape.body);
}

} // namespace

Static<Event<PendingContact&>> contactFilter;

void install() {
    Loop::add(Phase::Physics, [] { SceneLink::instance().step(); });
    // Before anything else in its phase reads a transform.
    constexpr int kFirst = -1000;
    Loop::add(
        Phase::BeforeUpdate, [] { SceneLink::instance().interpolate(); }, kFirst);
}

Vec3 gravity() {
    return physics::toEngine(world().gravity);
}

void setGravity(Vec3 gravity) {
    if (!gravity.isFinite()) return Log::warning("A gravity that is not finite was refused.");
    world().gravity = physics::toBullet(gravity);
    wakeAll();
}

bool layersCollide(int layer, int otherLayer) {
    return (collidingLayers(layer) & Layers::bit(otherLayer)) != 0;
}

void setLayersCollide(int layer, int otherLayer, bool collide) {
    if (!isLayer(layer) || !isLayer(otherLayer) || layersCollide(layer, otherLayer) == collide) return;
    // For layers 2 and 5 this changes bit 5 in row 2 and bit 2 in row 5.
    for (const auto& [row, column] : {std::pair(layer, otherLayer), std::pair(otherLayer, layer)}) {
        LayerMask& mask = world().collidingLayers[row];
        mask = collide ? mask | Layers::bit(column) : mask & ~Layers::bit(column);
    }
    wakeAll();
}

LayerMask collidingLayers(int layer) {
    // A number that is no layer collides with nothing and never indexes the table.
    return isLayer(layer) ? world().collidingLayers[layer] : 0;
}

void setIgnored(Collider* collider, Collider* other, bool ignored) {
    if (!collider || !other || isIgnored(collider, other) == ignored) return;
    setIgnoredOneWay(*collider, *other, ignored);
    setIgnoredOneWay(*other, *collider, ignored);
}

bool isIgnored(const Collider* collider, const Collider* other) {
    return collider && other && SceneLink::shapeOf(*collider).ignores(SceneLink::shapeOf(*other));
}

void sync() {
    SceneLink::instance().sync();
}

} // namespace engine::Physics
