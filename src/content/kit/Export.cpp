/*
 * Copies the modelling forms into engine types: a builder's vertices are split into parallel
 * arrays, a painter's pixels become a flat copy, and both sources stay unchanged. `dropEmptySlots`
 * is the exception, as it edits the builder, so it has to run before `toMesh` if the sub-meshes
 * are to have no gaps.
 */
#include "content/kit/Export.h"

namespace content {

using namespace engine;

MeshData toMeshData(const MeshBuilder& builder) {
    MeshData data;
    data.positions.reserve(builder.vertices.size());
    data.normals.reserve(builder.vertices.size());
    data.uvs.reserve(builder.vertices.size());
    data.colors.reserve(builder.vertices.size());
    for (const Vertex& vertex : builder.vertices) {
        data.positions.push_back(vertex.position);
        data.normals.push_back(vertex.normal);
        data.uvs.push_back(vertex.uv);
        data.colors.push_back(vertex.color);
    }
    data.subMeshes = builder.slots;
    return data;
}

Asset<Mesh> toMesh(const MeshBuilder& builder, std::string name) {
    return Mesh::create(std::move(name), toMeshData(builder));
}

Image toImage(const Painter& painter) {
    return {painter.width(), painter.height(), std::vector<Color32>(painter.pixels().begin(), painter.pixels().end())};
}

Asset<Texture> toTexture(const Painter& painter, TextureOptions options) {
    return Texture::create(toImage(painter), options);
}

std::vector<int> dropEmptySlots(MeshBuilder& builder) {
    std::vector<int> kept;
    // Numbers are collected before the erase, while positions still match them. Slots holding 6, 0
    // and 3 indices return {0, 2}, and old slot 2 becomes slot 1.
    for (size_t slot = 0; slot < builder.slots.size(); ++slot) {
        if (!builder.slots[slot].empty()) kept.push_back(static_cast<int>(slot));
    }
    std::erase_if(builder.slots, [](const auto& indices) { return indices.empty(); });
    return kept;
}

} // namespace content
