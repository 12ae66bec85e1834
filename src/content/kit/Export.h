#pragma once

#include "content/kit/MeshBuilder.h"
#include "content/kit/Painter.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

/// From the kit's working forms to what the renderer draws. Any thread may call these.
namespace content {

/// Slot i becomes sub-mesh i, empty ones too. Vertices keep their order, so that skin weights can be added.
engine::MeshData toMeshData(const MeshBuilder& builder);
engine::Asset<engine::Mesh> toMesh(const MeshBuilder& builder, std::string name = {});

engine::Image toImage(const Painter& painter);
engine::Asset<engine::Texture> toTexture(const Painter& painter, engine::TextureOptions options = {});

/// Closes the gaps that empty slots leave, and returns each remaining slot's former number, to pick its material.
std::vector<int> dropEmptySlots(MeshBuilder& builder);

} // namespace content
