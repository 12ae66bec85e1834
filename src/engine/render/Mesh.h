#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Shapes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

namespace gl {
class MeshBuffers;
class PackedMesh;
class SqueezedArrays;
} // namespace gl

/// Up to four bones that move a vertex. The weights add up to 1.
struct BoneWeights {
    std::array<uint8_t, 4> bones{};
    std::array<float, 4> weights{};
};

/// Offsets for every vertex, added in full at weight 100. `normals` may be empty.
struct BlendShape {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
};

/// The arrays of a mesh. Each vertex array is empty, or as long as `positions`.
struct MeshData {
    static constexpr int kExtraUvChannels = 5;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents; ///< Only for shaders that read them; the standard ones do not.
    std::vector<Color> colors;  ///< As painted (sRGB); the standard shaders multiply them in.
    std::vector<Vec2> uvs;      ///< `a_uv0`.
    std::vector<Vec4> wideUvs;  ///< Takes the place of `uvs` when `a_uv0` needs more than two numbers.
    std::array<std::vector<Vec4>, kExtraUvChannels> extraUvs; ///< `extraUvs[0]` is `a_uv1`.
    /// How many numbers of each extra channel reach the chip: 2 sends x and y alone (z reads 0 and w 1 there).
    std::array<uint8_t, kExtraUvChannels> extraUvSizes{4, 4, 4, 4, 4};

    /// Triangles, one list a material. A front face is wound clockwise: its normal is cross(b - a, c - a).
    std::vector<std::vector<uint32_t>> subMeshes;

    std::vector<BoneWeights> boneWeights;
    std::vector<Mat4> bindPoses; ///< For each bone, from the mesh's space to the bone's at rest.
    std::vector<BlendShape> blendShapes;

    /// The triangles of a sub-mesh, which is added when missing.
    std::vector<uint32_t>& triangles(int subMesh = 0);
    /// Empties every array and keeps the memory.
    void clear();
    /// Smooth across shared vertices, weighed by area.
    void computeNormals();
    void computeTangents();
    /// Adds `other`, moved by `matrix`; its sub-mesh i joins `firstSubMesh` + i. Skinning and shapes are left out.
    void append(const MeshData& other, const Mat4& matrix, int firstSubMesh = 0);
    /// What is wrong with the arrays; empty when they can be drawn.
    std::string problem() const;
};

/// Geometry that stays readable and writable, in the order given. It may be built on any thread; edits reach the
/// graphics chip by themselves when it is next drawn.
class Mesh : public Resource {
public:
    Mesh();
    explicit Mesh(MeshData data);
    ~Mesh() override;

    static Asset<Mesh> create(std::string name = {}, MeshData data = {});
    Asset<Mesh> copy() const;

    const MeshData& data() const {
        unsqueeze();
        return m_data;
    }
    /// Call again for each round of changes: it is what marks the mesh as changed. Throws once the vertices are let go.
    MeshData& edit();
    /// For changes to the values of those vertices alone, with no vertex or index added, removed or renumbered: only
    /// they travel to the chip, as long as the rest is there already and keeps its formats. Rounds of it between
    /// draws add up; an `edit` in between sends the whole mesh.
    MeshData& editVertices(int first, int count);
    /// For geometry that only the graphics chip reads, and that is never merged into a static batch. The arrays are
    /// let go at once: the mesh keeps them packed as the chip reads them, and lets those go too once the chip has
    /// them. From then on `data()` is empty, and `edit()`, `copy()` and `triangles()` throw; bounds and counts stay.
    void releaseVerticesOnUpload();
    /// For geometry that only the graphics chip reads once it has it, and that is built or measured first: the
    /// arrays stay until the first whole upload, and are let go then, unpacked, as `releaseVerticesOnUpload` leaves
    /// them. Costs nothing up front, so it suits meshes that are drawn soon after they are made.
    void releaseVerticesAfterUpload() { m_releaseAfterUpload = true; }
    bool releasesVerticesAfterUpload() const { return m_releaseAfterUpload; }
    bool verticesReleased() const { return m_released; }
    /// For tests: the vertex and index bytes that the chip is sent, read back from the packed arrays once the vertices
    /// are let go, so that two meshes can be compared whole; empty once the chip has them.
    std::vector<std::byte> bytesForTests() const;
    /// For a mesh whose arrays nothing reads for a while, as one that a static batch has merged and reads only to merge
    /// again, or one made ahead for a first draw that may never come: they wait squeezed, to the bit, until something
    /// reads them. Safe beside other meshes' on any thread.
    void squeezeUntilRead() const;
    bool isSqueezed() const { return m_isSqueezed.load(std::memory_order_acquire); }

    const std::vector<Vec3>& positions() const { return data().positions; }
    int vertexCount() const;
    int subMeshCount() const;
    const std::vector<uint32_t>& triangles(int subMesh) const;
    /// How many indices a sub-mesh has, also once they are let go.
    size_t indexCount(int subMesh) const;
    /// Only the first `count` indices of the sub-mesh cast its shadow: those after them are ground that nothing stands
    /// under. Holds until the next `edit`.
    void setShadowIndexCount(int subMesh, size_t count);
    /// The indices of the sub-mesh that cast its shadow, from its first: all of them unless set.
    size_t shadowIndexCount(int subMesh) const;
    /// Indices of a sub-mesh that lie together in the world, up to `end`, from where the run before ended.
    struct IndexRun {
        uint32_t end = 0;
        Bounds bounds; ///< In the mesh's space.
    };
    /// A sub-mesh that spans much of the world, in runs that a view tests one by one, drawing only those it may see.
    /// Holds until the next `edit`.
    void setIndexRuns(int subMesh, std::vector<IndexRun> runs);
    /// Empty for a sub-mesh drawn whole.
    std::span<const IndexRun> indexRuns(int subMesh) const;
    /// The sub-meshes one after another, which is how triangles are numbered.
    std::vector<uint32_t> allTriangles() const;
    int triangleCount() const;
    /// -1 when there is none of that name.
    int blendShapeIndex(std::string_view name) const;

    /// Around the positions, unless set by hand.
    const Bounds& bounds() const;
    /// For shaders that move vertices. Holds through edits, until `resetBounds`.
    void setBounds(const Bounds& bounds);
    void resetBounds();

    /// UV units along a metre of a sub-mesh's surface, from the areas of its triangles, which is how a streamed
    /// texture tells the level that a distance asks for; 0 when it has no UVs. Kept once the vertices are let go.
    float uvDensity(int subMesh = 0) const;

    /// How many of a vertex's four bone slots the mesh fills, counted to the last slot of any vertex that weighs
    /// anything (0 without bones): a skinned program need read no more. Kept once the vertices are let go.
    int bonesPerVertex() const;

    /// Goes up with every change, for those who keep something derived.
    uint32_t version() const { return m_version; }

private:
    friend class gl::MeshBuffers;
    friend class StaticBatch;

    /// Once the chip has the packed arrays.
    void releasePacked() const;
    /// Brings squeezed arrays back; safe on any thread.
    void unsqueeze() const {
        if (m_isSqueezed.load(std::memory_order_acquire)) unsqueezeNow();
    }
    void unsqueezeNow() const;
    /// Keeps the bounds and the counts that draws and culling read.
    void letVerticesGo() const;
    /// Once the chip has the arrays, if `releaseVerticesAfterUpload` asked for it.
    void releaseUploaded() const;
    void throwIfReleased(const char* what) const;

    mutable MeshData m_data; ///< May be let go by the upload, which sees only a const mesh.
    uint32_t m_version = 1;
    bool m_boundsByHand = false;
    mutable bool m_batched = false;
    bool m_releaseAfterUpload = false;
    std::vector<size_t> m_shadowIndexCounts;        ///< By sub-mesh; those past its end cast whole.
    std::vector<std::vector<IndexRun>> m_indexRuns; ///< By sub-mesh.
    mutable bool m_released = false;
    mutable int m_releasedVertexCount = 0;
    mutable std::vector<size_t> m_releasedIndexCounts;
    mutable std::unique_ptr<gl::PackedMesh> m_packed;
    mutable std::unique_ptr<gl::SqueezedArrays> m_squeezed;
    mutable std::atomic<bool> m_isSqueezed = false;
    /// The counts that draws and culling read while the arrays are squeezed.
    mutable int m_squeezedVertexCount = 0;
    mutable std::vector<size_t> m_squeezedIndexCounts;
    mutable uint32_t m_boundsVersion = 0;
    mutable Bounds m_bounds;
    mutable uint32_t m_bonesVersion = 0;
    mutable int m_bonesPerVertex = 0;
    mutable uint32_t m_densityVersion = 0;
    mutable std::vector<float> m_uvDensities;
    mutable std::shared_ptr<gl::MeshBuffers> m_buffers;
    /// The version whose copy on the chip lacks only the vertices first..end; 0 when there is no such copy.
    mutable uint32_t m_rangeBase = 0;
    mutable int m_rangeFirst = 0;
    mutable int m_rangeEnd = 0;
};

} // namespace engine
