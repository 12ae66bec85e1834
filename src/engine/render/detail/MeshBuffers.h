#pragma once

#include "engine/math/Color.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/PackedMesh.h"

#include <optional>

#include <vector>

namespace engine {

class Mesh;

/// A vertex of a static batch, already in the world.
struct MergedVertex {
    Vec3 position;
    uint32_t normal; ///< As `gl::packDirection` packs it.
    Color32 color;
    Vec2 uv;
};

namespace gl {

/// The attribute locations of include/vertex.glsl.
enum Attribute : GLuint { kPosition, kNormal, kTangent, kColor, kUv0, kBones = 10, kBoneWeights, kObjectRow0 };

/// A mesh's twin on the graphics chip.
class MeshBuffers {
public:
    /// Brings it up to date and binds it. Null, with an error logged, when the mesh cannot be drawn.
    static const MeshBuffers* bind(const Mesh& mesh);

    /// One past the last sub-mesh gives the end.
    size_t firstIndex(int subMesh) const { return m_firstIndices[subMesh]; }
    GLenum indexType() const { return m_indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT; }
    size_t indexSize() const { return m_indexSize; }
    /// The mesh's version that was last uploaded.
    uint32_t version() const { return m_version; }

private:
    bool upload(const Mesh& mesh, GLenum usage);
    bool uploadPacked(const Mesh& mesh);
    /// Sends only the vertices that `Mesh::editVertices` changed; false when the whole mesh must go.
    bool uploadRange(const Mesh& mesh);

    VertexArray m_layout;
    Buffer m_vertices;
    Buffer m_indices;
    std::vector<size_t> m_firstIndices;
    size_t m_indexSize = 4;
    uint32_t m_version = 0;
    bool m_drawable = false;
    std::optional<VertexLayout> m_uploaded; ///< How the vertices on the chip lie, after a whole upload.
};

/// A static batch's vertices, which move to the graphics chip when first drawn.
class MergedVertices {
public:
    explicit MergedVertices(std::vector<MergedVertex> vertices) : m_waiting(std::move(vertices)) {}

    void bind(GLuint indexBuffer);

private:
    std::vector<MergedVertex> m_waiting;
    VertexArray m_layout;
    Buffer m_vertices;
};

} // namespace gl
} // namespace engine
