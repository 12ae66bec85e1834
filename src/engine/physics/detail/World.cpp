#include "engine/physics/detail/World.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Link.h"
#include "engine/physics/detail/Wheel.h"
#include "engine/scene/Transform.h"

// Membership and filtering. The step itself is in WorldStep.cpp.
namespace engine::physics {
namespace {

/// A car's body can be this far above the ground that its wheels stand on.
constexpr btScalar kWakeReach = 1;
/// How far around its wheels' rays a body gathers the static shapes: a car at 50 km/h keeps them for some seven
/// steps, and the rolling normal's ray, a tyre's radius aside, stays among them.
constexpr btScalar kGroundGathered = 2;
/// Room for the shapes that a few metres of town hold, rather than growing a little at each gathering.
constexpr size_t kGatheredRoom = 64;
/// Removed bodies' rooms kept for the next to come.
constexpr size_t kSpareNearby = 32;

/// Far more than a walk's own room around a ray, so that nothing it could reach lies beyond what is gathered.
constexpr btScalar kSpanRoom = 1e-3;
/// How far around its wheels' rays a body takes the other bodies' shapes in each step: the rolling normal's ray, a
/// tyre's radius aside, stays among them.
constexpr btScalar kBodiesGathered = 0.5;

LayerMask excludedBy(const Shape& shape) {
    return shape.excludedLayers | (shape.body ? shape.body->settings().excludedLayers : 0);
}

} // namespace

void Shape::placeOnBody() {
    if (!body) return m_onBody.reset();
    if (!m_onBody) m_onBody = std::make_unique<Geometry>();
    *m_onBody = local.placed(body->pose());
}

void World::add(Body& body) {
    body.inWorld = true;
    body.wake();
    m_bodies.push_back(&body);
}

void World::remove(Body& body) {
    body.inWorld = false;
    body.sleep();
    std::erase(m_bodies, &body);
    m_stepped.clear();
    // Its room for what it gathers goes to the next body to gather, so that traffic coming and going allocates none.
    if (body.groundNearby.shapes.capacity() > 0 && m_spareNearby.size() < kSpareNearby) {
        m_spareNearby.push_back(std::move(body.groundNearby));
        body.groundNearby = {};
    }
}

void World::lendRoom(Body& body) const {
    if (body.groundNearby.shapes.capacity() > 0 || m_spareNearby.empty()) return;
    body.groundNearby = std::move(m_spareNearby.back());
    body.groundNearby.version = 0;
    m_spareNearby.pop_back();
}

void World::moved(Body& body) {
    body.wake();
    for (Shape* shape : body.shapes) {
        place(*shape);
        markMoved(*shape);
    }
    for (const Link* link : body.links)
        if (Body* partner = link->partnerOf(body)) partner->wake();
}

void World::add(Shape& shape, Body* body) {
    shape.body = body;
    if (body) body->shapes.push_back(&shape);
    changed(shape);
}

void World::remove(Shape& shape) {
    if (!shape.isInWorld()) return;
    m_broadphase.remove(shape);
    m_contacts.forget(shape);
    if (std::exchange(shape.moved, false)) std::erase(m_movedShapes, &shape);
    if (Body* body = std::exchange(shape.body, nullptr)) {
        std::erase(body->shapes, &shape);
        body->invalidateMass();
    } else if (!shape.trigger) {
        wakeAround(shape.bounds);
    }
}

void World::changed(Shape& shape) {
    if (shape.body && !shape.trigger) {
        shape.body->invalidateMass();
        shape.body->wake();
    } else if (!shape.trigger && shape.isInWorld()) {
        wakeAround(shape.bounds);
    }
    place(shape);
    markMoved(shape);
}

void World::place(Shape& shape) {
    shape.placeOnBody();
    shape.bounds = shape.world().bounds();
    if (shape.isInWorld())
        m_broadphase.update(shape);
    else
        m_broadphase.insert(shape);
}

void World::markMoved(Shape& shape) {
    if (!std::exchange(shape.moved, true)) m_movedShapes.push_back(&shape);
}

void World::wakeAround(const Aabb& bounds) {
    m_broadphase.forEachOnBodyIn(bounds.grown(kWakeReach), [](Shape& shape) { shape.body->wake(); });
}

void World::add(Wheel& wheel, Body& body) {
    wheel.body = &body;
    body.wheels.push_back(&wheel);
    body.invalidateMass();
    body.wake();
}

void World::remove(Wheel& wheel) {
    Body* body = std::exchange(wheel.body, nullptr);
    if (!body) return;
    wheel.reset();
    std::erase(body->wheels, &wheel);
    body->invalidateMass();
    body->wake();
}

void World::add(Link& link, Body& body, Body* connected) {
    link.body = &body;
    link.connected = connected;
    m_links.push_back(&link);
    for (Body* end : {&body, connected}) {
        if (!end) continue;
        end->links.push_back(&link);
        end->wake();
    }
}

void World::remove(Link& link) {
    if (!link.body) return;
    std::erase(m_links, &link);
    for (Body* end : {std::exchange(link.body, nullptr), std::exchange(link.connected, nullptr)}) {
        if (!end) continue;
        std::erase(end->links, &link);
        end->wake();
    }
}

bool World::canMeet(const Shape& shape, const Shape& other) const {
    if (shape.body == other.body) return false;
    if (!(collidingLayers[shape.layer] & ~excludedBy(shape) & Layers::bit(other.layer))) return false;
    if (excludedBy(other) & Layers::bit(shape.layer) || shape.ignores(other)) return false;
    return !shape.body || !other.body || bodiesCanMeet(*shape.body, *other.body);
}

bool World::bodiesCanMeet(const Body& body, const Body& other) const {
    return &body != &other &&
           std::ranges::none_of(body.links, [&](const Link* link) { return link->keepsApart(body, other); });
}

/// A body nested under another's transform, such as a tipping bed on a trailer, is a part of it: its wheels never
/// stand on it.
bool World::isCarriedBy(const Body& body, const Body& carrier) {
    const Ref<RigidBody>& part = body.owner();
    const Ref<RigidBody>& vehicle = carrier.owner();
    return part && vehicle && part->transform()->isChildOf(vehicle->transform().get());
}

void World::gatherPatch(const Body::Nearby& nearby, size_t gathered) {
    nearby.shapes[gathered]->world().gather(nearby.box, nearby.patches[gathered], nearby.version);
    nearby.patched[gathered] = true;
}

bool World::holdsGround(const Body& body, const Aabb& box) const {
    return holds(body.groundNearby, box);
}

bool World::holds(const Body::Nearby& nearby, const Aabb& box) const {
    return nearby.version == m_broadphase.staticVersion() && nearby.box.contains(box);
}

void World::gatherGroundNear(Body& body, const Aabb& rays) const {
    lendRoom(body);
    Body::Nearby& nearby = body.groundNearby;
    nearby.bodiesBox = rays.grown(kBodiesGathered);
    nearby.onBodies.clear();
    m_broadphase.forEachOnBodyIn(nearby.bodiesBox, [&](Shape& shape) { nearby.onBodies.push_back(&shape); });
    // Its body's shapes reach beyond the rays, and their contacts and free share read what it gathers too.
    Aabb box = rays;
    for (const Shape* shape : body.shapes) {
        if (shape->trigger) continue;
        box.include(shape->bounds.min);
        box.include(shape->bounds.max);
    }
    gatherStaticsNear(body, box);
}

void World::gatherStaticsNear(Body& body, const Aabb& box) const {
    lendRoom(body);
    gatherStaticsNear(body.groundNearby, box);
}

void World::gatherStaticsNear(Body::Nearby& nearby, const Aabb& box) const {
    if (holds(nearby, box)) return;
    nearby.box = box.grown(kGroundGathered);
    nearby.version = m_broadphase.staticVersion();
    nearby.shapes.clear();
    m_broadphase.forEachStaticIn(nearby.box, [&](Shape& shape) { nearby.shapes.push_back(&shape); });
    if (nearby.patches.size() < nearby.shapes.size()) {
        nearby.patches.reserve(std::max(nearby.shapes.size(), kGatheredRoom));
        nearby.patches.resize(nearby.shapes.size());
    }
    nearby.patched.assign(nearby.shapes.size(), false);
}

std::optional<ShapeHit> World::groundUnder(const Wheel& wheel, Path ray) const {
    if (!wheel.body->settings().collides) return {};
    const LayerMask layers = collidingLayers[wheel.layer] & ~wheel.body->settings().excludedLayers;
    std::optional<ShapeHit> nearest;
    // A hit as near as the nearest so far is taken: the last of equals that the walk meets wins.
    bool tied = false;
    const auto visitWith = [&](const Shape& shape, auto cast) {
        if (shape.trigger || !(layers & Layers::bit(shape.layer)) || excludedBy(shape) & Layers::bit(wheel.layer))
            return;
        if (shape.body && (!bodiesCanMeet(*wheel.body, *shape.body) || isCarriedBy(*shape.body, *wheel.body))) return;
        if (const std::optional<SurfaceHit> hit = cast()) {
            tied = nearest && hit->distance == nearest->distance;
            nearest = {*hit, &shape};
            ray.length = hit->distance;
        }
    };
    const auto visit = [&](const Shape& shape) { visitWith(shape, [&] { return shape.world().raycast(ray); }); };

    const Path whole = ray;
    Aabb span{ray.origin, ray.origin};
    span.include(ray.at(ray.length));
    if (holdsGround(*wheel.body, span.grown(kSpanRoom))) {
        // The gathered shapes hold every one the walk would meet, in another order: the nearest is the same unless
        // two tie, and then only the walk knows which it meets last.
        const Broadphase::Beam beam(ray, {0, 0, 0});
        Body::Nearby& nearby = wheel.body->groundNearby;
        // A mesh's triangles come from what the body kept of its tree round the span, which finds the same hit.
        const auto castAmongGathered = [&](size_t i) {
            const Geometry& geometry = nearby.shapes[i]->world();
            return geometry.isMesh() ? geometry.raycastKept(ray, patchOf(*wheel.body, i)) : geometry.raycast(ray);
        };
        for (size_t i = 0; i < nearby.shapes.size(); ++i)
            if (beam.reaches(*nearby.shapes[i])) visitWith(*nearby.shapes[i], [&] { return castAmongGathered(i); });
        if (nearby.bodiesBox.contains(span.grown(kSpanRoom))) {
            for (const Shape* shape : nearby.onBodies)
                if (beam.reaches(*shape)) visit(*shape);
        } else {
            m_broadphase.forEachOnBodyAlong(ray, visit);
        }
        if (!tied || !nearest) return nearest;
        nearest.reset();
        ray = whole;
    }
    m_broadphase.forEachAlong(ray, {0, 0, 0}, visit);
    return nearest;
}

} // namespace engine::physics
