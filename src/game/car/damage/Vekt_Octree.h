#pragma once

#include "engine/Prelude.h"

namespace engine {
class MeshRenderer;
} // namespace engine

/// One box of the tree: a leaf holds vertices, an inner node eight children.
struct Vekt_OctreeNode {
    Ref<MeshRenderer> meshFilter; ///< On the root only: the mesh the tree was built for.
    Bounds bounds;
    std::vector<Vec3> vertices;
    std::unique_ptr<std::array<Vekt_OctreeNode, 8>> children;

    bool IsLeaf() const { return children == nullptr; }
    /// Child k takes the high half along x, y and z when bit 0, 1 and 2 of k are set.
    void Subdivide();
};

/// Finds the rest vertex of a body mesh nearest to a point in the mesh's own space.
class Vekt_Octree {
public:
    /// Over the mesh's bounds as they are now.
    explicit Vekt_Octree(Ref<MeshRenderer> meshFilter);
    explicit Vekt_Octree(const Bounds& bounds);

    Vekt_OctreeNode root;
    int maxDepth = 20;
    /// Car bodies mostly stay one leaf; the tree only splits the dense ones.
    int maxVerticesPerNode = 5000;

    void Insert(Vec3 vertex) { Insert(root, vertex, 0); }
    /// The zero vector when the tree is empty.
    Vec3 FindNearestVertex(Vec3 point) const;

private:
    void Insert(Vekt_OctreeNode& node, Vec3 vertex, int depth);
};
