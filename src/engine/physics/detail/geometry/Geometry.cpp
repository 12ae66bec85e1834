#include "engine/physics/detail/geometry/Geometry.h"

#include <cmath>
#include <cstring>

namespace engine::physics {
namespace {

/// Far more than a hit point's rounding, in metres.
constexpr btScalar kHitRounding = 1e-6;
/// Far more than turning a point into a mesh's space can move it, in metres.
constexpr btScalar kPastRounding = 1e-6;
/// A reach for a triangle so thin that its slack spreads far: every query near its mesh meets it.
constexpr btScalar kFarReach = 1e6;
/// Slack far inside the tree's rounding of a leaf's box, which takes at least 3e-5 m: the mesh's bounds are grown by
/// a metre each way and cut into 65,534 steps.
constexpr btScalar kTightSlack = 1e-7;
/// A shape in a corner of a mesh is pushed out of one surface at a time.
constexpr int kMaxEscapePushes = 4;
constexpr btScalar kNegligibleDepth = 1e-6;
} // namespace

Geometry Geometry::placed(const btTransform& pose) const {
    Geometry result = *this;
    if (m_mesh)
        result.m_convex.setPose(pose * meshPose());
    else
        result.m_convex = m_convex.placed(pose);
    return result;
}

ConvexShape Geometry::solid() const {
    if (!m_mesh) return m_convex;
    const Aabb box = m_mesh->bounds().scaled(meshScale());
    const btTransform pose = meshPose();
    return ConvexShape::box(btTransform(pose.getBasis(), pose * box.centre()), box.halfSize());
}

Aabb Geometry::bounds() const {
    return m_mesh ? m_mesh->bounds().scaled(meshScale()).placed(meshPose()) : m_convex.bounds();
}

std::optional<SurfaceHit> Geometry::raycast(Path ray) const {
    if (!m_mesh) return m_convex.raycast(ray);
    std::optional<SurfaceHit> nearest;
    forEachPieceAlong({ray.origin, ray.origin}, ray.direction * ray.length, nearestOn(ray, nearest));
    return nearest;
}

bool Geometry::passesOver(const btVector3& from, const btVector3& to, int highest) const {
    if (!m_mesh) return false;
    const btTransform toMesh = meshPose().inverse();
    const btScalar scale = meshScale().y();
    const btScalar start = (toMesh * from).y() / scale, end = (toMesh * to).y() / scale;
    return std::isfinite(start) && std::isfinite(end) &&
           m_mesh->roundedLow(std::min(start, end) - kPastRounding) > highest;
}

void Geometry::gather(const Aabb& box, Patch& patch, uint64_t version) const {
    // A body moving on gathers again some leaves ahead of it and most of those it had: while nothing in the static
    // world has changed, and this mesh stands where it stood, each of those keeps its triangle, the same to the bit.
    const bool stands = m_mesh && patch.mesh == m_mesh && patch.version == version && samePlacement(patch.placement);
    Patch::Earlier& earlier = patch.earlier;
    earlier.leaves.clear();
    if (stands) {
        std::swap(patch.tree.leaves, earlier.leaves);
        std::swap(patch.made, earlier.made);
        std::swap(patch.reach, earlier.reach);
        std::swap(patch.loose, earlier.loose);
    }
    patch.mesh = m_mesh;
    patch.placement = m_convex;
    patch.version = version;
    // Its room stays for the next gathering.
    patch.made.clear();
    if (!m_mesh) return patch.tree.leaves.clear();
    patch.toMesh = meshPose().inverse();
    patch.inverseScale = btVector3(1, 1, 1) / meshScale();
    m_mesh->gather(toMeshSpace(box, patch.toMesh, patch.inverseScale), patch.tree);
    // The rays down a body's wheels ask for nearly every leaf in each step: each is made now, in its leaf's place.
    patch.reach.clear();
    patch.loose.clear();
    // Grown by doubling rather than to the size asked, since the two sets of room take turns.
    const auto makeRoom = [](auto& list, size_t size) {
        if (size > list.capacity()) list.reserve(std::max(size, 2 * list.capacity()));
    };
    makeRoom(patch.made, patch.tree.leaves.size());
    makeRoom(patch.reach, patch.tree.leaves.size() + patch.tree.runs.size());
    // Both lists of leaves run in the order of the tree's nodes.
    size_t before = 0;
    for (size_t at = 0; at < patch.tree.leaves.size(); ++at) {
        TriangleTree::Patch::Leaf& leaf = patch.tree.leaves[at];
        leaf.made = int(at);
        while (before < earlier.leaves.size() && earlier.leaves[before].node < leaf.node) ++before;
        if (before < earlier.leaves.size() && earlier.leaves[before].node == leaf.node) {
            patch.made.push_back(earlier.made[before]);
            patch.reach.push_back(earlier.reach[before]);
            patch.loose.push_back(earlier.loose[before]);
            continue;
        }
        const ConvexShape& made = patch.made.emplace_back(triangle(leaf.triangle));
        Aabb reach{made.triangleCorner(0), made.triangleCorner(0)};
        reach.include(made.triangleCorner(1));
        reach.include(made.triangleCorner(2));
        const btScalar slack = made.triangleSlack();
        patch.reach.push_back(reach.grown(kHitRounding + std::min(slack, kFarReach)));
        patch.loose.push_back(slack > kTightSlack);
    }
    if (!patch.reach.empty()) patch.wholeReach = patch.reach.front();
    size_t begin = 0;
    for (const TriangleTree::Patch::Run& run : patch.tree.runs) {
        Aabb around = patch.reach[begin];
        for (size_t at = begin + 1; at < size_t(run.end); ++at) {
            around.include(patch.reach[at].min);
            around.include(patch.reach[at].max);
        }
        begin = size_t(run.end);
        patch.wholeReach.include(around.min);
        patch.wholeReach.include(around.max);
        patch.reach.push_back(around);
    }
}

std::optional<SurfaceHit> Geometry::raycastKept(Path ray, const Patch& patch) const {
    if (!m_mesh) return m_convex.raycast(ray);
    std::optional<SurfaceHit> nearest;
    forEachKeptPieceAlong(
        patch, {ray.origin, ray.origin}, ray.direction * ray.length, 0,
        [&](const ConvexShape& piece) { return piece.raycast(ray); },
        [&](const SurfaceHit& hit, const ConvexShape&, int index) { keepNearest(hit, index, ray, nearest); });
    return nearest;
}

std::optional<SurfaceHit> Geometry::sweep(const ConvexShape& shape, const btVector3& direction, btScalar length) const {
    std::optional<SurfaceHit> nearest;
    forEachPieceAlong(shape.bounds(), direction * length, [&](const ConvexShape& piece, int index) {
        if (nearest && nearest->startedInside) return;
        const std::optional<SurfaceHit> hit = physics::sweep(shape, direction, length, piece);
        if (!hit) return;
        nearest = hit;
        nearest->triangle = index;
        length = hit->distance;
    });
    return nearest;
}

bool Geometry::overlaps(const ConvexShape& shape) const {
    return anyPieceIn(shape.bounds(), [&](const ConvexShape& piece) { return physics::overlaps(shape, piece); });
}

bool Geometry::overlaps(const ConvexShape& shape, const Patch* patch, int& known) const {
    if (!m_mesh) return physics::overlaps(shape, m_convex);
    const Aabb bounds = shape.bounds();
    if (patch) {
        const auto test = [&](int index, int leaf) { return physics::overlaps(shape, triangle(*patch, index, leaf)); };
        if (const std::optional<bool> meets =
                m_mesh->anyIn(patch->tree, toMeshSpace(bounds, patch->toMesh, patch->inverseScale), known, test))
            return *meets;
    }
    return m_mesh->anyIn(toMeshSpace(bounds), known,
                         [&](int index) { return physics::overlaps(shape, triangle(index)); });
}

btVector3 Geometry::closestPoint(const btVector3& point) const {
    const ConvexShape probe = ConvexShape::sphere(point, 0);
    btScalar reach = m_mesh && m_mesh->triangleCount() > 0 ? point.distance(triangle(0).centre()) : INFINITY;
    btVector3 closest = point;
    forEachPieceIn(probe.bounds().grown(reach), [&](const ConvexShape& piece, int) {
        const std::optional<Proximity> gap = proximity(probe, piece, reach + kNegligibleDepth);
        if (!gap) return;
        reach = gap->separation;
        closest = gap->separation > 0 ? gap->point : point;
    });
    return closest;
}

std::optional<btVector3> Geometry::escape(const ConvexShape& shape) const {
    btVector3 move(0, 0, 0);
    for (int push = 0; push < (m_mesh ? kMaxEscapePushes : 1); ++push) {
        const std::optional<Proximity> overlap = deepestOverlap(shape.moved(move));
        if (!overlap) break;
        move -= overlap->normal * overlap->separation;
    }
    if (move.fuzzyZero()) return {};
    return move;
}

std::optional<Proximity> Geometry::deepestOverlap(const ConvexShape& shape) const {
    std::optional<Proximity> deepest;
    forEachPieceIn(shape.bounds(), [&](const ConvexShape& piece, int) {
        if (isBehind(piece, shape)) return;
        const std::optional<Proximity> overlap = proximity(shape, piece, 0);
        if (overlap && overlap->separation < (deepest ? deepest->separation : -kNegligibleDepth)) deepest = overlap;
    });
    return deepest;
}

bool Geometry::samePlacement(const ConvexShape& placement) const {
    // To the bit, so that a triangle made in it is the same: a zero's sign included.
    for (int vector = 0; vector <= ConvexShape::kScale; ++vector)
        if (std::memcmp(placement.m_vectors[vector].m_floats, m_convex.m_vectors[vector].m_floats,
                        3 * sizeof(btScalar)) != 0)
            return false;
    return true;
}

ConvexShape Geometry::triangle(int index) const {
    const btTransform pose = meshPose();
    const auto corner = [&](int number) { return pose * (m_mesh->corner(index, number) * meshScale()); };
    const bool mirrored = meshScale().x() * meshScale().y() * meshScale().z() < 0;
    return ConvexShape::triangle(corner(0), corner(mirrored ? 2 : 1), corner(mirrored ? 1 : 2));
}

} // namespace engine::physics
