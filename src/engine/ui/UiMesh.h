#pragma once

#include "engine/math/Color.h"
#include "engine/math/Shapes.h"
#include "engine/math/Vec.h"

#include <cstdint>
#include <vector>

namespace engine {

struct UiVertex {
    Vec2 position; ///< In the widget's own space, from its pivot.
    Color32 color;
    Vec2 uv;
    float glyphEdge = 0; ///< Above 0: `uv` is in the glyph atlas, and the outline lies at this field value.
    float glyphBlur = 0;
};

/// The triangles of one graphic. Both windings are drawn.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void clear();
    int vertexCount() const { return int(vertices.size()); }
    /// Returns the vertex's index.
    int addVertex(Vec2 position, Color32 color, Vec2 uv = {});
    void addTriangle(int a, int b, int c);
    /// Four corners in order around the quad.
    void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color32 color);
    /// Adds the corners bottom-left, top-left, top-right, bottom-right.
    void addRect(Rect area, Color32 color, Rect uv = {0, 0, 1, 1});
    Rect bounds() const;
};

} // namespace engine
