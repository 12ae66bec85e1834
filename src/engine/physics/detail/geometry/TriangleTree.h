#pragma once

#include "engine/physics/detail/geometry/Aabb.h"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <LinearMath/btAabbUtil2.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::physics {

/// A triangle mesh with a tree for finding its triangles by place. Read-only once built, so any thread may use it.
class TriangleTree {
public:
    using Vertex = std::array<float, 3>;

    /// Every index must name a vertex.
    TriangleTree(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices);

    const Aabb& bounds() const { return m_bounds; }
    int triangleCount() const { return m_triangleCount; }

    btVector3 corner(int triangle, int corner) const {
        const int at = triangle * 3 + corner;
        const Vertex& vertex = m_vertices[m_shortIndices.empty() ? m_indices[at] : m_shortIndices[at]];
        return {vertex[0], vertex[1], vertex[2]};
    }

    /// Calls `visit(index)` for each triangle that may reach into `box`.
    template <class Visit> void forEachIn(const Aabb& box, Visit visit) const {
        Callback callback(visit);
        if (triangleCount() > 0) m_tree.reportAabbOverlappingNodex(&callback, box.min, box.max);
    }

    /// Whether `test(index)` holds for a triangle that may reach into `box`, looking no further than the first: the
    /// same walk as `forEachIn`, which cannot stop.
    template <class Test> bool anyIn(const Aabb& box, Test test) const {
        int node = -1;
        return anyIn(box, node, test);
    }

    /// The same, trying first the triangle of the leaf `node` when a walk would meet it, and leaving in `node` the
    /// leaf whose triangle held, or -1: whether one holds cannot depend on the order in which they are tried.
    template <class Test> bool anyIn(const Aabb& box, int& node, Test test) const {
        if (triangleCount() == 0) return false;
        unsigned short low[3], high[3];
        m_tree.quantizeWithClamp(low, box.min, 0);
        m_tree.quantizeWithClamp(high, box.max, 1);
        if (leafHolds(node, low, high, test)) return true;
        const int tried = node;
        node = -1;
        return walk(low, high, [&](int index, const btQuantizedBvhNode& leaf) {
            if (index == tried || !test(triangleOf(leaf))) return false;
            node = index;
            return true;
        });
    }

    /// Calls `visit(index)` for each triangle that `box` may meet on its way along `motion`.
    template <class Visit> void forEachAlong(const Aabb& box, const btVector3& motion, Visit visit) const {
        if (triangleCount() == 0) return;
        if (isNearlyAlongAxis(motion)) return forEachIn(box.swept(motion), visit);
        Callback callback(visit);
        const btVector3 start = box.centre();
        m_tree.reportBoxCastOverlappingNodex(&callback, start, start + motion, -box.halfSize(), box.halfSize());
    }

    /// The leaves of the tree that may reach into a box, kept for the queries that stay inside it.
    struct Patch {
        struct Leaf {
            unsigned short low[3];
            unsigned short high[3];
            int triangle;
            int node;              ///< In the tree.
            mutable int made = -1; ///< Where whoever keeps the patch keeps what it made of the triangle, or -1.
        };
        /// Leaves that follow one another, under the box round them: the tree's order keeps them close together.
        struct Run {
            unsigned short low[3];
            unsigned short high[3];
            int end;
        };
        /// The box, as the tree rounds it.
        unsigned short low[3] = {0, 0, 0};
        unsigned short high[3] = {0, 0, 0};
        std::vector<Leaf> leaves; ///< In the order in which a walk meets them.
        std::vector<Run> runs;
    };
    /// Keeps in `patch` what a walk for `box` meets, reusing its room.
    void gather(const Aabb& box, Patch& patch) const;

    /// A box as the tree rounds it, to be held against a kept leaf's.
    struct Rounded {
        bool meets(const Patch::Leaf& leaf) const {
            return testQuantizedAabbAgainstQuantizedAabb(low, high, leaf.low, leaf.high);
        }
        unsigned short low[3];
        unsigned short high[3];
    };
    /// The space that `box` passes through along `motion`, rounded as `forEachAlong` rounds it; empty where that
    /// casts the box instead, along no axis.
    std::optional<Rounded> roundedAlong(const Aabb& box, const btVector3& motion) const {
        if (!isNearlyAlongAxis(motion)) return {};
        const Aabb swept = box.swept(motion);
        Rounded way;
        m_tree.quantizeWithClamp(way.low, swept.min, 0);
        m_tree.quantizeWithClamp(way.high, swept.max, 1);
        return way;
    }

    /// How high, as the tree rounds it, the leaves that may reach into `box` rise; -1 where none does. A walk for a
    /// box or along a path whose lowest point, rounded as the walk rounds it, lies higher meets none of them.
    int highestLeafIn(const Aabb& box) const;
    /// The height `y`, rounded down as a walk rounds a box's lowest corner, to be held against `highestLeafIn`.
    int roundedLow(btScalar y) const {
        unsigned short low[3];
        m_tree.quantizeWithClamp(low, btVector3(0, y, 0), 0);
        return low[1];
    }

    /// `anyIn` with a leaf to try first, taken from a patch, as `test(index, leaf)` with the leaf's place in the
    /// patch, or -1 for the one tried first; empty, having tried none, when `box` reaches beyond the patch.
    template <class Test> std::optional<bool> anyIn(const Patch& patch, const Aabb& box, int& node, Test test) const {
        const int tried = node;
        const auto testFirst = [&](int index) { return test(index, -1); };
        return searchPatch(
            patch, box,
            [&](const Patch::Leaf& leaf) {
                if (leaf.node == tried || !test(leaf.triangle, int(&leaf - patch.leaves.data()))) return false;
                node = leaf.node;
                return true;
            },
            [&](const unsigned short* low, const unsigned short* high) {
                if (leafHolds(tried, low, high, testFirst)) return true;
                node = -1;
                return false;
            });
    }

private:
    /// Calls `test(leaf)` for the patch's leaves that may reach into `box`, in turn, until one holds, and says whether
    /// one did; empty, having called none, when `box` reaches beyond the patch. `first(low, high)`, given the box as
    /// the tree rounds it, may answer before them.
    template <class Test, class First = bool (*)(const unsigned short*, const unsigned short*)>
    std::optional<bool> searchPatch(
        const Patch& patch, const Aabb& box, Test test,
        First first = [](const unsigned short*, const unsigned short*) { return false; }) const {
        if (triangleCount() == 0) return false;
        unsigned short low[3], high[3];
        m_tree.quantizeWithClamp(low, box.min, 0);
        m_tree.quantizeWithClamp(high, box.max, 1);
        for (int axis = 0; axis < 3; ++axis)
            if (low[axis] < patch.low[axis] || high[axis] > patch.high[axis]) return {};
        if (first(low, high)) return true;
        int begin = 0;
        for (const Patch::Run& run : patch.runs) {
            if (testQuantizedAabbAgainstQuantizedAabb(low, high, run.low, run.high))
                for (int i = begin; i < run.end; ++i) {
                    const Patch::Leaf& leaf = patch.leaves[i];
                    if (testQuantizedAabbAgainstQuantizedAabb(low, high, leaf.low, leaf.high) && test(leaf))
                        return true;
                }
            begin = run.end;
        }
        return false;
    }

    /// Whether `node` is a leaf that a walk for the box from `low` to `high` meets, and `test` holds for its
    /// triangle. A node's box holds those of the nodes under it, so the walk meets every leaf whose box meets it.
    template <class Test>
    bool leafHolds(int node, const unsigned short* low, const unsigned short* high, Test& test) const {
        if (node < 0 || node >= m_tree.nodeCount()) return false;
        const btQuantizedBvhNode& leaf = m_tree.nodes()[node];
        return leaf.isLeafNode() &&
               testQuantizedAabbAgainstQuantizedAabb(low, high, leaf.m_quantizedAabbMin, leaf.m_quantizedAabbMax) &&
               test(triangleOf(leaf));
    }

    static int triangleOf(const btQuantizedBvhNode& leaf) {
        return leaf.getPartId() * kTrianglesPerPart + leaf.getTriangleIndex();
    }

    /// The tree's own walk, calling `visit(index, leaf)` for each leaf whose box meets the one from `low` to `high`
    /// until it answers true, and saying whether it did.
    template <class Visit> bool walk(const unsigned short* low, const unsigned short* high, Visit visit) const {
        const btQuantizedBvhNode* nodes = m_tree.nodes();
        for (int index = 0; index < m_tree.nodeCount();) {
            const btQuantizedBvhNode& node = nodes[index];
            const bool meets =
                testQuantizedAabbAgainstQuantizedAabb(low, high, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
            if (node.isLeafNode()) {
                if (meets && visit(index, node)) return true;
                ++index;
            } else {
                index += meets ? 1 : node.getEscapeIndex();
            }
        }
        return false;
    }

    /// Along an axis the swept box is hardly larger than the sweep, and testing boxes is much quicker.
    static bool isNearlyAlongAxis(const btVector3& motion) {
        const btVector3 reach = motion.absolute();
        return reach.x() + reach.y() + reach.z() - reach[reach.maxAxis()] <= kNearlyAlongAxis;
    }

    template <class Visit> struct Callback final : btNodeOverlapCallback {
        explicit Callback(Visit& visitor) : visit(visitor) {}
        void processNode(int part, int triangle) override { visit(part * kTrianglesPerPart + triangle); }
        Visit& visit;
    };

    static constexpr btScalar kNearlyAlongAxis = 1; ///< How far a path may stray sideways.
    /// The tree packs a triangle's number into few bits, so a large mesh is handed to it in parts.
    static constexpr int kTrianglesPerPart = 1 << 20;

    /// Each position once: a mesh drawn with sharp edges repeats its corners for every face that meets there.
    std::vector<Vertex> m_vertices;
    /// One of the two holds the corners, the short one when every vertex can be named in 16 bits.
    std::vector<std::uint16_t> m_shortIndices;
    std::vector<std::uint32_t> m_indices;
    int m_triangleCount = 0;
    Aabb m_bounds;
    /// Bullet's tree, telling how many of its nodes are in use.
    struct Tree : btOptimizedBvh {
        int nodeCount() const { return m_curNodeIndex; }
        const btQuantizedBvhNode* nodes() const { return &m_quantizedContiguousNodes[0]; }
    };

    Tree m_tree;
};

} // namespace engine::physics
