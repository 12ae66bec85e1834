/*
 * Sorts points into a tree of boxes and looks up a near one by skipping boxes farther away than
 * the best hit so far. The root's box is fixed at construction and does not grow, so Insert hands
 * a point outside the child boxes to the closest one. Points stay in a leaf until it holds too
 * many, and then move down into its eight children.
 */
#include "game/car/damage/Vekt_Octree.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <limits>

void Vekt_OctreeNode::Subdivide() {
    children = std::make_unique<std::array<Vekt_OctreeNode, 8>>();
    const Vec3 quarter = bounds.extents * 0.5f;
    for (int k = 0; k < 8; ++k) {
        // For a box centred on zero with extents of 4, quarter is 2; k = 5 has bits 0 and 2 set,
        // so its centre is (2, -2, 2) and its size 4.
        const Vec3 sign(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
        (*children)[size_t(k)].bounds = Bounds(bounds.center + quarter * sign, bounds.size() * 0.5f);
    }
}

Vekt_Octree::Vekt_Octree(Ref<MeshRenderer> meshFilter) {
    root.meshFilter = meshFilter;
    if (meshFilter && meshFilter->mesh()) root.bounds = meshFilter->mesh()->bounds();
}

Vekt_Octree::Vekt_Octree(const Bounds& bounds) {
    root.bounds = bounds;
}

void Vekt_Octree::Insert(Vekt_OctreeNode& node, Vec3 vertex, int depth) {
    if (node.IsLeaf()) {
        node.vertices.push_back(vertex);
        // The depth limit ends the splitting when many points coincide, since no split could part
        // them.
        if (int(node.vertices.size()) > maxVerticesPerNode && depth < maxDepth) {
            node.Subdivide();
            const std::vector<Vec3> held = std::move(node.vertices);
            node.vertices.clear();
            // The node has children by now, so the same call at the same depth passes each point
            // down instead of storing it here again.
            for (const Vec3 each : held) Insert(node, each, depth);
        }
        return;
    }
    auto& children = *node.children;
    for (Vekt_OctreeNode& child : children)
        if (child.bounds.contains(vertex)) return Insert(child, vertex, depth + 1);
    // Outside the root's box: the nearest box takes it.
    size_t nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (size_t k = 0; k < children.size(); ++k)
        if (const float distance = children[k].bounds.distanceSquared(vertex); distance < best) {
            best = distance;
            nearest = k;
        }
    Insert(children[nearest], vertex, depth + 1);
}

namespace {

void FindNearestVertexRecursive(const Vekt_OctreeNode& node, Vec3 point, float& bestDistance, Vec3& best) {
    if (!node.IsLeaf()) {
        // bestDistance is shared by reference, so a hit in one child can rule out the next. All
        // distances are squared, which keeps their order and saves the roots.
        for (const Vekt_OctreeNode& child : *node.children)
            if (child.bounds.distanceSquared(point) < bestDistance)
                FindNearestVertexRecursive(child, point, bestDistance, best);
        return;
    }
    for (const Vec3 vertex : node.vertices)
        if (const float distance = (vertex - point).lengthSquared(); distance < bestDistance) {
            bestDistance = distance;
            best = vertex;
        }
}

} // namespace

Vec3 Vekt_Octree::FindNearestVertex(Vec3 point) const {
    float bestDistance = std::numeric_limits<float>::infinity();
    Vec3 best;
    FindNearestVertexRecursive(root, point, bestDistance, best);
    return best;
}
