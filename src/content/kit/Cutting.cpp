#include "content/kit/Cutting.h"

#include <algorithm>
#include <array>
#include <map>

namespace content {

namespace {

using Index = MeshBuilder::Index;

Vertex between(const Vertex& a, const Vertex& b, float t) {
    return {lerp(a.position, b.position, t), lerp(a.normal, b.normal, t).normalized(), lerp(a.uv, b.uv, t),
            lerp(a.color, b.color, t)};
}

/// Splits a mesh by one field. Both sides index the same, growing vertex list until the end.
class Cutter {
public:
    Cutter(MeshBuilder& mesh, const CutField& field) : m_mesh(mesh) {
        for (const Vertex& vertex : mesh.vertices) m_distances.push_back(field(vertex.position));
    }

    MeshBuilder run() {
        for (size_t slot = 0; slot < m_mesh.slots.size(); ++slot) {
            const std::vector<Index>& indices = m_mesh.slots[slot];
            for (size_t first = 0; first < indices.size(); first += 3) cut(&indices[first], static_cast<int>(slot));
        }
        m_mesh.slots = std::move(m_sides[0].slots);
        m_sides[1].vertices = m_mesh.vertices;
        m_mesh.compact();
        return std::move(m_sides[1].compact());
    }

private:
    void cut(const Index* corners, int slot) {
        std::array<Index, 4> pieces[2];
        int counts[2] = {0, 0};
        for (int i = 0; i < 3; ++i) {
            const Index from = corners[i], to = corners[(i + 1) % 3];
            const int side = m_distances[from] < 0.f ? 1 : 0;
            pieces[side][counts[side]++] = from;
            if ((m_distances[to] < 0.f) == (side == 1)) continue;
            const Index crossing = crossingOf(from, to);
            pieces[0][counts[0]++] = pieces[1][counts[1]++] = crossing;
        }
        for (int side = 0; side < 2; ++side) {
            const auto& piece = pieces[side];
            for (int i = 2; i < counts[side]; ++i) m_sides[side].addTriangle(piece[0], piece[i - 1], piece[i], slot);
        }
    }

    Index crossingOf(Index a, Index b) {
        const auto [entry, isNew] = m_crossings.try_emplace(std::minmax(a, b));
        if (isNew) {
            const float t = m_distances[a] / (m_distances[a] - m_distances[b]);
            entry->second = m_mesh.addVertex(between(m_mesh.vertices[a], m_mesh.vertices[b], t));
        }
        return entry->second;
    }

    MeshBuilder& m_mesh;
    std::vector<float> m_distances;
    std::map<std::pair<Index, Index>, Index> m_crossings;
    MeshBuilder m_sides[2];
};

/// Takes the triangles that may reach inside all the fields, so that the others are not cut up for nothing.
MeshBuilder takeCandidates(MeshBuilder& mesh, const std::vector<CutField>& fields) {
    constexpr size_t kMostFields = 64;
    std::vector<std::uint64_t> outside(mesh.vertices.size(), 0);
    for (size_t field = 0; field < std::min(fields.size(), kMostFields); ++field) {
        for (size_t i = 0; i < outside.size(); ++i) {
            if (fields[field](mesh.vertices[i].position) >= 0.f) outside[i] |= std::uint64_t{1} << field;
        }
    }
    MeshBuilder taken;
    MeshBuilder left;
    for (size_t slot = 0; slot < mesh.slots.size(); ++slot) {
        const std::vector<Index>& indices = mesh.slots[slot];
        for (size_t first = 0; first < indices.size(); first += 3) {
            const Index a = indices[first], b = indices[first + 1], c = indices[first + 2];
            ((outside[a] & outside[b] & outside[c]) ? left : taken).addTriangle(a, b, c, static_cast<int>(slot));
        }
    }
    taken.vertices = mesh.vertices;
    mesh.slots = std::move(left.slots);
    mesh.compact();
    return std::move(taken.compact());
}

} // namespace

MeshBuilder cutOut(MeshBuilder& mesh, const CutField& field) {
    return Cutter(mesh, field).run();
}

MeshBuilder cutOut(MeshBuilder& mesh, const std::vector<CutField>& fields) {
    MeshBuilder inside = takeCandidates(mesh, fields);
    for (const CutField& field : fields) {
        MeshBuilder further = cutOut(inside, field);
        mesh.add(inside);
        inside = std::move(further);
    }
    return inside;
}

CutField behindPlane(Vec3 point, Vec3 normal) {
    return [point, normal](Vec3 p) { return dot(p - point, normal); };
}

std::vector<CutField> insideOutline(const Outline& convex, Vec3 xAxis, Vec3 yAxis) {
    const float turn = signedArea(convex) >= 0.f ? 1.f : -1.f;
    std::vector<CutField> fields;
    for (size_t i = 0; i < convex.size(); ++i) {
        const Vec2 from = convex[i];
        const Vec2 edge = (convex[(i + 1) % convex.size()] - from).normalized() * turn;
        fields.push_back(behindPlane(xAxis * from.x + yAxis * from.y, xAxis * edge.y - yAxis * edge.x));
    }
    return fields;
}

} // namespace content
