#include "engine/physics/Queries.h"

#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Hits.h"
#include "engine/physics/detail/SceneLink.h"

namespace engine::Physics {
namespace {

using namespace physics;

constexpr size_t kNearbyRoom = 64;

struct Filter {
    LayerMask mask;
    Triggers triggers;

    Filter(LayerMask mask, Triggers triggers, OptIn optIn)
        : mask(optIn == OptIn::Include ? mask : mask & ~SceneLink::instance().world().optInLayers), triggers(triggers) {
    }

    bool admits(const Shape& shape) const {
        return (mask & Layers::bit(shape.layer)) && (!shape.trigger || triggers == Triggers::Hit);
    }
};

const Broadphase& currentShapes() {
    SceneLink& link = SceneLink::instance();
    link.sync();
    return link.world().broadphase();
}

std::optional<ConvexShape> solidOf(const Probe& probe) {
    if (!(probe.start + probe.end + probe.halfSize).isFinite() || !std::isfinite(probe.radius)) return {};
    if (probe.isBox)
        return ConvexShape::box(toBullet(Pose{probe.start, probe.rotation.normalized()}), toBullet(probe.halfSize));
    return ConvexShape::capsule(toBullet(probe.start), toBullet(probe.end), probe.radius);
}

/// Which shapes a query meets.
enum class Among : bool { All, Bodies };

/// The nearest hits so far along a path, in order.
struct Nearest {
    std::span<RayHit> hits;
    Path path;
    size_t count = 0;

    /// True when the order in which the shapes were met could have told where the hit goes: it is as near as
    /// another in the hits' own precision, or the buffer was full.
    bool add(const SurfaceHit& hit, const Shape& shape) {
        const bool wasFull = count == hits.size();
        count = std::min(count + 1, hits.size());
        size_t slot = count - 1;
        for (; slot > 0 && hits[slot - 1].distance > hit.distance; --slot) hits[slot] = hits[slot - 1];
        hits[slot] = describe(hit, shape);
        if (count == hits.size()) path.length = hits.back().distance;
        const float distance = hits[slot].distance;
        return wasFull || count == hits.size() || (slot > 0 && hits[slot - 1].distance == distance) ||
               (slot + 1 < count && hits[slot + 1].distance == distance);
    }
};

/// Fills `hits` with the nearest results of `test(shape, path)` along a path, in order.
template <class Test>
int collectNearest(Path path, const btVector3& halfSize, Filter filter, std::span<RayHit> hits, Test test,
                   Among among = Among::All) {
    if (hits.empty()) return 0;
    Nearest nearest{hits, path};
    const auto keep = [&](const Shape& shape) {
        if (!filter.admits(shape)) return;
        if (const std::optional<SurfaceHit> hit = test(shape, nearest.path)) nearest.add(*hit, shape);
    };
    if (among == Among::Bodies)
        currentShapes().forEachOnBodyAlong(nearest.path, halfSize, keep);
    else
        currentShapes().forEachAlong(nearest.path, halfSize, keep);
    return int(nearest.count);
}

std::optional<SurfaceHit> castAlong(const Shape& shape, const Path& left) {
    return shape.world().raycast(left);
}

enum class StartInside : bool { Miss, Report };

int collectSweep(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance, Filter filter,
                 StartInside startInside, Among among = Among::All) {
    const std::optional<ConvexShape> solid = solidOf(probe);
    std::optional<Path> path = makePath({}, direction, maxDistance);
    if (!solid || !path) return 0;

    const Aabb bounds = solid->bounds();
    path->origin = bounds.centre();
    return collectNearest(
        *path, bounds.halfSize(), filter, hits,
        [&](const Shape& shape, const Path& left) {
            const std::optional<SurfaceHit> hit = shape.world().sweep(*solid, left.direction, left.length);
            return hit && hit->startedInside && startInside == StartInside::Miss ? std::nullopt : hit;
        },
        among);
}

std::optional<Penetration> describeEscape(const std::optional<btVector3>& move) {
    if (!move) return {};
    return Penetration{toEngine(move->normalized()), float(move->length())};
}

} // namespace

void setOptInLayers(LayerMask layers) {
    SceneLink::instance().world().optInLayers = layers;
}

LayerMask optInLayers() {
    return SceneLink::instance().world().optInLayers;
}

std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, Triggers triggers,
                              OptIn optIn) {
    RayHit hit;
    if (raycastAll(origin, direction, {&hit, 1}, maxDistance, mask, triggers, optIn) == 0) return {};
    return hit;
}

std::optional<RayHit> raycastBetween(Vec3 from, Vec3 to, LayerMask mask, Triggers triggers, OptIn optIn) {
    return raycast(from, to - from, (to - from).length(), mask, triggers, optIn);
}

int raycastAll(Vec3 origin, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
               Triggers triggers, OptIn optIn) {
    const std::optional<Path> ray = makePath(origin, direction, maxDistance);
    if (!ray) return 0;
    return collectNearest(*ray, {0, 0, 0}, {mask, triggers, optIn}, hits, castAlong);
}

int raycastAll(Vec3 origin, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
               Triggers triggers, NearbyStatics& nearby) {
    const std::optional<Path> ray = makePath(origin, direction, maxDistance);
    if (!ray || hits.empty()) return 0;
    const Filter filter{mask, triggers, OptIn::Skip};
    const Broadphase& shapes = currentShapes();

    Aabb span{ray->origin, ray->origin};
    span.include(ray->at(ray->length));
    const Aabb box{{nearby.m_box[0], nearby.m_box[1], nearby.m_box[2]},
                   {nearby.m_box[3], nearby.m_box[4], nearby.m_box[5]}};
    const auto holds = [&](const btVector3& point) {
        return box.min.x() <= point.x() && point.x() <= box.max.x() && box.min.y() <= point.y() &&
               point.y() <= box.max.y() && box.min.z() <= point.z() && point.z() <= box.max.z();
    };
    if (nearby.m_version != shapes.staticVersion() || !holds(span.min) || !holds(span.max)) {
        const Aabb gathered = span.grown(nearby.m_reach);
        nearby.m_box = {gathered.min.x(), gathered.min.y(), gathered.min.z(),
                        gathered.max.x(), gathered.max.y(), gathered.max.z()};
        nearby.m_version = shapes.staticVersion();
        nearby.m_shapes.clear();
        // Room for what a few metres of town hold at once, rather than growing a little each time.
        nearby.m_shapes.reserve(kNearbyRoom);
        shapes.forEachStaticIn(gathered, [&](const Shape& shape) { nearby.m_shapes.push_back(&shape); });
    }

    // The whole walk meets the static shapes first, then those on bodies: with no two static hits that its order
    // could have swapped, the gathered ones leave the buffer just as it would.
    Nearest nearest{hits, *ray};
    bool ordered = true;
    for (const Shape* shape : nearby.m_shapes) {
        if (!filter.admits(*shape) || !Broadphase::reaches(nearest.path, *shape)) continue;
        if (const std::optional<SurfaceHit> hit = castAlong(*shape, nearest.path))
            ordered = !nearest.add(*hit, *shape) && ordered;
    }
    if (!ordered) return collectNearest(*ray, {0, 0, 0}, filter, hits, castAlong);
    shapes.forEachOnBodyAlong(nearest.path, [&](const Shape& shape) {
        if (!filter.admits(shape)) return;
        if (const std::optional<SurfaceHit> hit = castAlong(shape, nearest.path)) nearest.add(*hit, shape);
    });
    return int(nearest.count);
}

std::optional<RayHit> sweep(const Probe& probe, Vec3 direction, float maxDistance, LayerMask mask, Triggers triggers,
                            OptIn optIn) {
    RayHit hit;
    if (collectSweep(probe, direction, {&hit, 1}, maxDistance, {mask, triggers, optIn}, StartInside::Miss) == 0)
        return {};
    return hit;
}

int sweepAll(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
             Triggers triggers, OptIn optIn) {
    return collectSweep(probe, direction, hits, maxDistance, {mask, triggers, optIn}, StartInside::Report);
}

int sweepAllBodies(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
                   Triggers triggers, OptIn optIn) {
    return collectSweep(probe, direction, hits, maxDistance, {mask, triggers, optIn}, StartInside::Report,
                        Among::Bodies);
}

bool overlapsAny(const Probe& probe, LayerMask mask, Triggers triggers, OptIn optIn) {
    Ref<Collider> found;
    return overlap(probe, {&found, 1}, mask, triggers, optIn) > 0;
}

int overlap(const Probe& probe, std::span<Ref<Collider>> found, LayerMask mask, Triggers triggers, OptIn optIn) {
    const std::optional<ConvexShape> solid = solidOf(probe);
    if (!solid) return 0;
    const Filter filter{mask, triggers, optIn};
    size_t count = 0;
    currentShapes().forEachIn(solid->bounds(), [&](const Shape& shape) {
        if (count < found.size() && filter.admits(shape) && shape.world().overlaps(*solid))
            found[count++] = shape.owner;
    });
    return int(count);
}

std::optional<Penetration> penetration(const Probe& probe, const Collider& obstacle) {
    SceneLink::instance().sync();
    const std::optional<ConvexShape> solid = solidOf(probe);
    const Shape& shape = SceneLink::shapeOf(obstacle);
    if (!solid || !shape.isInWorld()) return {};
    return describeEscape(shape.world().escape(*solid));
}

std::optional<Penetration> penetration(Collider& collider, const Pose& pose, Collider& obstacle,
                                       const Pose& obstaclePose) {
    if (!(pose.position + obstaclePose.position).isFinite() || !(pose.rotation * obstaclePose.rotation).isFinite())
        return {};
    const std::optional<Geometry> own = SceneLink::geometryAt(collider, pose);
    const std::optional<Geometry> other = SceneLink::geometryAt(obstacle, obstaclePose);
    if (!own || !other || (own->isMesh() && other->isMesh())) return {};
    if (!own->isMesh()) return describeEscape(other->escape(own->solid()));

    std::optional<Penetration> result = describeEscape(own->escape(other->solid()));
    if (result) result->direction = -result->direction;
    return result;
}

} // namespace engine::Physics
