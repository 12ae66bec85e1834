#pragma once

#include "engine/math/Color.h"
#include "engine/math/Shapes.h"
#include "engine/render/RenderState.h"

#include <optional>
#include <span>

namespace engine {

class Material;
class Mesh;
class PropertySet;
class Texture;

/// One sub-mesh with one material. It owns nothing: what it points at must last until it has been drawn.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int subMesh = 0;
    Mat4 matrix = Mat4::identity();
    const PropertySet* overrides = nullptr;
    const Texture* texture = nullptr; ///< Takes the place of the material's `_BaseMap`.
    std::span<const Mat4> skin;       ///< From the mesh's space to the world, a bone each, in place of `matrix`.
    StencilState stencil;
    bool writesColor = true;
    std::optional<Rect> scissor; ///< In pixels from the bottom left; ignored in the world.
};

} // namespace engine
