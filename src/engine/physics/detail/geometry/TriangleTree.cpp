#include "engine/physics/detail/geometry/TriangleTree.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>

namespace engine::physics {
namespace {

using Bits = std::array<std::uint32_t, 3>;

/// Few enough that a run's box stays tight, enough that most runs are passed over at one test.
constexpr int kLeavesInARun = 8;
constexpr int kLeavesRoom = 128;

/// By bits, so that only positions that read back exactly alike are merged.
Bits bitsOf(const TriangleTree::Vertex& vertex) {
    return {std::bit_cast<std::uint32_t>(vertex[0]), std::bit_cast<std::uint32_t>(vertex[1]),
            std::bit_cast<std::uint32_t>(vertex[2])};
}

} // namespace

TriangleTree::TriangleTree(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices)
    : m_triangleCount(static_cast<int>(indices.size() / 3)) {
    if (m_triangleCount == 0) return;

    // Over every vertex in its order, as a zero's sign depends on which is met first.
    const Vertex& first = vertices[indices[0]];
    m_bounds = {{first[0], first[1], first[2]}, {first[0], first[1], first[2]}};
    for (const Vertex& vertex : vertices) m_bounds.include({vertex[0], vertex[1], vertex[2]});

    // Merging leaves every corner where it was, so the tree and every query come out the same.
    std::vector<std::uint32_t> order(vertices.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(
        order, [&](std::uint32_t one, std::uint32_t other) { return bitsOf(vertices[one]) < bitsOf(vertices[other]); });
    std::vector<std::uint32_t> merged(vertices.size());
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || bitsOf(vertices[order[i]]) != bitsOf(vertices[order[i - 1]]))
            m_vertices.push_back(vertices[order[i]]);
        merged[order[i]] = static_cast<std::uint32_t>(m_vertices.size() - 1);
    }
    m_vertices.shrink_to_fit();

    const bool isShort = m_vertices.size() <= size_t(std::numeric_limits<std::uint16_t>::max()) + 1;
    if (isShort) {
        m_shortIndices.reserve(m_triangleCount * 3);
        for (size_t i = 0; i < size_t(m_triangleCount) * 3; ++i) m_shortIndices.push_back(merged[indices[i]]);
    } else {
        m_indices.reserve(m_triangleCount * 3);
        for (size_t i = 0; i < size_t(m_triangleCount) * 3; ++i) m_indices.push_back(merged[indices[i]]);
    }

    btTriangleIndexVertexArray parts;
    for (int first = 0; first < m_triangleCount; first += kTrianglesPerPart) {
        btIndexedMesh part;
        part.m_numTriangles = std::min(kTrianglesPerPart, m_triangleCount - first);
        if (isShort) {
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(&m_shortIndices[first * 3]);
            part.m_triangleIndexStride = 3 * sizeof(std::uint16_t);
            part.m_indexType = PHY_SHORT;
        } else {
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(&m_indices[first * 3]);
            part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
            part.m_indexType = PHY_INTEGER;
        }
        part.m_numVertices = static_cast<int>(m_vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_vertices.data());
        part.m_vertexStride = sizeof(Vertex);
        part.m_vertexType = PHY_FLOAT;
        parts.addIndexedMesh(part, part.m_indexType);
    }
    m_tree.build(&parts, true, m_bounds.min, m_bounds.max);
}

void TriangleTree::gather(const Aabb& box, Patch& patch) const {
    patch.leaves.clear();
    patch.runs.clear();
    // Room for what a few metres of town hold at once, rather than growing a little each time.
    patch.leaves.reserve(kLeavesRoom);
    patch.runs.reserve(kLeavesRoom / kLeavesInARun);
    if (triangleCount() == 0) return;
    m_tree.quantizeWithClamp(patch.low, box.min, 0);
    m_tree.quantizeWithClamp(patch.high, box.max, 1);
    walk(patch.low, patch.high, [&](int index, const btQuantizedBvhNode& node) {
        Patch::Leaf& leaf = patch.leaves.emplace_back();
        std::copy_n(node.m_quantizedAabbMin, 3, leaf.low);
        std::copy_n(node.m_quantizedAabbMax, 3, leaf.high);
        leaf.triangle = triangleOf(node);
        leaf.node = index;
        return false;
    });
    for (int first = 0; first < int(patch.leaves.size()); first += kLeavesInARun) {
        Patch::Run& run = patch.runs.emplace_back();
        run.end = std::min(first + kLeavesInARun, int(patch.leaves.size()));
        std::copy_n(patch.leaves[first].low, 3, run.low);
        std::copy_n(patch.leaves[first].high, 3, run.high);
        for (int i = first + 1; i < run.end; ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                run.low[axis] = std::min(run.low[axis], patch.leaves[i].low[axis]);
                run.high[axis] = std::max(run.high[axis], patch.leaves[i].high[axis]);
            }
        }
    }
}

int TriangleTree::highestLeafIn(const Aabb& box) const {
    if (triangleCount() == 0) return -1;
    unsigned short low[3], high[3];
    m_tree.quantizeWithClamp(low, box.min, 0);
    m_tree.quantizeWithClamp(high, box.max, 1);
    // A node's box holds those under it, so one no higher than the highest leaf so far holds none higher.
    int highest = -1;
    const btQuantizedBvhNode* nodes = m_tree.nodes();
    for (int index = 0; index < m_tree.nodeCount();) {
        const btQuantizedBvhNode& node = nodes[index];
        const bool raises =
            node.m_quantizedAabbMax[1] > highest &&
            testQuantizedAabbAgainstQuantizedAabb(low, high, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        if (node.isLeafNode()) {
            if (raises) highest = node.m_quantizedAabbMax[1];
            ++index;
        } else {
            index += raises ? 1 : node.getEscapeIndex();
        }
    }
    return highest;
}

} // namespace engine::physics
