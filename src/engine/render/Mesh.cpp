/*
 * Holds a mesh's vertex arrays with the values derived from them, and moves the arrays between
 * three forms: plain, squeezed, which is unpacked on demand, and released, which is final. `edit`
 * and `editVertices` raise `m_version`, and bounds, UV density and bones per vertex are worked out
 * again when their own version falls behind. Before the arrays leave memory, these values and the
 * counts are stored so that they can still be asked for. Access to the arrays goes through
 * `unsqueeze`, and `copy`, the edits and the triangle readers throw once they are released.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Heap.h"
#include "engine/render/detail/MeshBuffers.h"
#include "engine/render/detail/NormalMatrix.h"
#include "engine/render/detail/PackedMesh.h"
#include "engine/render/detail/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

template <class Visit> void forEachTriangle(const MeshData& data, Visit visit) {
    // Indices left over after the last whole triangle are skipped. Adding 2 on the left, instead
    // of subtracting it from the size, keeps an empty list from wrapping round.
    for (const std::vector<uint32_t>& indices : data.subMeshes)
        for (size_t i = 0; i + 2 < indices.size(); i += 3) visit(indices[i], indices[i + 1], indices[i + 2]);
}

/// Tiny triangles have sums far shorter than `normalized` accepts.
Vec3 unitOr(Vec3 sum, Vec3 fallback) {
    const float length = sum.length();
    return length > 0 ? sum / length : fallback;
}

/// Joins two vertex arrays of which either may be absent; gives the part that came from `added`.
template <class T>
std::span<T> appendChannel(std::vector<T>& own, const std::vector<T>& added, size_t before, size_t after,
                           T blank = {}) {
    // A channel missing on both sides stays absent. Otherwise the missing side is filled with
    // `blank` to keep step with the positions: 4 old vertices without colours and 3 new ones with
    // them give 4 blanks, then the 3.
    if (own.empty() && added.empty()) return {};
    own.resize(before, blank);
    own.insert(own.end(), added.begin(), added.end());
    own.resize(after, blank);
    return std::span(own).subspan(before);
}

/// Squeezed arrays are rare and small, and come back at most once a batch: one lock does for all meshes.
std::mutex s_unsqueezing;

} // namespace

std::vector<uint32_t>& MeshData::triangles(int subMesh) {
    // Sub-meshes before the one asked for are made as well, empty: asking for 2 in a new mesh
    // makes three. Such growth invalidates references from earlier calls.
    if (subMesh >= std::ssize(subMeshes)) subMeshes.resize(subMesh + 1);
    return subMeshes.at(subMesh);
}

void MeshData::clear() {
    // Clearing keeps the arrays' capacity, and the sub-meshes stay in number, so refilling with
    // similar sizes need not allocate.
    const auto empty = [](auto&... arrays) { (arrays.clear(), ...); };
    empty(positions, normals, tangents, colors, uvs, wideUvs, boneWeights, bindPoses, blendShapes);
    for (std::vector<Vec4>& channel : extraUvs) channel.clear();
    for (std::vector<uint32_t>& indices : subMeshes) indices.clear();
}

void MeshData::computeNormals() {
    normals.assign(positions.size(), Vec3());
    forEachTriangle(*this, [this](uint32_t a, uint32_t b, uint32_t c) {
        // The cross product is twice as long as the triangle's area, so large triangles weigh more
        // in a shared normal. `at` throws on a bad index before `normals` is written.
        const Vec3 area = cross(positions.at(b) - positions.at(a), positions.at(c) - positions.at(a));
        for (uint32_t corner : {a, b, c}) normals[corner] += area;
    });
    // A vertex that no triangle with an area uses points up.
    for (Vec3& normal : normals) normal = unitOr(normal, Vec3::up());
}

void MeshData::computeTangents() {
    // The tangents are made perpendicular to the normals, so those must exist first.
    if (normals.size() != positions.size()) computeNormals();
    std::vector<Vec3> alongU(positions.size());
    std::vector<Vec3> alongV(positions.size());
    if (uvs.size() == positions.size()) {
        forEachTriangle(*this, [&](uint32_t a, uint32_t b, uint32_t c) {
            const Vec3 toB = positions.at(b) - positions.at(a);
            const Vec3 toC = positions.at(c) - positions.at(a);
            const Vec2 uvB = uvs[b] - uvs[a];
            const Vec2 uvC = uvs[c] - uvs[a];
            // Multiplying by the sign of the UV area, instead of dividing by the area, gives the
            // same direction and cannot divide by zero. The length is normalised away later.
            const float side = math::sign(cross(uvB, uvC));
            for (uint32_t corner : {a, b, c}) {
                alongU[corner] += (toB * uvC.y - toC * uvB.y) * side;
                alongV[corner] += (toC * uvB.x - toB * uvC.x) * side;
            }
        });
    }
    tangents.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // Without usable UVs the sums stay zero, and any direction perpendicular to the normal
        // serves.
        const Vec3 tangent = unitOr(projectOnPlane(alongU[i], normals[i]), anyPerpendicular(normals[i]));
        // The sign in w tells whether the cross product of normal and tangent runs along V or
        // against it, as it does under mirrored UVs.
        tangents[i] = Vec4(tangent, math::sign(dot(cross(normals[i], tangent), alongV[i])));
    }
}

// Joins another mesh's vertices and triangles to this one through a matrix. `other` must not be
// this same object, since its arrays are read while these grow. Bone weights, bind poses and blend
// shapes are not joined.
void MeshData::append(const MeshData& other, const Mat4& matrix, int firstSubMesh) {
    // Taken before the positions grow: it is both where the new vertices start and the offset for
    // their indices.
    const size_t before = positions.size();
    const size_t after = before + other.positions.size();
    const NormalMatrix normalMatrix(matrix);
    // A mirroring matrix, such as a scale of (-1, 1, 1), turns triangles inside out. The flag is
    // passed on with the indices and flips the tangents' sign.
    const bool mirrored = normalMatrix.mirrors();
    for (Vec3 position : other.positions) positions.push_back(matrix.transformPoint(position));
    for (Vec3& normal : appendChannel(normals, other.normals, before, after, Vec3::up())) normal = normalMatrix(normal);
    for (Vec4& tangent : appendChannel(tangents, other.tangents, before, after, Vec4(1, 0, 0, 1)))
        tangent = Vec4(matrix.transformVector(tangent.xyz()).normalized(), mirrored ? -tangent.w : tangent.w);
    appendChannel(colors, other.colors, before, after, Color::white());
    appendChannel(uvs, other.uvs, before, after);
    appendChannel(wideUvs, other.wideUvs, before, after);
    for (int i = 0; i < kExtraUvChannels; ++i) appendChannel(extraUvs[i], other.extraUvs[i], before, after);
    for (int i = 0; i < std::ssize(other.subMeshes); ++i)
        appendTriangles(triangles(firstSubMesh + i), other.subMeshes[i], static_cast<uint32_t>(before), mirrored);
}

// Gives the first reason why the arrays do not fit together, or an empty string. An empty channel
// counts as absent and passes.
std::string MeshData::problem() const {
    const auto fit = [this](const auto&... arrays) {
        return ((arrays.empty() || arrays.size() == positions.size()) && ...);
    };
    const auto shapeFits = [&](const BlendShape& shape) { return fit(shape.positions, shape.normals); };
    if (!fit(normals, tangents, colors, uvs, wideUvs, boneWeights) || !std::ranges::all_of(extraUvs, fit) ||
        !std::ranges::all_of(blendShapes, shapeFits))
        return "its vertex arrays differ in length";
    for (const std::vector<uint32_t>& indices : subMeshes) {
        if (indices.size() % 3 != 0) return "a sub-mesh ends in mid-triangle";
        if (!indices.empty() && std::ranges::max(indices) >= positions.size()) return "a triangle names no vertex";
    }
    // All bone slots are checked, even those of zero weight. Without bind poses there is nothing
    // to check against.
    for (const BoneWeights& vertex : boneWeights)
        if (!bindPoses.empty() && std::ranges::max(vertex.bones) >= bindPoses.size()) return "a bone has no bind pose";
    return {};
}

Mesh::Mesh() = default;
Mesh::Mesh(MeshData data) : m_data(std::move(data)) {}
Mesh::~Mesh() = default;

Asset<Mesh> Mesh::create(std::string name, MeshData data) {
    Asset<Mesh> mesh = makeAsset<Mesh>(std::move(data));
    mesh->setName(std::move(name));
    return mesh;
}

Asset<Mesh> Mesh::copy() const {
    throwIfReleased("vertices");
    unsqueeze();
    Asset<Mesh> mesh = create(name(), m_data);
    // Only bounds set by hand need carrying over; measured ones are found again from the copied
    // positions.
    if (m_boundsByHand) mesh->setBounds(m_bounds);
    mesh->m_shadowIndexCounts = m_shadowIndexCounts;
    mesh->m_indexRuns = m_indexRuns;
    return mesh;
}

MeshData& Mesh::edit() {
    throwIfReleased("vertices");
    unsqueeze();
    // The version rises before the caller writes. Values asked for between this call and the last
    // write, such as `bounds`, are kept under the new version and miss the later writes, so finish
    // writing first and call `edit` again for the next change.
    ++m_version;
    m_rangeBase = 0;
    // The shadow counts and index runs describe the old triangles, so they go and must be set
    // again after the edit.
    m_shadowIndexCounts.clear();
    m_indexRuns.clear();
    if (m_batched) StaticBatch::noteMeshEdited();
    m_batched = false;
    return m_data;
}

// For changes to vertices alone: unlike `edit`, it keeps the shadow counts and index runs, so the
// triangles must stay as they are.
MeshData& Mesh::editVertices(int first, int count) {
    throwIfReleased("vertices");
    unsqueeze();
    // The end is worked out before `first` is raised to 0, so that 10 vertices from -5 cover 0 to
    // 5 and not 0 to 10.
    const int end = std::min(first + std::max(count, 0), vertexCount());
    first = std::max(first, 0);
    // A range is started only while the buffers hold the version just before this edit; otherwise
    // it would miss earlier changes. Later edits widen it to cover both: 10 to 20, then 50 to 60,
    // gives 10 to 60.
    if (m_rangeBase == 0 && m_buffers && m_buffers->version() == m_version) {
        m_rangeBase = m_version;
        m_rangeFirst = first;
        m_rangeEnd = end;
    } else if (m_rangeBase != 0) {
        m_rangeFirst = std::min(m_rangeFirst, first);
        m_rangeEnd = std::max(m_rangeEnd, end);
    }
    ++m_version;
    if (m_batched) StaticBatch::noteMeshEdited();
    m_batched = false;
    return m_data;
}

void Mesh::releaseVerticesOnUpload() {
    unsqueeze();
    // What cannot be drawn keeps its arrays, so that the draw can say what is wrong with them.
    if (m_released || !m_data.problem().empty()) return;
    // Once on the chip, nothing more needs keeping.
    if (!m_buffers || m_buffers->version() != m_version) m_packed = std::make_unique<gl::PackedMesh>(m_data);
    // Must follow the packing, since it empties the arrays that the packed form is made from.
    letVerticesGo();
}

std::vector<std::byte> Mesh::bytesForTests() const {
    std::vector<std::byte> vertices, indices;
    if (m_packed) {
        if (!m_packed->unpack(vertices, indices)) return {};
    } else if (!m_released) {
        if (!gl::PackedMesh(data()).unpack(vertices, indices)) return {};
    }
    vertices.insert(vertices.end(), indices.begin(), indices.end());
    return vertices;
}

void Mesh::letVerticesGo() const {
    // These three calls are made for the values they store, which cannot be worked out once the
    // arrays are gone.
    bounds();
    uvDensity();
    bonesPerVertex();
    // An estimate: it counts two vectors, a colour and a UV for each vertex, whichever channels
    // the mesh really has.
    Heap::noteFreed(
        static_cast<int64_t>(m_data.positions.capacity() * (sizeof(Vec3) * 2 + sizeof(Color) + sizeof(Vec2))));
    m_releasedVertexCount = static_cast<int>(m_data.positions.size());
    // The counts must be read before the arrays are replaced below.
    for (const std::vector<uint32_t>& indices : m_data.subMeshes) m_releasedIndexCounts.push_back(indices.size());
    m_data = MeshData();
    m_released = true;
}

void Mesh::releaseUploaded() const {
    // A merged batch is built again from the arrays whenever one of its members moves.
    if (m_releaseAfterUpload && !m_released && !m_batched) letVerticesGo();
}

void Mesh::releasePacked() const {
    if (!m_packed) return;
    Heap::noteFreed(static_cast<int64_t>(m_packed->bytes()));
    m_packed.reset();
}

void Mesh::squeezeUntilRead() const {
    if (m_released || m_packed || m_isSqueezed || m_data.positions.empty() || !gl::SqueezedArrays::fits(m_data)) return;
    // What culling and streaming read stays as it was.
    bounds();
    uvDensity();
    bonesPerVertex();
    // Built before the lock is taken, so that other meshes waiting to be unpacked are not held up
    // by it.
    auto squeezed = std::make_unique<gl::SqueezedArrays>(m_data);
    const std::lock_guard lock(s_unsqueezing);
    m_squeezedVertexCount = static_cast<int>(m_data.positions.size());
    m_squeezedIndexCounts.clear();
    for (const std::vector<uint32_t>& indices : m_data.subMeshes) m_squeezedIndexCounts.push_back(indices.size());
    m_squeezed = std::move(squeezed);
    const auto bytesOf = [](const auto& values) { return static_cast<int64_t>(values.capacity() * sizeof(values[0])); };
    int64_t freed = bytesOf(m_data.positions) + bytesOf(m_data.normals) + bytesOf(m_data.tangents) +
                    bytesOf(m_data.colors) + bytesOf(m_data.uvs);
    for (const std::vector<uint32_t>& indices : m_data.subMeshes) freed += bytesOf(indices);
    Heap::noteFreed(freed);
    m_data = MeshData();
    // Raised last and with release order, so that a thread which sees the flag through an
    // acquiring load also sees the counts and the squeezed arrays.
    m_isSqueezed.store(true, std::memory_order_release);
}

void Mesh::unsqueezeNow() const {
    const std::lock_guard lock(s_unsqueezing);
    // Asked again under the lock: of two threads that arrive together, the second finds the arrays
    // already back.
    if (!m_isSqueezed.load(std::memory_order_relaxed)) return;
    if (!m_squeezed->unpack(m_data))
        throw std::logic_error(fmt::format("the squeezed vertices of the mesh '{}' are damaged", name()));
    m_squeezed.reset();
    // Lowered only once the arrays are complete, since from then on other threads read them
    // without the lock.
    m_isSqueezed.store(false, std::memory_order_release);
}

void Mesh::throwIfReleased(const char* what) const {
    if (m_released) throw std::logic_error(fmt::format("the {} of the mesh '{}' were let go", what, name()));
}

int Mesh::vertexCount() const {
    if (m_released) return m_releasedVertexCount;
    // Answered from the stored number, so that asking for a count does not unpack the arrays.
    if (m_isSqueezed.load(std::memory_order_acquire)) return m_squeezedVertexCount;
    return static_cast<int>(m_data.positions.size());
}

int Mesh::subMeshCount() const {
    if (m_released) return static_cast<int>(m_releasedIndexCounts.size());
    if (m_isSqueezed.load(std::memory_order_acquire)) return static_cast<int>(m_squeezedIndexCounts.size());
    return static_cast<int>(m_data.subMeshes.size());
}

const std::vector<uint32_t>& Mesh::triangles(int subMesh) const {
    throwIfReleased("triangles");
    return data().subMeshes.at(subMesh);
}

size_t Mesh::indexCount(int subMesh) const {
    if (m_released) return m_releasedIndexCounts.at(subMesh);
    if (m_isSqueezed.load(std::memory_order_acquire)) return m_squeezedIndexCounts.at(subMesh);
    return m_data.subMeshes.at(subMesh).size();
}

void Mesh::setShadowIndexCount(int subMesh, size_t count) {
    const size_t slot = static_cast<size_t>(subMesh);
    // Sub-meshes skipped on the way get the largest number, which stands for no limit:
    // `shadowIndexCount` cuts it down to all their indices.
    if (m_shadowIndexCounts.size() <= slot) m_shadowIndexCounts.resize(slot + 1, std::numeric_limits<size_t>::max());
    // Rounded down to whole triangles, so 100 becomes 99.
    m_shadowIndexCounts[slot] = count - count % 3;
}

size_t Mesh::shadowIndexCount(int subMesh) const {
    const size_t slot = static_cast<size_t>(subMesh);
    const size_t all = indexCount(subMesh);
    return slot < m_shadowIndexCounts.size() ? std::min(m_shadowIndexCounts[slot], all) : all;
}

void Mesh::setIndexRuns(int subMesh, std::vector<IndexRun> runs) {
    const size_t slot = static_cast<size_t>(subMesh);
    if (m_indexRuns.size() <= slot) m_indexRuns.resize(slot + 1);
    m_indexRuns[slot] = std::move(runs);
}

std::span<const Mesh::IndexRun> Mesh::indexRuns(int subMesh) const {
    const size_t slot = static_cast<size_t>(subMesh);
    // A sub-mesh without runs gives an empty span. The span views the mesh's own list, so it does
    // not outlive the next `edit`.
    return slot < m_indexRuns.size() ? std::span<const IndexRun>(m_indexRuns[slot]) : std::span<const IndexRun>();
}

std::vector<uint32_t> Mesh::allTriangles() const {
    throwIfReleased("triangles");
    unsqueeze();
    std::vector<uint32_t> all;
    all.reserve(static_cast<size_t>(triangleCount()) * 3);
    for (const std::vector<uint32_t>& indices : m_data.subMeshes) all.insert(all.end(), indices.begin(), indices.end());
    return all;
}

int Mesh::triangleCount() const {
    size_t indices = 0;
    for (int subMesh = 0; subMesh < subMeshCount(); ++subMesh) indices += indexCount(subMesh);
    return static_cast<int>(indices / 3);
}

int Mesh::blendShapeIndex(std::string_view name) const {
    unsqueeze();
    const auto found = std::ranges::find(m_data.blendShapes, name, &BlendShape::name);
    return found == m_data.blendShapes.end() ? -1 : static_cast<int>(found - m_data.blendShapes.begin());
}

const Bounds& Mesh::bounds() const {
    // Bounds set by hand win, whatever the version, until `resetBounds`.
    if (m_boundsByHand || m_boundsVersion == m_version) return m_bounds;
    unsqueeze();
    // Starting from the first vertex and not from zero keeps the origin out of the box of a mesh
    // that lies away from it. A mesh without vertices gets an empty box there.
    Vec3 low = m_data.positions.empty() ? Vec3() : m_data.positions.front();
    Vec3 high = low;
    for (Vec3 position : m_data.positions) {
        low = minEach(low, position);
        high = maxEach(high, position);
    }
    m_bounds = Bounds::fromMinMax(low, high);
    m_boundsVersion = m_version;
    return m_bounds;
}

float Mesh::uvDensity(int subMesh) const {
    // A released mesh keeps the densities stored when its arrays went.
    if (!m_released && m_densityVersion != m_version) {
        unsqueeze();
        m_densityVersion = m_version;
        m_uvDensities.clear();
        const bool wide = !m_data.wideUvs.empty();
        // Wide UVs take precedence where a mesh has both kinds.
        const auto uv = [&](uint32_t i) { return wide ? m_data.wideUvs[i].xy() : m_data.uvs[i]; };
        for (const std::vector<uint32_t>& indices : m_data.subMeshes) {
            double surface = 0, mapped = 0;
            for (size_t i = 0; i + 2 < indices.size() && (wide || !m_data.uvs.empty()); i += 3) {
                const Vec3 a = m_data.positions[indices[i]];
                surface += cross(m_data.positions[indices[i + 1]] - a, m_data.positions[indices[i + 2]] - a).length();
                const Vec2 p = uv(indices[i]), q = uv(indices[i + 1]) - p, r = uv(indices[i + 2]) - p;
                mapped += std::abs(q.x * r.y - q.y * r.x);
            }
            // The root turns a ratio of areas into UV length per unit of surface length: a 2 by 2
            // square that shows the whole 0 to 1 map gives the root of 1/4, so 0.5. Both sums hold
            // doubled areas, which cancels out. A sub-mesh without surface gives 0.
            m_uvDensities.push_back(surface > 0 ? static_cast<float>(std::sqrt(mapped / surface)) : 0);
        }
    }
    return subMesh >= 0 && subMesh < int(m_uvDensities.size()) ? m_uvDensities[subMesh] : 0;
}

int Mesh::bonesPerVertex() const {
    if (!m_released && m_bonesVersion != m_version) {
        unsqueeze();
        m_bonesVersion = m_version;
        m_bonesPerVertex = 0;
        // Finds the highest slot in use, not the number of weights: (0.7, 0, 0.3, 0) gives 3. Each
        // vertex is searched from the top and only down to the best so far, as lower slots cannot
        // raise it.
        for (const BoneWeights& vertex : m_data.boneWeights)
            for (int slot = static_cast<int>(vertex.weights.size()); slot > m_bonesPerVertex; --slot)
                if (vertex.weights[size_t(slot - 1)] != 0) {
                    m_bonesPerVertex = slot;
                    break;
                }
    }
    return m_bonesPerVertex;
}

void Mesh::setBounds(const Bounds& bounds) {
    // Going through `edit` tells the static batches of the change and gives the mesh a new
    // version.
    if (m_batched) edit();
    m_boundsByHand = true;
    m_bounds = bounds;
}

void Mesh::resetBounds() {
    if (m_batched) edit();
    m_boundsByHand = false;
    // Drops the version mark too, or a box set by hand could pass for one measured earlier at this
    // version.
    m_boundsVersion = 0;
}

} // namespace engine
