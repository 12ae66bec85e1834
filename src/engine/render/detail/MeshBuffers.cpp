/*
 * Keeps a mesh's vertices and indices on the graphics chip in step with the mesh, and moves the
 * vertices of static batches there on their first draw. `MeshBuffers::bind` compares versions and,
 * when they differ, first tries to send only the edited range, then falls back to the packed form
 * or the whole data. The mesh's vertex array is bound before any of this, because it records the
 * attributes and the index buffer. A version that fails is not tried again until the mesh changes.
 */
#include "engine/render/detail/MeshBuffers.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/PackedMesh.h"
#include "engine/render/detail/WarnOnce.h"

#include <span>

namespace engine::gl {
namespace {

/// The rows themselves are pointed at for each call.
void enableObjectRows() {
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex, so an
    // object's three rows hold for all its vertices.
    for (GLuint row = 0; row < 3; ++row) {
        glEnableVertexAttribArray(kObjectRow0 + row);
        glVertexAttribDivisor(kObjectRow0 + row, 1);
    }
}

/// Writes straight into the chip's memory, with no copy of ours in between. False if the chip has no room.
template <class Write> bool fill(GLenum target, size_t size, GLenum usage, Write write) {
    // Passing null only reserves the room. An empty buffer stops there, since mapping a range of
    // no length is an error.
    glBufferData(target, static_cast<GLsizeiptr>(size), nullptr, usage);
    if (size == 0) return true;
    void* place =
        glMapBufferRange(target, 0, static_cast<GLsizeiptr>(size), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (!place) return false;
    write(static_cast<std::byte*>(place));
    // The unmapping fails if the contents were lost while mapped, and what was written cannot be
    // relied on then.
    return glUnmapBuffer(target) == GL_TRUE;
}

} // namespace

const MeshBuffers* MeshBuffers::bind(const Mesh& mesh) {
    if (!mesh.m_buffers) mesh.m_buffers = std::make_shared<MeshBuffers>();
    MeshBuffers& buffers = *mesh.m_buffers;
    glBindVertexArray(buffers.m_layout.name());
    if (buffers.m_version != mesh.version()) {
        // The first upload is taken as lasting; a mesh that comes again is expected to keep
        // changing.
        const GLenum usage = buffers.m_version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
        // Recorded before the upload is tried, so a mesh that cannot be drawn does not repeat the
        // work on each draw.
        const uint32_t uploaded = std::exchange(buffers.m_version, mesh.version());
        // The range fits only if the chip holds the very version the edits began from: with a base
        // of 5, a chip still at 4 has missed a change and needs everything. A base of 0 means no
        // range.
        if (mesh.m_rangeBase != 0 && mesh.m_rangeBase == uploaded && buffers.uploadRange(mesh)) {
            mesh.m_rangeBase = 0;
            return &buffers;
        }
        mesh.m_rangeBase = 0;
        // Forgotten first, so that after a packed upload no later range is written by an outdated
        // layout.
        buffers.m_uploaded.reset();
        if (mesh.m_packed) {
            buffers.m_drawable = buffers.uploadPacked(mesh);
            // Let go only after success; until then it is the source to upload from.
            if (buffers.m_drawable) mesh.releasePacked();
        } else if (const std::string problem = mesh.data().problem(); !problem.empty()) {
            buffers.m_drawable = false;
            warnOnce("The mesh '" + mesh.name() + "' cannot be drawn: " + problem);
        } else {
            buffers.m_drawable = buffers.upload(mesh, usage);
            if (buffers.m_drawable) mesh.releaseUploaded();
        }
        if (buffers.m_drawable) enableObjectRows();
    }
    return buffers.m_drawable ? &buffers : nullptr;
}

bool MeshBuffers::upload(const Mesh& mesh, GLenum usage) {
    const MeshData& data = mesh.data();
    const VertexLayout layout(data);
    m_uploaded = layout;
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.name());
    const bool vertices = fill(GL_ARRAY_BUFFER, layout.vertexBytes(), usage,
                               [&](std::byte* place) { layout.writeVertices(data, place); });
    layout.describe();
    // Running sums: sub-meshes of 6, 12 and 3 indices give 0, 6, 18, 21. The extra last entry is
    // the total, which `uploadRange` compares.
    m_firstIndices.clear();
    size_t first = 0;
    for (const std::vector<uint32_t>& indices : data.subMeshes) {
        m_firstIndices.push_back(first);
        first += indices.size();
    }
    m_firstIndices.push_back(first);
    m_indexSize = layout.indexSize();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.name());
    const bool indices = fill(GL_ELEMENT_ARRAY_BUFFER, first * m_indexSize, usage,
                              [&](std::byte* place) { layout.writeIndices(data, place); });
    if (!vertices || !indices) warnOnce("The mesh '" + mesh.name() + "' found no room on the graphics chip");
    return vertices && indices;
}

bool MeshBuffers::uploadRange(const Mesh& mesh) {
    // After a packed upload `m_uploaded` is empty, so the first edit of such a mesh sends it
    // whole.
    if (!m_drawable || !m_uploaded || mesh.m_packed) return false;
    const MeshData& data = mesh.data();
    if (data.subMeshes.size() + 1 != m_firstIndices.size()) return false;
    size_t indices = 0;
    for (const std::vector<uint32_t>& subMesh : data.subMeshes) indices += subMesh.size();
    // Only vertices are rewritten here, in place, so the index count and the layout must be those
    // already on the chip.
    if (indices != m_firstIndices.back() || !(VertexLayout(data) == *m_uploaded)) return false;
    const auto first = static_cast<size_t>(mesh.m_rangeFirst);
    const auto count = static_cast<size_t>(std::max(mesh.m_rangeEnd - mesh.m_rangeFirst, 0));
    if (count == 0) return true;
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.name());
    for (const VertexLayout::Stream& stream : m_uploaded->streams()) {
        const size_t stride = VertexLayout::stride(stream.format);
        // Each stream is a run of its own: one starting at byte 1200 with a stride of 12 has its
        // vertex 10 at byte 1320. Only the mapped range is invalidated, so the vertices around it
        // survive.
        void* place =
            glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(stream.start + first * stride),
                             static_cast<GLsizeiptr>(count * stride), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
        // Giving up halfway is fine: `bind` then sends the whole mesh over it.
        if (!place) return false;
        VertexLayout::writeStream(data, stream, static_cast<std::byte*>(place), first, count);
        if (glUnmapBuffer(GL_ARRAY_BUFFER) != GL_TRUE) return false;
    }
    return true;
}

bool MeshBuffers::uploadPacked(const Mesh& mesh) {
    const PackedMesh& packed = *mesh.m_packed;
    std::vector<std::byte> vertices;
    std::vector<std::byte> indices;
    if (!packed.unpack(vertices, indices)) {
        warnOnce("The mesh '" + mesh.name() + "' was damaged while it waited to be drawn");
        return false;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.name());
    glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), GL_STATIC_DRAW);
    packed.layout().describe();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
    m_firstIndices = packed.firstIndices();
    m_indexSize = packed.layout().indexSize();
    return true;
}

// The index buffer is bound on each call, as it is part of the vertex array's state and the caller
// may pass another one.
void MergedVertices::bind(GLuint indexBuffer) {
    glBindVertexArray(m_layout.name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // The buffer's existence doubles as the mark that the upload and the attributes are done.
    if (m_vertices.exists()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.name());
    glBufferData(GL_ARRAY_BUFFER, std::span(m_waiting).size_bytes(), m_waiting.data(), GL_STATIC_DRAW);
    // Assigning a new vector gives the memory back, where `clear` would keep it; `glBufferData`
    // has already taken its copy.
    m_waiting = std::vector<MergedVertex>();
    constexpr GLsizei kStride = sizeof(MergedVertex);
    setAttribute(kPosition, 3, GL_FLOAT, false, kStride, offsetof(MergedVertex, position));
    setAttribute(kNormal, 4, GL_INT_2_10_10_10_REV, true, kStride, offsetof(MergedVertex, normal));
    setAttribute(kColor, 4, GL_UNSIGNED_BYTE, true, kStride, offsetof(MergedVertex, color));
    setAttribute(kUv0, 2, GL_FLOAT, false, kStride, offsetof(MergedVertex, uv));
    enableObjectRows();
}

} // namespace engine::gl
