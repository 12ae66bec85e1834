/*
 * Gathers one graphic's triangles as vertices plus indices that count from this mesh's own first
 * vertex, so each shape notes the vertex count before adding its corners.
 */
#include "engine/ui/UiMesh.h"

#include "engine/ui/Insets.h"

namespace engine {

void UiMesh::clear() {
    vertices.clear();
    indices.clear();
}

int UiMesh::addVertex(Vec2 position, Color32 color, Vec2 uv) {
    vertices.push_back({position, color, uv});
    return vertexCount() - 1;
}

void UiMesh::addTriangle(int a, int b, int c) {
    indices.insert(indices.end(), {std::uint32_t(a), std::uint32_t(b), std::uint32_t(c)});
}

void UiMesh::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color32 color) {
    const int first = vertexCount();
    for (const Vec2 corner : {a, b, c, d}) addVertex(corner, color);
    // Splits along the diagonal from a to c, so the corners must run around the quad, not across
    // it.
    addTriangle(first, first + 1, first + 2);
    addTriangle(first, first + 2, first + 3);
}

void UiMesh::addRect(Rect area, Color32 color, Rect uv) {
    const int first = vertexCount();
    // The same fraction picks the point in both rectangles, which pins each uv corner to its
    // matching corner.
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}})
        addVertex(pointIn(area, corner), color, pointIn(uv, corner));
    addTriangle(first, first + 1, first + 2);
    addTriangle(first, first + 2, first + 3);
}

Rect UiMesh::bounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box.
    Vec2 low = vertices.front().position;
    Vec2 high = low;
    for (const UiVertex& vertex : vertices) {
        low = minEach(low, vertex.position);
        high = maxEach(high, vertex.position);
    }
    return Rect::fromMinMax(low, high);
}

} // namespace engine
