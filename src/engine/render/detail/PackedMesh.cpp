/*
 * Turns a mesh's arrays into the bytes that the vertex and index buffers take, and squeezes them
 * for keeping until they are wanted. The layout picks a format for each array by scanning its
 * values, and the writing, comparing and describing methods go by the streams it recorded.
 * `PackedMesh` lays the vertices out that way beside coded indices, and codes the vertices as well
 * when the bytes stay in memory. `SqueezedArrays` passes the layout by and codes the raw arrays,
 * so that they come back to the bit. Both note where each piece of code ends while packing, and
 * unpacking walks those ends in the same order.
 */
#include "engine/render/detail/PackedMesh.h"

#include "engine/core/Deflate.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/MeshBuffers.h"

#include <glm/gtc/packing.hpp>
#include <meshoptimizer.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine::gl {
namespace {

/// Unit vectors come out of float arithmetic a hair long.
constexpr float kLongestDirection = 1.001f;
// The largest finite half float: a channel beyond it would come out as infinity.
constexpr float kLargestHalf = 65504;

// A NaN fails these comparisons, so an array that holds one stays in floats. What lies a hair
// beyond 1 passes, because `packDirection()` clamps it back to 1.
bool fitsDirection(Vec3 direction) {
    return std::abs(direction.x) <= kLongestDirection && std::abs(direction.y) <= kLongestDirection &&
           std::abs(direction.z) <= kLongestDirection;
}

// Tests the range and not the precision: 0.1 passes, though a half holds it rounded.
bool fitsHalves(const Color& color) {
    const auto fits = [](float channel) { return std::abs(channel) <= kLargestHalf; };
    return fits(color.r) && fits(color.g) && fits(color.b) && fits(color.a);
}

// One normal out of range keeps the whole array in floats, since a stream has a single format and
// stride.
VertexLayout::Format normalFormat(const MeshData& data) {
    return std::ranges::all_of(data.normals, fitsDirection) ? VertexLayout::Format::Direction
                                                            : VertexLayout::Format::Float3;
}

// The sign has two bits in the packed form, which hold -1, 0 and 1 exactly. A w of 0.5 would be
// lost there, so it keeps the array in floats.
VertexLayout::Format tangentFormat(const MeshData& data) {
    const auto fits = [](const Vec4& tangent) {
        return fitsDirection(tangent.xyz()) && (tangent.w == -1 || tangent.w == 0 || tangent.w == 1);
    };
    return std::ranges::all_of(data.tangents, fits) ? VertexLayout::Format::Direction : VertexLayout::Format::Float4;
}

// Tries the smallest format first: 4 bytes a vertex, then 8, then whole floats. A single channel
// of 1.5 is enough to move the array from bytes to halves.
VertexLayout::Format colorFormat(const MeshData& data) {
    if (std::ranges::all_of(data.colors, fitsBytes)) return VertexLayout::Format::Bytes;
    return std::ranges::all_of(data.colors, fitsHalves) ? VertexLayout::Format::Halves : VertexLayout::Format::Float4;
}

/// The vertices first..first + count of an array, or all of it when count is SIZE_MAX.
template <class T> std::span<const T> part(const std::vector<T>& values, size_t first, size_t count) {
    // `first` and `first + count` must lie within the array: `subspan` does not check them.
    return std::span(values).subspan(first, count == SIZE_MAX ? std::dynamic_extent : count);
}

// The caller has made room for `values.size_bytes()` at `into`.
template <class T> void copyArray(std::span<const T> values, std::byte* into) {
    std::memcpy(into, values.data(), values.size_bytes());
}

// Elements are written without gaps, so the size of what `pack` returns must be the stride of the
// stream. Copying the bytes spares `into` from having to be aligned.
template <class T, class Pack> void packArray(std::span<const T> values, std::byte* into, Pack pack) {
    for (const T& value : values) {
        const auto packed = pack(value);
        std::memcpy(into, &packed, sizeof(packed));
        into += sizeof(packed);
    }
}

/// Codes `count` vertices of `stride` bytes onto the end of `code`, and notes where their code ends.
void appendVertexCode(const void* vertices, size_t count, size_t stride, std::vector<unsigned char>& code,
                      std::vector<size_t>& codeEnds) {
    // Grows the buffer to the coder's worst case, codes in place, then cuts it back to what was
    // used. With 100 bytes held, a bound of 500 and a code of 180, the size goes from 100 to 600
    // to 280, and 280 is the end noted.
    const size_t start = code.size();
    code.resize(start + meshopt_encodeVertexBufferBound(count, stride));
    code.resize(start + meshopt_encodeVertexBuffer(code.data() + start, code.size() - start, vertices, count, stride));
    codeEnds.push_back(code.size());
}

/// Codes every sub-mesh's indices, one after another, onto the end of `code`; `firstIndices` gets where each begins,
/// and one past the last.
void appendIndexCode(const MeshData& data, size_t vertexCount, std::vector<size_t>& firstIndices,
                     std::vector<unsigned char>& code, std::vector<size_t>& codeEnds) {
    std::vector<uint32_t> indices;
    for (const std::vector<uint32_t>& subMesh : data.subMeshes) {
        // Sub-meshes of 6 and 3 indices give 0 and 6 here, and the 9 after the loop closes the
        // last one, so that a length is the next beginning less this one.
        firstIndices.push_back(indices.size());
        indices.insert(indices.end(), subMesh.begin(), subMesh.end());
    }
    firstIndices.push_back(indices.size());
    // The sequence code keeps each triangle's corners in order, so flat attributes stay on the same corner.
    const size_t start = code.size();
    // The bound needs the vertex count because higher vertex numbers can take longer codes.
    code.resize(start + meshopt_encodeIndexSequenceBound(indices.size(), vertexCount));
    code.resize(start +
                meshopt_encodeIndexSequence(code.data() + start, code.size() - start, indices.data(), indices.size()));
    codeEnds.push_back(code.size());
}

} // namespace

// A NaN fails both comparisons, so it does not fit.
bool fitsBytes(const Color& color) {
    const auto fits = [](float channel) { return channel >= 0 && channel <= 1; };
    return fits(color.r) && fits(color.g) && fits(color.b) && fits(color.a);
}

// GL takes the buffer bound to GL_ARRAY_BUFFER at the time of this call, so the vertex array and
// the buffer must be bound before it. `start` is in bytes.
void setAttribute(GLuint location, int size, GLenum type, bool normalized, GLsizei stride, size_t start) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, stride, offset(start));
}

// Puts x in the lowest ten bits, then y, then z, and the sign in the top two, which is the order
// that the reversed GL format reads.
uint32_t packDirection(Vec3 direction, float sign) {
    // Signed and normalised: the largest step count stands for 1, and its negative for -1.
    const auto field = [](float value, int bits, int shift) {
        // Ten bits give 511 steps either way and two bits give 1, so the sign goes through the
        // same arithmetic as the components.
        const auto most = static_cast<float>((1 << (bits - 1)) - 1);
        // Rounded half away from zero, as std::round does, without its call: the part after the point is exact.
        const float scaled = math::clamp(value, -1, 1) * most;
        const auto whole = static_cast<int32_t>(scaled);
        const float rest = scaled - static_cast<float>(whole);
        // For 0.5 in ten bits, 255.5 is cut to 255 with 0.5 left over, which makes 256; for -0.5
        // it is -255 with -0.5 left, which makes -256.
        const int32_t steps = whole + (rest >= 0.5f) - (rest <= -0.5f);
        // The mask keeps the low bits of a negative number, so -511 becomes 513 in ten bits.
        // Without it the sign bits would spill over the fields above.
        return (static_cast<uint32_t>(steps) & ((1U << bits) - 1)) << shift;
    };
    return field(direction.x, 10, 0) | field(direction.y, 10, 10) | field(direction.z, 10, 20) | field(sign, 2, 30);
}

// Each stream starts where the one before ended, so the order of these calls is the order in the
// buffer. A hundred vertices with positions and packed normals put the normals at byte 1,200 and
// come to 1,600 bytes.
VertexLayout::VertexLayout(const MeshData& data) : m_vertexCount(data.positions.size()) {
    const auto add = [this](GLuint location, size_t count, Format format) {
        // An absent array gets no stream, and `describe()` then leaves its location turned off.
        if (count == 0) return;
        m_streams[m_streamCount++] = {location, format, m_vertexBytes};
        m_vertexBytes += count * stride(format);
    };
    add(kPosition, data.positions.size(), Format::Float3);
    add(kNormal, data.normals.size(), normalFormat(data));
    add(kTangent, data.tangents.size(), tangentFormat(data));
    add(kColor, data.colors.size(), colorFormat(data));
    // Wide UVs take the place and location of the plain ones. `writeStream()` tells the two apart
    // by the format alone, so Float4 at this location has to mean the wide array.
    if (data.wideUvs.empty())
        add(kUv0, data.uvs.size(), Format::Float2);
    else
        add(kUv0, data.wideUvs.size(), Format::Float4);
    for (int i = 0; i < MeshData::kExtraUvChannels; ++i)
        add(kUv0 + 1 + i, data.extraUvs[i].size(), data.extraUvSizes[i] == 2 ? Format::Float2 : Format::Float4);
    // One stream carries bone numbers and weights together; `describe()` points two locations into
    // it.
    add(kBones, data.boneWeights.size(), Format::Bones);
    // 65,535 is the index that restarts a strip wherever restarting is turned on.
    if (m_vertexCount < 0xFFFF) m_indexSize = 2;
}

// Bytes a vertex takes in a stream. These must agree with what `writeStream()` packs and what
// `describe()` tells GL, so a change of format touches all three.
size_t VertexLayout::stride(Format format) {
    switch (format) {
    case Format::Float2: return sizeof(Vec2);
    case Format::Float3: return sizeof(Vec3);
    case Format::Float4: return sizeof(Vec4);
    case Format::Direction:
    case Format::Bytes: return 4;
    case Format::Halves: return 8;
    case Format::Bones: return sizeof(BoneWeights);
    }
    return 0;
}

// `data` must be the mesh that the layout was made from, or one whose layout compares equal: the
// formats were chosen by its values and the places by its lengths.
void VertexLayout::writeVertices(const MeshData& data, std::byte* vertices) const {
    for (const Stream& stream : streams()) writeStream(data, stream, vertices + stream.start, 0, SIZE_MAX);
}

// The location chooses the array to read and the format chooses how to pack it. `into` is where
// the first of the asked vertices goes, not where the stream starts.
void VertexLayout::writeStream(const MeshData& data, const Stream& stream, std::byte* into, size_t first,
                               size_t count) {
    switch (stream.location) {
    case kPosition: copyArray(part(data.positions, first, count), into); break;
    case kNormal:
        if (stream.format == Format::Direction) {
            // The corners of a flat face share its normal, so most come just as the one before.
            Vec3 last{2, 2, 2};
            // No normal that earned this format reaches 2, so the first one differs from `last`
            // and is packed afresh.
            uint32_t packed = packDirection(last);
            packArray(part(data.normals, first, count), into, [&](Vec3 normal) {
                // Compares bits, so 0 and -0 count as different; that costs one more packing with
                // the same result.
                if (std::memcmp(&normal, &last, sizeof normal) != 0) packed = packDirection(last = normal);
                return packed;
            });
        } else
            copyArray(part(data.normals, first, count), into);
        break;
    case kTangent:
        if (stream.format == Format::Direction)
            packArray(part(data.tangents, first, count), into,
                      [](const Vec4& tangent) { return packDirection(tangent.xyz(), tangent.w); });
        else
            copyArray(part(data.tangents, first, count), into);
        break;
    case kColor:
        if (stream.format == Format::Bytes)
            packArray(part(data.colors, first, count), into, [](const Color& color) { return Color32(color); });
        else if (stream.format == Format::Halves)
            packArray(part(data.colors, first, count), into, [](const Color& color) {
                // Four halves of two bytes make the 8 that `stride()` gives for this format.
                return std::array{glm::packHalf1x16(color.r), glm::packHalf1x16(color.g), glm::packHalf1x16(color.b),
                                  glm::packHalf1x16(color.a)};
            });
        else
            copyArray(part(data.colors, first, count), into);
        break;
    case kUv0:
        if (stream.format == Format::Float2)
            copyArray(part(data.uvs, first, count), into);
        else
            copyArray(part(data.wideUvs, first, count), into);
        break;
    case kBones: copyArray(part(data.boneWeights, first, count), into); break;
    default: {
        // What is left is an extra UV channel. This undoes the numbering of the constructor, where
        // channel i went to `kUv0 + 1 + i`.
        const std::span<const Vec4> values = part(data.extraUvs[stream.location - kUv0 - 1], first, count);
        // The values are held as four numbers whatever the channel's size, so a channel of two
        // drops z and w here.
        if (stream.format == Format::Float2)
            packArray(values, into, [](const Vec4& value) { return Vec2{value.x, value.y}; });
        else
            copyArray(values, into);
        break;
    }
    }
}

// Equal layouts put their vertices at the same places in the same formats. The number of indices
// is not compared, only their size.
bool VertexLayout::operator==(const VertexLayout& other) const {
    if (m_streamCount != other.m_streamCount || m_vertexCount != other.m_vertexCount ||
        m_vertexBytes != other.m_vertexBytes || m_indexSize != other.m_indexSize)
        return false;
    return std::ranges::equal(streams(), other.streams(), [](const Stream& a, const Stream& b) {
        return a.location == b.location && a.format == b.format && a.start == b.start;
    });
}

void VertexLayout::writeIndices(const MeshData& data, std::byte* indices) const {
    for (const std::vector<uint32_t>& subMesh : data.subMeshes) {
        if (m_indexSize == 4) {
            copyArray(std::span(subMesh), indices);
        } else {
            // Two bytes are enough because this size is chosen only below 65,535 vertices, as long
            // as each index names a vertex of the mesh.
            packArray(std::span(subMesh), indices, [](uint32_t index) { return static_cast<uint16_t>(index); });
        }
        indices += subMesh.size() * m_indexSize;
    }
}

void VertexLayout::describe() const {
    // Starts by turning off the whole run of locations, so that a vertex array used before for
    // another layout keeps none of its old streams. This relies on the locations lying in a row
    // between these two.
    for (GLuint location = kPosition; location <= kBoneWeights; ++location) glDisableVertexAttribArray(location);
    for (const Stream& stream : streams()) {
        const auto stride = static_cast<GLsizei>(VertexLayout::stride(stream.format));
        switch (stream.format) {
        case Format::Float2: setAttribute(stream.location, 2, GL_FLOAT, false, stride, stream.start); break;
        case Format::Float3: setAttribute(stream.location, 3, GL_FLOAT, false, stride, stream.start); break;
        case Format::Float4: setAttribute(stream.location, 4, GL_FLOAT, false, stride, stream.start); break;
        // GL takes this packed type only with four components, so normals are described with the
        // sign's bits as well.
        case Format::Direction:
            setAttribute(stream.location, 4, GL_INT_2_10_10_10_REV, true, stride, stream.start);
            break;
        case Format::Bytes: setAttribute(stream.location, 4, GL_UNSIGNED_BYTE, true, stride, stream.start); break;
        case Format::Halves: setAttribute(stream.location, 4, GL_HALF_FLOAT, false, stride, stream.start); break;
        case Format::Bones:
            // The bone numbers go unnormalised, so that 3 arrives in the program as 3 and not as
            // 3/255.
            setAttribute(kBones, 4, GL_UNSIGNED_BYTE, false, stride, stream.start + offsetof(BoneWeights, bones));
            setAttribute(kBoneWeights, 4, GL_FLOAT, false, stride, stream.start + offsetof(BoneWeights, weights));
            break;
        }
    }
}

// The layout is made first, since its length places the index code behind the vertices. The
// vertices are coded only if the joined bytes were not taken by the spill file.
PackedMesh::PackedMesh(const MeshData& data) : m_layout(data) {
    const size_t count = m_layout.vertexCount();
    // The vertices as the chip reads them, then the indices' code, which is quick to make and halves them. The code
    // comes first, so that the vertices' block is made once, at its length.
    std::vector<unsigned char> indexCode;
    // This end counts from the start of the indices' own code. The ends that are kept count from
    // the start of the joined bytes, so they are worked out below.
    std::vector<size_t> indexEnd;
    appendIndexCode(data, count, m_firstIndices, indexCode, indexEnd);
    std::vector<unsigned char> bytes(m_layout.vertexBytes() + indexCode.size());
    m_layout.writeVertices(data, reinterpret_cast<std::byte*>(bytes.data()));
    std::ranges::copy(indexCode, bytes.begin() + std::ptrdiff_t(m_layout.vertexBytes()));
    // With 1,600 bytes of vertices and 300 of index code, the ends are 1,600 and 1,900.
    m_codeEnds = {m_layout.vertexBytes(), bytes.size()};
    m_squeezed = SpilledBytes(std::move(bytes));
    if (m_squeezed.isSpilled()) return;
    // Held in memory, each array takes the vertex code too, which keeps three fifths of it: in the spill file the
    // code only cost the start its time, about a tenth of the town's modelling, for room on the disk.
    std::vector<uint8_t> scratch;
    const std::span<const uint8_t> laidOut = *m_squeezed.view(scratch);
    std::vector<unsigned char> code;
    std::vector<size_t> codeEnds;
    for (const VertexLayout::Stream& stream : m_layout.streams())
        appendVertexCode(laidOut.data() + stream.start, count, VertexLayout::stride(stream.format), code, codeEnds);
    // The index code moves over as it is. `m_codeEnds[0]` still means the end of the laid-out
    // vertices here, so it must be read before the new ends replace it. Vertex codes ending at 700
    // and 850 and an index code of 300 give 700, 850 and 1,150.
    code.insert(code.end(), laidOut.begin() + std::ptrdiff_t(m_codeEnds[0]), laidOut.end());
    codeEnds.push_back(code.size());
    code.shrink_to_fit();
    m_codeEnds = std::move(codeEnds);
    m_coded = true;
    // Comes last because `laidOut` may still look into the old bytes. `unpack()` goes by
    // `m_coded`, not by where these bytes end up.
    m_squeezed = SpilledBytes(std::move(code));
}

// Sizes both outputs itself. After a false return they may be partly filled and must not be used.
bool PackedMesh::unpack(std::vector<std::byte>& vertices, std::vector<std::byte>& indices) const {
    std::vector<uint8_t> spilled;
    const auto held = m_squeezed.view(spilled);
    // The whole length is checked before the ends are used as offsets into it.
    if (!held || held->size() != m_codeEnds.back()) return false;
    const std::span<const unsigned char> code = *held;
    vertices.resize(m_layout.vertexBytes());
    size_t begin = 0;
    if (!m_coded) {
        if (m_codeEnds[0] != vertices.size()) return false;
        std::memcpy(vertices.data(), code.data(), vertices.size());
        begin = m_codeEnds[0];
    }
    // Passed over when the vertices were not coded. Stream i ends at end i, and the next one
    // begins there.
    for (size_t i = 0; m_coded && i < m_layout.streams().size(); ++i) {
        const VertexLayout::Stream& stream = m_layout.streams()[i];
        if (meshopt_decodeVertexBuffer(vertices.data() + stream.start, m_layout.vertexCount(),
                                       VertexLayout::stride(stream.format), code.data() + begin,
                                       m_codeEnds[i] - begin) != 0)
            return false;
        begin = m_codeEnds[i];
    }
    // By either way `begin` now stands at the index code. The decoder writes two or four bytes an
    // index as asked, so the indices coded from four bytes need no narrowing afterwards.
    indices.resize(m_firstIndices.back() * m_layout.indexSize());
    return meshopt_decodeIndexSequence(indices.data(), m_firstIndices.back(), m_layout.indexSize(), code.data() + begin,
                                       m_codeEnds.back() - begin) == 0;
}

namespace {

/// The arrays that `SqueezedArrays` keeps, each with its bytes a vertex.
template <class Visit> void forEachArray(auto& data, Visit visit) {
    // Packing and unpacking both follow this order, so changing it breaks what is already
    // squeezed. A further array here also needs a place in `m_present`.
    visit(data.positions);
    visit(data.normals);
    visit(data.tangents);
    visit(data.colors);
    visit(data.uvs);
}

} // namespace

// The constructor does not check this itself, and would silently leave out wide or extra UVs,
// bones and blend shapes.
bool SqueezedArrays::fits(const MeshData& data) {
    return data.wideUvs.empty() && std::ranges::all_of(data.extraUvs, &std::vector<Vec4>::empty) &&
           data.boneWeights.empty() && data.bindPoses.empty() && data.blendShapes.empty() && data.problem().empty();
}

// Squeezes twice: each array gets a vertex code, then the joined codes go through Deflate. An
// array that is present is read for as many elements as there are positions, so it must be as
// long.
SqueezedArrays::SqueezedArrays(const MeshData& data) : m_vertexCount(data.positions.size()) {
    std::vector<unsigned char> code;
    size_t which = 0;
    forEachArray(data, [&](const auto& values) {
        // An absent array takes a place in `m_present` but adds no end. Positions, normals and UVs
        // give true, true, false, false, true and three ends, with that of the indices fourth.
        m_present[which++] = !values.empty();
        if (!values.empty()) appendVertexCode(values.data(), m_vertexCount, sizeof(values[0]), code, m_codeEnds);
    });
    appendIndexCode(data, m_vertexCount, m_firstIndices, code, m_codeEnds);
    m_squeezed = SpilledBytes(Deflate::squeeze(code));
}

bool SqueezedArrays::unpack(MeshData& data) const {
    std::vector<uint8_t> spilled;
    const auto squeezed = m_squeezed.view(spilled);
    // The ends count the bytes before Deflate, so the last of them is the length to restore.
    std::vector<unsigned char> code(m_codeEnds.back());
    if (!squeezed || !Deflate::unsqueeze(*squeezed, code)) return false;
    size_t which = 0, stream = 0, begin = 0;
    // A visit cannot stop the walk over the arrays, so this flag makes the remaining visits return
    // at once after a failure.
    bool whole = true;
    forEachArray(data, [&](auto& values) {
        if (!m_present[which++] || !whole) return;
        values.resize(m_vertexCount);
        whole = meshopt_decodeVertexBuffer(values.data(), m_vertexCount, sizeof(values[0]), code.data() + begin,
                                           m_codeEnds[stream] - begin) == 0;
        // `stream` counts the arrays present and `which` counts the places, so the two part at the
        // first absent array.
        begin = m_codeEnds[stream++];
    });
    if (!whole) return false;
    std::vector<uint32_t> indices(m_firstIndices.back());
    if (meshopt_decodeIndexSequence(indices.data(), indices.size(), sizeof(uint32_t), code.data() + begin,
                                    m_codeEnds.back() - begin) != 0)
        return false;
    // The beginnings hold one more than there are sub-meshes. With 0, 6 and 9, the first sub-mesh
    // gets six indices and the second gets three.
    data.subMeshes.resize(m_firstIndices.size() - 1);
    for (size_t i = 0; i + 1 < m_firstIndices.size(); ++i)
        data.subMeshes[i].assign(indices.begin() + std::ptrdiff_t(m_firstIndices[i]),
                                 indices.begin() + std::ptrdiff_t(m_firstIndices[i + 1]));
    return true;
}

} // namespace engine::gl
