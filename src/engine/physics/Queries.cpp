#include "engine/physics/Queries.h"

#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Hits.h"
#include "engine/physics/detail/SceneLink.h"
#include "engine/physics/detail/geometry/Proximity.h"

#include <algorithm>

namespace engine::Physics {
namespace {

using namespace physics;

constexpr size_t kNearbyRoom = 64;
/// Far more than the walk's own room around a path, so that nothing it could reach lies beyond what is gathered.
constexpr btScalar kSpanRoom = 1e-3;
/// Far more than kSpanRoom.
constexpr btScalar kBodiesRoom = 0.05;

struct Filter {
    LayerMask mask;
    Triggers triggers;
    const Body* passed = nullptr;

    Filter(LayerMask mask, Triggers triggers, OptIn optIn, const RigidBody* passed = nullptr)
        : mask(optIn == OptIn::Include ? mask : mask & ~SceneLink::instance().world().optInLayers), triggers(triggers),
          passed(passed ? &SceneLink::bodyOf(*passed) : nullptr) {}

    bool admits(const Shape& shape) const {
        return (mask & Layers::bit(shape.layer)) && (!shape.trigger || triggers == Triggers::Hit) &&
               (!passed || shape.body != passed);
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
enum class Among : uint8_t { All, Bodies, Statics };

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
    switch (among) {
    case Among::All: currentShapes().forEachAlong(nearest.path, halfSize, keep); break;
    case Among::Bodies: currentShapes().forEachOnBodyAlong(nearest.path, halfSize, keep); break;
    case Among::Statics: currentShapes().forEachStaticAlong(nearest.path, halfSize, keep); break;
    }
    return int(nearest.count);
}

std::optional<SurfaceHit> castAlong(const Shape& shape, const Path& left) {
    return shape.world().raycast(left);
}

enum class StartInside : bool { Miss, Report };

/// Calls `collect(path, halfSize, test)` with the path of a probe's box and the test of each shape along it.
template <class Collect>
int sweepWith(const Probe& probe, Vec3 direction, float maxDistance, StartInside startInside, Collect collect) {
    const std::optional<ConvexShape> solid = solidOf(probe);
    std::optional<Path> path = makePath({}, direction, maxDistance);
    if (!solid || !path) return 0;

    const Aabb bounds = solid->bounds();
    path->origin = bounds.centre();
    return collect(*path, bounds.halfSize(), [&](const Shape& shape, const Path& left) {
        const std::optional<SurfaceHit> hit = shape.world().sweep(*solid, left.direction, left.length);
        return hit && hit->startedInside && startInside == StartInside::Miss ? std::nullopt : hit;
    });
}

int collectSweep(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance, Filter filter,
                 StartInside startInside, Among among = Among::All) {
    return sweepWith(probe, direction, maxDistance, startInside, [&](const Path& path, btVector3 halfSize, auto test) {
        return collectNearest(path, halfSize, filter, hits, test, among);
    });
}

} // namespace

/// Beside each gathered shape, the leaves of a mesh's tree that reach into the box, kept when a ray first asks.
struct NearbyStatics::Kept {
    /// Never shrinks, so that gathering again reuses the room.
    std::vector<Geometry::Patch> patches;
    std::vector<bool> patched;
};

namespace {

/// What a gathered `NearbyStatics` holds, for the queries that read and refresh it.
struct Gathered {
    float reach;
    std::array<double, 6>& box;
    std::vector<NearbyStatics::Gathering>& shapes;
    uint64_t& version;
    NearbyStatics::Kept* kept = nullptr; ///< Null but for the queries that keep each mesh's leaves.
    NearbyStatics::Leaves leaves = NearbyStatics::Leaves::Walk;
};

/// Far more than a box turned into a mesh's space can be rounded by, in metres.
constexpr btScalar kTurnRoom = 0.01;
constexpr int kNotAsked = -2;

/// A ray through a gathered mesh, its triangles taken from the leaves kept round the box, which holds it: the same
/// hit as a walk of the whole tree. One that passes over the mesh's leaves there is answered without the walk,
/// which would test none of them.
std::optional<SurfaceHit> castAmongKept(const Gathered& gathered, size_t index, const Shape& shape, const Path& left) {
    const Geometry& geometry = shape.world();
    if (!geometry.isMesh()) return geometry.raycast(left);
    const std::array<double, 6>& box = gathered.box;
    if (gathered.leaves == NearbyStatics::Leaves::Above) {
        int& highest = gathered.shapes[index].highest;
        if (highest == kNotAsked)
            highest = geometry.highestLeafIn(Aabb{{box[0], box[1], box[2]}, {box[3], box[4], box[5]}}.grown(kTurnRoom));
        if (geometry.passesOver(left.origin, left.at(left.length), highest)) return {};
        return geometry.raycast(left);
    }
    if (!gathered.kept) return geometry.raycast(left);
    NearbyStatics::Kept& kept = *gathered.kept;
    if (!kept.patched[index]) {
        geometry.gather(Aabb{{box[0], box[1], box[2]}, {box[3], box[4], box[5]}}, kept.patches[index],
                        gathered.version);
        kept.patched[index] = true;
    }
    return geometry.raycastKept(left, kept.patches[index]);
}

/// What a gathered `NearbyBodies` holds.
struct GatheredBodies {
    const std::array<double, 6>& box;
    const std::vector<const Shape*>& shapes;
    uint64_t version;
};

Aabb boxOf(const std::array<double, 6>& corners) {
    return {{corners[0], corners[1], corners[2]}, {corners[3], corners[4], corners[5]}};
}

/// As collectNearest() over all shapes, the static ones taken from those gathered near the path, and those on
/// bodies from `bodies` where given.
template <class Test>
int collectNearby(const Path& path, const btVector3& halfSize, Filter filter, std::span<RayHit> hits, Test test,
                  Gathered gathered, Among among = Among::All, const GatheredBodies* bodies = nullptr) {
    if (hits.empty()) return 0;
    const Broadphase& shapes = currentShapes();
    // Wider than the walk's own room around a path, so that no box it could reach lies outside.
    Aabb span = Aabb::around(path.origin, halfSize);
    span.include(path.at(path.length) - halfSize);
    span.include(path.at(path.length) + halfSize);
    span = span.grown(kSpanRoom);
    const Aabb box{{gathered.box[0], gathered.box[1], gathered.box[2]},
                   {gathered.box[3], gathered.box[4], gathered.box[5]}};
    if (gathered.version != shapes.staticVersion() || !box.contains(span)) {
        const Aabb around = span.grown(gathered.reach);
        gathered.box = {around.min.x(), around.min.y(), around.min.z(), around.max.x(), around.max.y(), around.max.z()};
        gathered.version = shapes.staticVersion();
        gathered.shapes.clear();
        // Room for what a few metres of town hold at once, rather than growing a little each time.
        gathered.shapes.reserve(kNearbyRoom);
        shapes.forEachStaticIn(around, [&](const Shape& shape) { gathered.shapes.push_back({&shape, kNotAsked}); });
        if (NearbyStatics::Kept* kept = gathered.kept) {
            if (kept->patches.size() < gathered.shapes.size()) kept->patches.resize(gathered.shapes.size());
            kept->patched.assign(gathered.shapes.size(), false);
        }
    }

    // The whole walk meets the static shapes first, then those on bodies. Until the buffer fills each shape is
    // tested along the whole path, whatever the order; with no two static hits that the order could have swapped,
    // the gathered ones leave the buffer just as the walk would.
    Nearest nearest{hits, path};
    bool ordered = true;
    const Broadphase::Beam beam(nearest.path, halfSize);
    for (size_t i = 0; i < gathered.shapes.size(); ++i) {
        const Shape& shape = *gathered.shapes[i].shape;
        if (!filter.admits(shape) || !beam.reaches(shape)) continue;
        const std::optional<SurfaceHit> hit = gathered.kept || gathered.leaves == NearbyStatics::Leaves::Above
                                                  ? castAmongKept(gathered, i, shape, nearest.path)
                                                  : test(shape, nearest.path);
        if (hit) ordered = !nearest.add(*hit, shape) && ordered;
    }
    if (!ordered) return collectNearest(path, halfSize, filter, hits, test, among);
    if (among == Among::Statics) return int(nearest.count);
    if (bodies && bodies->version == shapes.bodiesVersion() && boxOf(bodies->box).contains(span)) {
        // The walk comes to just the shapes that the beam reaches; with no two hits that the order in which it
        // meets them could have swapped, and room left, they leave the buffer as the walk would.
        for (const Shape* shape : bodies->shapes) {
            if (!filter.admits(*shape) || !beam.reaches(*shape)) continue;
            const std::optional<SurfaceHit> hit = test(*shape, nearest.path);
            if (hit && nearest.add(*hit, *shape)) return collectNearest(path, halfSize, filter, hits, test, among);
        }
        return int(nearest.count);
    }
    shapes.forEachOnBodyAlong(nearest.path, halfSize, [&](const Shape& shape) {
        if (!filter.admits(shape)) return;
        if (const std::optional<SurfaceHit> hit = test(shape, nearest.path)) nearest.add(*hit, shape);
    });
    return int(nearest.count);
}

/// From this radius a ball asks about a neighbourhood, where most of what it meets lies far inside or far outside it.
constexpr btScalar kWideBall = 5;
/// How far inside or outside such a ball a box must lie for the box alone to answer: thousands of times what a
/// distance search can be wrong by.
constexpr btScalar kSureOfTheBall = 0.5;

enum class Held { Wholly, Not, Unsure };

Held heldBy(const ConvexShape& ball, const Aabb& box) {
    const btVector3 centre = ball.centre();
    btVector3 nearest = centre;
    nearest.setMax(box.min);
    nearest.setMin(box.max);
    if (nearest.distance(centre) > ball.radius() + kSureOfTheBall) return Held::Not;
    btVector3 farthest;
    for (int axis = 0; axis < 3; ++axis)
        farthest[axis] = centre[axis] - box.min[axis] > box.max[axis] - centre[axis] ? box.min[axis] : box.max[axis];
    return farthest.distance(centre) < ball.radius() - kSureOfTheBall ? Held::Wholly : Held::Unsure;
}

/// As `Geometry::overlaps` for a wide ball, each piece wholly inside or far clear of it told by its box: what lies
/// inside touches, but a triangle with no side to touch.
bool wideBallTouches(const ConvexShape& ball, const Geometry& geometry) {
    switch (heldBy(ball, geometry.bounds())) {
    case Held::Not: return false;
    case Held::Wholly:
        if (!geometry.isMesh()) return true;
        break;
    case Held::Unsure: break;
    }
    return geometry.anyPieceIn(ball.bounds(), [&](const ConvexShape& piece) {
        switch (heldBy(ball, piece.bounds())) {
        case Held::Not: return false;
        case Held::Wholly: return !piece.isTriangle() || !piece.triangleNormal().isZero();
        case Held::Unsure: break;
        }
        return physics::overlaps(ball, piece);
    });
}

/// The static shapes come first in a walk of all, so leaving out the rest changes none of theirs.
int collectOverlaps(const Probe& probe, std::span<Ref<Collider>> found, Filter filter, bool staticsOnly) {
    const std::optional<ConvexShape> solid = solidOf(probe);
    if (!solid) return 0;
    const bool wide = solid->isBall() && solid->radius() >= kWideBall;
    size_t count = 0;
    const auto keep = [&](const Shape& shape) {
        if (count >= found.size() || !filter.admits(shape)) return;
        if (wide ? wideBallTouches(*solid, shape.world()) : shape.world().overlaps(*solid))
            found[count++] = shape.owner;
    };
    if (staticsOnly)
        currentShapes().forEachStaticIn(solid->bounds(), keep);
    else
        currentShapes().forEachIn(solid->bounds(), keep);
    return int(count);
}

std::optional<Penetration> describeEscape(const std::optional<btVector3>& move) {
    if (!move) return {};
    return Penetration{toEngine(move->normalized()), float(move->length())};
}

} // namespace

NearbyStatics::NearbyStatics(float reach, Leaves leaves) : m_reach(reach), m_leaves(leaves) {}

NearbyStatics::NearbyStatics(const NearbyStatics& other) : m_reach(other.m_reach), m_leaves(other.m_leaves) {}

NearbyStatics& NearbyStatics::operator=(const NearbyStatics& other) {
    m_reach = other.m_reach;
    m_leaves = other.m_leaves;
    m_version = 0;
    return *this;
}

NearbyStatics::~NearbyStatics() = default;

NearbyStatics::Kept* NearbyStatics::keptOf(NearbyStatics& nearby) {
    if (nearby.m_leaves != Leaves::Keep) return nullptr;
    if (!nearby.m_kept) nearby.m_kept = std::make_unique<Kept>();
    return nearby.m_kept.get();
}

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
    if (!ray) return 0;
    return collectNearby(*ray, {0, 0, 0}, {mask, triggers, OptIn::Skip}, hits, castAlong,
                         {nearby.m_reach, nearby.m_box, nearby.m_shapes, nearby.m_version,
                          NearbyStatics::keptOf(nearby), nearby.m_leaves});
}

int raycastAll(Vec3 origin, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
               Triggers triggers, NearbyStatics& nearby, const NearbyBodies& bodies) {
    const std::optional<Path> ray = makePath(origin, direction, maxDistance);
    if (!ray) return 0;
    const GatheredBodies gathered{bodies.m_box, bodies.m_shapes, bodies.m_version};
    return collectNearby(*ray, {0, 0, 0}, {mask, triggers, OptIn::Skip}, hits, castAlong,
                         {nearby.m_reach, nearby.m_box, nearby.m_shapes, nearby.m_version,
                          NearbyStatics::keptOf(nearby), nearby.m_leaves},
                         Among::All, &gathered);
}

void NearbyBodies::gather(Vec3 low, Vec3 high) {
    const Broadphase& shapes = currentShapes();
    // Far more than a ray's own room round its span, so that a ray inside the box asked for lies inside this one.
    const Aabb box = Aabb{toBullet(low), toBullet(high)}.grown(kBodiesRoom);
    m_box = {box.min.x(), box.min.y(), box.min.z(), box.max.x(), box.max.y(), box.max.z()};
    m_version = shapes.bodiesVersion();
    m_shapes.clear();
    // Room for the cars round a look along the lane, rather than growing a little at each of the first looks.
    m_shapes.reserve(kNearbyRoom);
    shapes.forEachOnBodyIn(box, [&](const Shape& shape) { m_shapes.push_back(&shape); });
}

int raycastAllStatics(Vec3 origin, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
                      Triggers triggers, NearbyStatics& nearby) {
    const std::optional<Path> ray = makePath(origin, direction, maxDistance);
    if (!ray) return 0;
    return collectNearby(*ray, {0, 0, 0}, {mask, triggers, OptIn::Skip}, hits, castAlong,
                         {nearby.m_reach, nearby.m_box, nearby.m_shapes, nearby.m_version,
                          NearbyStatics::keptOf(nearby), nearby.m_leaves},
                         Among::Statics);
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

int sweepAllBodies(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
                   Triggers triggers, const RigidBody& leaving) {
    const int count = collectSweep(probe, direction, hits, maxDistance, {mask, triggers, OptIn::Skip, &leaving},
                                   StartInside::Report, Among::Bodies);
    const size_t own = SceneLink::bodyOf(leaving).shapes.size();
    // Below a full buffer, with or without its own shapes, every other hit is where it was, in the same order.
    if (size_t(count) + own < hits.size()) return count;
    const int all = collectSweep(probe, direction, hits, maxDistance, {mask, triggers, OptIn::Skip},
                                 StartInside::Report, Among::Bodies);
    const auto others =
        std::ranges::remove_if(hits.first(size_t(all)), [&](const RayHit& hit) { return hit.body.get() == &leaving; });
    return int(others.begin() - hits.begin());
}

int sweepAll(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
             Triggers triggers, Passing passing) {
    return collectSweep(probe, direction, hits, maxDistance, {mask, triggers, OptIn::Skip, passing.body},
                        StartInside::Report, passing.staticWorld ? Among::Bodies : Among::All);
}

int sweepAll(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
             Triggers triggers, Passing passing, NearbyStatics& nearby, OptIn optIn) {
    if (passing.staticWorld)
        return collectSweep(probe, direction, hits, maxDistance, {mask, triggers, optIn, passing.body},
                            StartInside::Report, Among::Bodies);
    const Filter filter{mask, triggers, optIn, passing.body};
    return sweepWith(probe, direction, maxDistance, StartInside::Report,
                     [&](const Path& path, btVector3 halfSize, auto test) {
                         return collectNearby(path, halfSize, filter, hits, test,
                                              {nearby.m_reach, nearby.m_box, nearby.m_shapes, nearby.m_version});
                     });
}

bool overlapsAny(const Probe& probe, LayerMask mask, Triggers triggers, OptIn optIn) {
    Ref<Collider> found;
    return overlap(probe, {&found, 1}, mask, triggers, optIn) > 0;
}

int overlap(const Probe& probe, std::span<Ref<Collider>> found, LayerMask mask, Triggers triggers, OptIn optIn) {
    return collectOverlaps(probe, found, {mask, triggers, optIn}, false);
}

int overlapStatics(const Probe& probe, std::span<Ref<Collider>> found, LayerMask mask, Triggers triggers, OptIn optIn) {
    return collectOverlaps(probe, found, {mask, triggers, optIn}, true);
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
