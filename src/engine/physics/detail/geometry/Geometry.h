#pragma once

#include "engine/physics/detail/geometry/ConvexShape.h"
#include "engine/physics/detail/geometry/Proximity.h"
#include "engine/physics/detail/geometry/TriangleTree.h"

namespace engine::physics {

/// The form of one collider: a convex solid, or a triangle mesh seen as many convex pieces. Cheap to copy.
class Geometry {
public:
    Geometry() = default;
    Geometry(const ConvexShape& convex) : m_convex(convex) {}
    /// `mesh` must outlive the geometry.
    Geometry(const TriangleTree& mesh, const btVector3& scale) : m_mesh(&mesh) {
        m_convex.setPose(btTransform::getIdentity());
        m_convex.m_vectors[ConvexShape::kScale] = invertibleScale(scale);
    }

    Geometry placed(const btTransform& pose) const;

    /// What `gather` keeps of a mesh's tree round a box, for the queries that stay inside it.
    struct Patch {
        Patch() = default;
        // Moved, never copied, when a list of them grows.
        Patch(Patch&&) noexcept = default;
        Patch& operator=(Patch&&) noexcept = default;

        TriangleTree::Patch tree;
        btTransform toMesh = btTransform::getIdentity(); ///< As `toMeshSpace` works it out.
        btVector3 inverseScale{1, 1, 1};
        /// The triangles of the leaves once made, the same to the bit, each leaf knowing its own: a body's wheels
        /// and shapes ask for the same few, sub-step after sub-step.
        mutable std::vector<ConvexShape> made;
        /// Beside each leaf, the box in the world round every point where anything can meet its triangle, so that
        /// a query tests only the triangles that it can meet, without turning itself into the mesh's space; after
        /// them, beside each of the tree's runs of leaves, the box round their reaches, so that a query passes over
        /// a run that it cannot meet without looking at each leaf.
        std::vector<Aabb> reach;
        /// The box round them all, for a query that misses the whole patch.
        Aabb wholeReach;
        /// Beside each leaf, whether its triangle is so thin that the slack at its edges reaches past its leaf's box
        /// in the tree, so that whether a walk would have met it must be asked.
        std::vector<bool> loose;

        /// What the patch was gathered from: the mesh, its pose and scale, and the static world's version.
        const TriangleTree* mesh = nullptr;
        ConvexShape placement;
        uint64_t version = 0;
        /// The last gathering's leaves and what it made of them, kept for the next while the mesh stands as it stood,
        /// and their room reused in turn.
        struct Earlier {
            std::vector<TriangleTree::Patch::Leaf> leaves;
            std::vector<ConvexShape> made;
            std::vector<Aabb> reach;
            std::vector<bool> loose;
        } earlier;
    };

    /// Far more than a distance search or a sweep can misjudge a gap by, in metres.
    static constexpr btScalar kKeptRoom = 0.01;

    bool isMesh() const { return m_mesh != nullptr; }
    /// The solid itself, or the box around a mesh.
    ConvexShape solid() const;
    Aabb bounds() const;

    /// Calls `visit(piece, triangle)` for each convex piece near `box`. The triangle is -1 for a solid.
    template <class Visit> void forEachPieceIn(const Aabb& box, Visit visit) const {
        if (!m_mesh) return visit(m_convex, -1);
        m_mesh->forEachIn(toMeshSpace(box), [&](int index) { visit(triangle(index), index); });
    }

    /// Whether `test(piece)` holds for a convex piece near `box`, looking no further than the first.
    template <class Test> bool anyPieceIn(const Aabb& box, Test test) const {
        if (!m_mesh) return test(m_convex);
        return m_mesh->anyIn(toMeshSpace(box), [&](int index) { return test(triangle(index)); });
    }

    /// Calls `visit(piece, triangle)` for each convex piece that `box` may meet on its way along `motion`.
    template <class Visit> void forEachPieceAlong(const Aabb& box, const btVector3& motion, Visit visit) const {
        if (!m_mesh) return visit(m_convex, -1);
        m_mesh->forEachAlong(toMeshSpace(box), (motion * meshPose().getBasis()) / meshScale(),
                             [&](int index) { visit(triangle(index), index); });
    }

    /// What `forEachPieceAlong` gives with `find(piece)` and `take(found, piece, triangle)`, for a box whose way stays
    /// inside the one that `gather` kept the tree's leaves for: the kept leaves in a walk's order, passing over
    /// those whose reach the way misses by more than `room`, where nothing along it can find anything: none for a
    /// ray, kKeptRoom for a distance search or a sweep. What a triangle gives lies in its leaf's box, which the walk
    /// meets, unless the triangle is loose: then the way is turned into the mesh's space and rounded as the tree
    /// rounds it, to ask.
    template <class Find, class Take>
    void forEachKeptPieceAlong(const Patch& patch, const Aabb& box, const btVector3& motion, btScalar room, Find find,
                               Take take) const {
        if (!m_mesh) {
            if (auto found = find(m_convex)) take(*found, m_convex, -1);
            return;
        }
        Aabb around = box;
        around.include(box.min + motion);
        around.include(box.max + motion);
        if (room > 0) around = around.grown(room);
        const size_t leaves = patch.tree.leaves.size();
        if (leaves == 0 || !patch.wholeReach.overlaps(around)) return;
        std::optional<std::optional<TriangleTree::Rounded>> way;
        size_t begin = 0;
        for (size_t run = 0; run < patch.tree.runs.size(); ++run) {
            const size_t end = size_t(patch.tree.runs[run].end);
            if (patch.reach[leaves + run].overlaps(around))
                for (size_t at = begin; at < end; ++at) {
                    if (!patch.reach[at].overlaps(around)) continue;
                    const ConvexShape& piece = patch.made[at];
                    auto found = find(piece);
                    if (!found) continue;
                    const TriangleTree::Patch::Leaf& leaf = patch.tree.leaves[at];
                    if (patch.loose[at]) {
                        if (!way)
                            way = m_mesh->roundedAlong(toMeshSpace(box, patch.toMesh, patch.inverseScale),
                                                       (motion * meshPose().getBasis()) / meshScale());
                        // Along no axis the walk casts the box, which meets every leaf that holds what is found.
                        if (*way && !(*way)->meets(leaf)) continue;
                    }
                    take(*found, piece, leaf.triangle);
                }
            begin = end;
        }
    }

    std::optional<SurfaceHit> raycast(Path ray) const;
    /// For a mesh, how high its tree's leaves that may reach into `box` rise, as the tree rounds them; -1 for none
    /// and for a solid.
    int highestLeafIn(const Aabb& box) const { return m_mesh ? m_mesh->highestLeafIn(toMeshSpace(box)) : -1; }
    /// Whether `raycast` along a path from `from` to `to`, inside a box whose `highestLeafIn` is `highest`, passes
    /// over every leaf of the mesh there and so tests none: its lowest point in the mesh's space, taken a little
    /// lower still, lies above them as the tree rounds it. Never for a solid.
    bool passesOver(const btVector3& from, const btVector3& to, int highest) const;
    /// Keeps the leaves of a mesh's tree that reach into `box`; for a solid there is nothing to keep. `version` is the
    /// static world's: while it and the mesh's pose stay, a leaf kept before keeps what was made of it.
    void gather(const Aabb& box, Patch& patch, uint64_t version) const;
    /// `raycast` with what `gather` kept, for a ray inside the box that it was kept for (forEachKeptPieceAlong).
    std::optional<SurfaceHit> raycastKept(Path ray, const Patch& patch) const;
    std::optional<SurfaceHit> sweep(const ConvexShape& shape, const btVector3& direction, btScalar length) const;
    bool overlaps(const ConvexShape& shape) const;
    /// The same, a mesh's triangles taken from what `gather` kept when that holds the shape, and the triangle of
    /// the tree's leaf `known` tried first; `known` is left naming the leaf that overlaps, or -1. A shape that keeps
    /// overlapping a mesh mostly still overlaps the triangle it did, and which is found first cannot change the answer.
    bool overlaps(const ConvexShape& shape, const Patch* patch, int& known) const;
    /// `point` itself when it is inside a solid.
    btVector3 closestPoint(const btVector3& point) const;
    /// The move that takes `shape` out of this geometry; empty when they do not overlap.
    std::optional<btVector3> escape(const ConvexShape& shape) const;

private:
    /// Keeps the nearest of the pieces' hits along `ray`, which it shortens to each: the last of equals wins.
    static auto nearestOn(Path& ray, std::optional<SurfaceHit>& nearest) {
        return [&ray, &nearest](const ConvexShape& piece, int index) {
            if (const std::optional<SurfaceHit> hit = piece.raycast(ray)) keepNearest(*hit, index, ray, nearest);
        };
    }
    static void keepNearest(const SurfaceHit& hit, int index, Path& ray, std::optional<SurfaceHit>& nearest) {
        nearest = hit;
        nearest->triangle = index;
        ray.length = hit.distance;
    }

    ConvexShape triangle(int index) const;
    /// Whether a mesh's pose and scale are those of `placement`, to the bit.
    bool samePlacement(const ConvexShape& placement) const;
    /// The same, kept in `patch` beside the leaf at `leaf`, or made afresh when that is -1.
    ConvexShape triangle(const Patch& patch, int index, int leaf) const {
        if (leaf < 0) return triangle(index);
        int& at = patch.tree.leaves[leaf].made;
        if (at < 0) {
            at = int(patch.made.size());
            patch.made.push_back(triangle(index));
        }
        return patch.made[at];
    }
    Aabb toMeshSpace(const Aabb& box) const {
        return toMeshSpace(box, meshPose().inverse(), btVector3(1, 1, 1) / meshScale());
    }
    static Aabb toMeshSpace(const Aabb& box, const btTransform& toMesh, const btVector3& inverseScale) {
        return box.placed(toMesh).scaled(inverseScale);
    }
    std::optional<Proximity> deepestOverlap(const ConvexShape& shape) const;

    // A mesh keeps its pose and scale where a solid would, having no other use for the room: the town has
    // thousands of colliders, and each holds a geometry.
    btTransform meshPose() const { return m_convex.pose(); }
    const btVector3& meshScale() const { return m_convex.m_vectors[ConvexShape::kScale]; }

    ConvexShape m_convex;
    const TriangleTree* m_mesh = nullptr;
};

/// A mesh only pushes on what is in front of its triangles.
inline bool isBehind(const ConvexShape& piece, const ConvexShape& shape) {
    return piece.isTriangle() && piece.triangleNormal().dot(shape.centre() - piece.centre()) < 0;
}

} // namespace engine::physics
