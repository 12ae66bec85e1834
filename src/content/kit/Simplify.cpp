/*
 * Cuts a mesh down slot by slot with meshoptimizer, sharing the wanted triangle count out in
 * proportion to slot size. A mesh already small enough comes back as a plain copy. `simplified`
 * collapses edges over the shared vertices and accepts a slot that stops above its budget.
 * `silhouette` welds each slot as a mesh of its own and turns to the sloppy simplifier when
 * collapsing stalls.
 */
#include "content/kit/Simplify.h"

#include "content/kit/Welding.h"

#include <meshoptimizer.h>

#include <algorithm>

namespace content {

namespace {

using Index = MeshBuilder::Index;

/// Each slot's share of the triangles, as a count of indices.
size_t indexBudget(const std::vector<Index>& indices, int triangles, int total) {
    // Multiplies before dividing and rounds down to whole triangles: 900 of 1000 triangles with
    // 250 wanted gives 225, or 675 indices. A tiny slot can get 0.
    return std::min(indices.size(),
                    indices.size() / 3 * static_cast<size_t>(triangles) / static_cast<size_t>(total) * 3);
}

void collapseEdges(std::vector<Index>& indices, const std::vector<Vertex>& vertices, size_t budget, float tolerance,
                   bool keepBorders = false) {
    indices.resize(meshopt_simplify(indices.data(), indices.data(), indices.size(), &vertices[0].position.x,
                                    vertices.size(), sizeof(Vertex), budget, tolerance,
                                    keepBorders ? meshopt_SimplifyLockBorder : 0, nullptr));
}

} // namespace

MeshBuilder simplified(const MeshBuilder& mesh, int triangles, float tolerance, bool keepBorders) {
    MeshBuilder result = mesh;
    const int total = mesh.triangleCount();
    if (total <= triangles) return result;
    for (auto& indices : result.slots) {
        if (!indices.empty())
            collapseEdges(indices, result.vertices, indexBudget(indices, triangles, total), tolerance, keepBorders);
    }
    // Collapsing rewrites only indices, so the vertices are compacted once every slot that shares
    // them is done.
    result.compact();
    return result;
}

MeshBuilder silhouette(const MeshBuilder& mesh, int triangles) {
    constexpr float kTolerance = 0.04f;
    MeshBuilder result = mesh;
    const int total = mesh.triangleCount();
    if (total <= triangles) return result;
    const std::vector<Index> welded = weldPositions(mesh.vertices);
    result.slots.clear();
    result.vertices.clear();
    for (size_t slot = 0; slot < mesh.slots.size(); ++slot) {
        if (mesh.slots[slot].empty()) continue;
        const size_t budget = indexBudget(mesh.slots[slot], triangles, total);
        MeshBuilder piece{mesh.vertices, {mesh.slots[slot]}};
        std::vector<Index>& indices = piece.slots[0];
        // Must come before `compact`, while the indices still match `mesh.vertices`. Corners split
        // by normals or UVs become one, so edges can collapse across them.
        for (Index& index : indices) index = welded[index];
        piece.compact();
        collapseEdges(indices, piece.vertices, budget, kTolerance);
        if (indices.size() > budget) {
            const std::vector<Index> source = indices;
            indices.resize(meshopt_simplifySloppy(indices.data(), source.data(), source.size(),
                                                  &piece.vertices[0].position.x, piece.vertices.size(), sizeof(Vertex),
                                                  budget, 1.f, nullptr));
        }
        // Welding kept just one normal per position, hence the fresh ones.
        result.add(piece.smoothNormals(), static_cast<int>(slot));
    }
    return result;
}

} // namespace content
