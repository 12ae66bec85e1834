#pragma once

#include "content/kit/MeshBuilder.h"

#include <array>
#include <optional>

namespace content {

struct CornerShadingOptions {
    float reach = 0.3f;               ///< Metres within which other geometry darkens a vertex.
    float strength = 0.7f;            ///< How much of its light a fully enclosed vertex loses.
    std::optional<float> ground = {}; ///< Height of a floor that shades too.
};

/// Darkens vertex colours in corners and crevices. The occluder is put into a voxel grid once, and any number of
/// meshes in the same space can then be shaded by it.
class CornerShading {
public:
    explicit CornerShading(const MeshBuilder& occluder, const CornerShadingOptions& options = {});

    void apply(MeshBuilder& mesh) const;

private:
    void addTriangle(Vec3 a, Vec3 b, Vec3 c);
    /// Takes a point in grid units; -1 outside the grid.
    int cellAt(Vec3 point) const;
    float occlusionAt(Vec3 position, Vec3 normal) const;

    CornerShadingOptions m_options;
    Vec3 m_origin;
    float m_cellSize = 1.f;
    std::array<int, 3> m_size{};
    std::vector<std::uint8_t> m_solid;
};

/// Shades a mesh by itself. Large faces need vertices away from their corners to stay light in the middle.
void bakeCornerShading(MeshBuilder& mesh, const CornerShadingOptions& options = {});

} // namespace content
