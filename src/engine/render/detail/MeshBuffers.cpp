#include "engine/render/detail/MeshBuffers.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/WarnOnce.h"

#include <span>

namespace engine::gl {
namespace {

/// One vertex array of a mesh.
struct Stream {
    template <class T> Stream(GLuint location, const std::vector<T>& values) : location(location), stride(sizeof(T)) {
        bytes = std::as_bytes(std::span(values));
    }

    GLuint location;
    GLsizei stride;
    std::span<const std::byte> bytes;
};

void setAttribute(GLuint location, int size, GLenum type, bool normalized, GLsizei stride, size_t start) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, stride, offset(start));
}

void describe(const Stream& stream, size_t start) {
    if (stream.bytes.empty()) {
        glDisableVertexAttribArray(stream.location);
        if (stream.location == kBones) glDisableVertexAttribArray(kBoneWeights);
    } else if (stream.location == kBones) {
        setAttribute(kBones, 4, GL_UNSIGNED_BYTE, false, stream.stride, start + offsetof(BoneWeights, bones));
        setAttribute(kBoneWeights, 4, GL_FLOAT, false, stream.stride, start + offsetof(BoneWeights, weights));
    } else {
        setAttribute(stream.location, stream.stride / sizeof(float), GL_FLOAT, false, stream.stride, start);
    }
}

/// The rows themselves are pointed at for each call.
void enableObjectRows() {
    for (GLuint row = 0; row < 3; ++row) {
        glEnableVertexAttribArray(kObjectRow0 + row);
        glVertexAttribDivisor(kObjectRow0 + row, 1);
    }
}

} // namespace

const MeshBuffers* MeshBuffers::bind(const Mesh& mesh) {
    if (!mesh.m_buffers) mesh.m_buffers = std::make_shared<MeshBuffers>();
    MeshBuffers& buffers = *mesh.m_buffers;
    glBindVertexArray(buffers.m_layout.name());
    if (buffers.m_version != mesh.version()) {
        const GLenum usage = buffers.m_version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
        buffers.m_version = mesh.version();
        const std::string problem = mesh.data().problem();
        buffers.m_drawable = problem.empty();
        if (buffers.m_drawable) {
            buffers.uploadVertices(mesh, usage);
            buffers.uploadIndices(mesh, usage);
            mesh.releaseVertices();
        } else {
            warnOnce("The mesh '" + mesh.name() + "' cannot be drawn: " + problem);
        }
    }
    return buffers.m_drawable ? &buffers : nullptr;
}

void MeshBuffers::uploadVertices(const Mesh& mesh, GLenum usage) {
    const MeshData& data = mesh.data();
    const Stream streams[] = {{kPosition, data.positions},
                              {kNormal, data.normals},
                              {kTangent, data.tangents},
                              {kColor, data.colors},
                              data.wideUvs.empty() ? Stream(kUv0, data.uvs) : Stream(kUv0, data.wideUvs),
                              {kUv0 + 1, data.extraUvs[0]},
                              {kUv0 + 2, data.extraUvs[1]},
                              {kUv0 + 3, data.extraUvs[2]},
                              {kUv0 + 4, data.extraUvs[3]},
                              {kUv0 + 5, data.extraUvs[4]},
                              {kBones, data.boneWeights}};
    size_t size = 0;
    for (const Stream& stream : streams) size += stream.bytes.size();
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.name());
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, usage);
    size_t start = 0;
    for (const Stream& stream : streams) {
        if (!stream.bytes.empty()) glBufferSubData(GL_ARRAY_BUFFER, start, stream.bytes.size(), stream.bytes.data());
        describe(stream, start);
        start += stream.bytes.size();
    }
    enableObjectRows();
}

void MeshBuffers::uploadIndices(const Mesh& mesh, GLenum usage) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(uint32_t) * 3 * mesh.triangleCount(), nullptr, usage);
    m_firstIndices.clear();
    size_t first = 0;
    for (const std::vector<uint32_t>& indices : mesh.data().subMeshes) {
        m_firstIndices.push_back(first);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, first * sizeof(uint32_t), std::span(indices).size_bytes(),
                        indices.data());
        first += indices.size();
    }
    m_firstIndices.push_back(first);
}

void MergedVertices::bind(GLuint indexBuffer) {
    glBindVertexArray(m_layout.name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    if (m_vertices.exists()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.name());
    glBufferData(GL_ARRAY_BUFFER, std::span(m_waiting).size_bytes(), m_waiting.data(), GL_STATIC_DRAW);
    m_waiting = std::vector<MergedVertex>();
    constexpr GLsizei kStride = sizeof(MergedVertex);
    setAttribute(kPosition, 3, GL_FLOAT, false, kStride, offsetof(MergedVertex, position));
    setAttribute(kNormal, 4, GL_BYTE, true, kStride, offsetof(MergedVertex, normal));
    setAttribute(kColor, 4, GL_UNSIGNED_BYTE, true, kStride, offsetof(MergedVertex, color));
    setAttribute(kUv0, 2, GL_FLOAT, false, kStride, offsetof(MergedVertex, uv));
    enableObjectRows();
}

} // namespace engine::gl
