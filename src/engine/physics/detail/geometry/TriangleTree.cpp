#include "engine/physics/detail/geometry/TriangleTree.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>

namespace engine::physics {

TriangleTree::TriangleTree(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : m_vertices(std::move(vertices)), m_indices(std::move(indices)) {
    if (triangleCount() == 0) return;

    m_bounds = {corner(0, 0), corner(0, 0)};
    for (const Vertex& vertex : m_vertices) m_bounds.include({vertex[0], vertex[1], vertex[2]});

    btTriangleIndexVertexArray parts;
    for (int first = 0; first < triangleCount(); first += kTrianglesPerPart) {
        btIndexedMesh part;
        part.m_numTriangles = std::min(kTrianglesPerPart, triangleCount() - first);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(&m_indices[first * 3]);
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(m_vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_vertices.data());
        part.m_vertexStride = sizeof(Vertex);
        part.m_vertexType = PHY_FLOAT;
        parts.addIndexedMesh(part, PHY_INTEGER);
    }
    m_tree.build(&parts, true, m_bounds.min, m_bounds.max);
}

} // namespace engine::physics
