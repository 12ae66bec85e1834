#pragma once

#include "engine/math/Color.h"
#include "engine/platform/SpillFile.h"
#include "engine/render/detail/Gl.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

struct MeshData;

namespace gl {

/// A direction of unit length at most, with a sign of -1, 0 or 1, in the ten bits a component that
/// GL_INT_2_10_10_10_REV reads back normalised.
uint32_t packDirection(Vec3 direction, float sign = 0);

/// Whether every channel is within 0 to 1, so that bytes hold it.
bool fitsBytes(const Color& color);

/// Turns on one array of the bound vertex array, in the bound buffer.
void setAttribute(GLuint location, int size, GLenum type, bool normalized, GLsizei stride, size_t start);

/// How a mesh's arrays lie in its vertex buffer, one after another, each in the smallest format that draws the same:
/// normals and tangents in ten bits a component, colours in bytes while every channel is within 0 to 1 and in half
/// floats beyond. Positions and UVs stay floats: the town's UVs count repeats in the hundreds.
class VertexLayout {
public:
    /// What fits nothing smaller stays as it is.
    enum class Format : uint8_t { Float2, Float3, Float4, Direction, Bytes, Halves, Bones };

    struct Stream {
        GLuint location = 0;
        Format format = Format::Float3;
        size_t start = 0;
    };

    explicit VertexLayout(const MeshData& data);

    size_t vertexCount() const { return m_vertexCount; }
    size_t vertexBytes() const { return m_vertexBytes; }
    std::span<const Stream> streams() const { return std::span(m_streams).first(m_streamCount); }
    /// Indices take two bytes where no vertex is numbered past 65,534.
    size_t indexSize() const { return m_indexSize; }
    GLenum indexType() const { return m_indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT; }

    /// Fills `vertexBytes()`.
    void writeVertices(const MeshData& data, std::byte* vertices) const;
    /// Vertices first..first + count of one stream, packed from `into` on.
    static void writeStream(const MeshData& data, const Stream& stream, std::byte* into, size_t first, size_t count);
    /// The same streams, formats and places.
    bool operator==(const VertexLayout& other) const;
    /// The sub-meshes one after another, `indexSize()` bytes each.
    void writeIndices(const MeshData& data, std::byte* indices) const;
    /// Points the bound vertex array at the bound buffer, and turns off the arrays that the mesh lacks.
    void describe() const;

    static size_t stride(Format format);

private:
    std::array<Stream, 12> m_streams{};
    size_t m_streamCount = 0;
    size_t m_vertexCount = 0;
    size_t m_vertexBytes = 0;
    size_t m_indexSize = 4;
};

/// A mesh held only for the chip until it is uploaded: laid out as the chip reads it, its indices squeezed by a
/// lossless code that is quick to undo. It waits in the spill file rather than in memory: many of the town's pieces
/// are never drawn in a ride, and the rest are read back once. Where there is no spill file the vertices take a code
/// too, which keeps three fifths of their room in memory.
class PackedMesh {
public:
    explicit PackedMesh(const MeshData& data);

    const VertexLayout& layout() const { return m_layout; }
    /// Where each sub-mesh begins among the indices; one past the last gives the end.
    const std::vector<size_t>& firstIndices() const { return m_firstIndices; }
    /// What it holds in memory: nothing once it waits in the spill file.
    size_t bytes() const { return m_squeezed.memoryBytes(); }
    bool isSpilled() const { return m_squeezed.isSpilled(); }

    /// False when the code is damaged, which only a fault of ours can cause, or the spill file cannot be read.
    bool unpack(std::vector<std::byte>& vertices, std::vector<std::byte>& indices) const;

private:
    VertexLayout m_layout;
    std::vector<size_t> m_firstIndices;
    /// Where the code of each array ends, and last that of the indices, once unsqueezed; where the vertices are
    /// not coded, the first end is theirs, as laid out.
    std::vector<size_t> m_codeEnds;
    bool m_coded = false;
    SpilledBytes m_squeezed;
};

/// A mesh's own arrays squeezed to the bit, for one that a static batch has merged: nothing reads them again unless a
/// copy leaves the batch, and then they come back as they were.
class SqueezedArrays {
public:
    /// Only positions, normals, tangents, colours, UVs and triangles: the rest of a mesh is never merged.
    static bool fits(const MeshData& data);
    explicit SqueezedArrays(const MeshData& data);

    /// What it holds in memory: nothing once it waits in the spill file.
    size_t bytes() const { return m_squeezed.memoryBytes(); }
    /// Fills the arrays that were squeezed; false when the code is damaged, which only a fault of ours can cause.
    bool unpack(MeshData& data) const;

private:
    size_t m_vertexCount = 0;
    /// Which of the arrays the mesh has, in the order of `unpack`.
    std::array<bool, 5> m_present{};
    std::vector<size_t> m_firstIndices;
    std::vector<size_t> m_codeEnds;
    SpilledBytes m_squeezed;
};

} // namespace gl
} // namespace engine
