#include "content/kit/Cutting.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>

namespace content {

namespace {

using Index = MeshBuilder::Index;
/// A convex piece of one triangle; each corner is given by its weights on the triangle's three vertices.
using Piece = std::vector<Vec3>;

/// Pieces under this share of their triangle are rounding errors.
constexpr float kLeastShare = 1e-6f;

const Piece& wholeTriangle() {
    static const Piece kWhole{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    return kWhole;
}

/// The part of a piece where a field is not positive, given the field's values at the triangle's vertices.
Piece clipped(const Piece& piece, Vec3 values) {
    Piece result;
    for (size_t i = 0; i < piece.size(); ++i) {
        const Vec3 from = piece[i], to = piece[(i + 1) % piece.size()];
        const float here = dot(from, values), next = dot(to, values);
        if (here <= 0) result.push_back(from);
        if (here * next < 0) result.push_back(lerp(from, to, here / (here - next)));
    }
    return result;
}

float shareOf(const Piece& piece) {
    float share = 0;
    for (size_t i = 2; i < piece.size(); ++i)
        share += cross((piece[i - 1] - piece[0]).xy(), (piece[i] - piece[0]).xy());
    return share;
}

/// Splits each triangle once by all the fields together, which leaves far fewer slivers than one field at a time.
/// Both sides index the mesh's own, growing vertex list until the end.
class Cutter {
public:
    Cutter(MeshBuilder& mesh, std::span<const CutField> fields) : m_mesh(mesh), m_fieldCount(fields.size()) {
        m_values.reserve(mesh.vertices.size() * fields.size());
        for (const Vertex& vertex : mesh.vertices) {
            for (const CutField& field : fields) m_values.push_back(field(vertex.position));
        }
    }

    MeshBuilder run() {
        for (size_t slot = 0; slot < m_mesh.slots.size(); ++slot) {
            const std::vector<Index>& indices = m_mesh.slots[slot];
            m_slot = static_cast<int>(slot);
            for (size_t first = 0; first < indices.size(); first += 3) {
                m_triangle = {indices[first], indices[first + 1], indices[first + 2]};
                cutTriangle();
            }
        }
        m_mesh.slots = std::move(m_outside.slots);
        m_inside.vertices = m_mesh.vertices;
        m_mesh.compact();
        return std::move(m_inside.compact());
    }

private:
    Vec3 valuesOf(size_t field) const {
        const auto at = [&](int corner) { return m_values[m_triangle[corner] * m_fieldCount + field]; };
        return {at(0), at(1), at(2)};
    }

    bool isClearlyOutside() const {
        for (size_t field = 0; field < m_fieldCount; ++field) {
            const Vec3 values = valuesOf(field);
            if (std::min({values.x, values.y, values.z}) >= 0) return true;
        }
        return false;
    }

    void cutTriangle() {
        Piece inside;
        if (!isClearlyOutside()) {
            inside = wholeTriangle();
            for (size_t field = 0; field < m_fieldCount; ++field) inside = clipped(inside, valuesOf(field));
        }
        if (shareOf(inside) < kLeastShare)
            return m_outside.addTriangle(m_triangle[0], m_triangle[1], m_triangle[2], m_slot);

        emit(m_inside, inside);
        Piece rest = wholeTriangle();
        for (size_t field = 0; field < m_fieldCount; ++field) {
            const Vec3 values = valuesOf(field);
            const float slack = 1e-4f * values.length();
            // A field that does not touch the inside piece would only split the rest for nothing.
            if (std::ranges::all_of(inside, [&](Vec3 corner) { return dot(corner, values) < -slack; })) continue;
            emit(m_outside, clipped(rest, -values));
            rest = clipped(rest, values);
        }
    }

    void emit(MeshBuilder& side, const Piece& piece) {
        if (shareOf(piece) < kLeastShare) return;
        const Index first = vertexAt(piece[0]);
        for (size_t i = 2; i < piece.size(); ++i)
            side.addTriangle(first, vertexAt(piece[i - 1]), vertexAt(piece[i]), m_slot);
    }

    /// Neighbouring triangles arrive at the same weights on the edge they share, and so at the same vertex.
    Index vertexAt(Vec3 weights) {
        constexpr float kSteps = 65536;
        std::array<std::pair<int, Index>, 3> key{};
        for (int corner = 0; corner < 3; ++corner) {
            const int weight = engine::math::roundToInt(weights[corner] * kSteps);
            if (weight == kSteps) return m_triangle[corner];
            if (weight > 0) key[corner] = {weight, m_triangle[corner]};
        }
        std::ranges::sort(key);
        const auto [entry, isNew] = m_made.try_emplace(key);
        if (isNew) entry->second = m_mesh.addVertex(blend(weights));
        return entry->second;
    }

    Vertex blend(Vec3 weights) const {
        const auto mix = [&](auto member) {
            const auto of = [&](int corner) { return m_mesh.vertices[m_triangle[corner]].*member * weights[corner]; };
            return of(0) + of(1) + of(2);
        };
        return {mix(&Vertex::position), mix(&Vertex::normal).normalized(), mix(&Vertex::uv), mix(&Vertex::color)};
    }

    MeshBuilder& m_mesh;
    size_t m_fieldCount;
    std::vector<float> m_values; ///< Every field at every original vertex.
    std::array<Index, 3> m_triangle{};
    int m_slot = 0;
    std::map<std::array<std::pair<int, Index>, 3>, Index> m_made;
    MeshBuilder m_inside;
    MeshBuilder m_outside;
};

} // namespace

MeshBuilder cutOut(MeshBuilder& mesh, const CutField& field) {
    return Cutter(mesh, {&field, 1}).run();
}

MeshBuilder cutOut(MeshBuilder& mesh, const std::vector<CutField>& fields) {
    return Cutter(mesh, fields).run();
}

MeshBuilder takeFaces(MeshBuilder& mesh, const std::function<bool(Vec3 centre, Vec3 normal)>& test) {
    MeshBuilder taken = mesh;
    taken.removeFaces(std::not_fn(test));
    mesh.removeFaces(test);
    return taken;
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
