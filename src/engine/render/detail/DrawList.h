#pragma once

#include "engine/render/Frustum.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/detail/OcclusionMap.h"

#include <functional>
#include <vector>

namespace engine {

class ReflectionProbe;
class Renderer;
namespace gl {
class MergedVertices;
}

/// An object's matrix as the shaders take it.
struct InstanceRows {
    explicit InstanceRows(const Mat4& matrix) : rows{matrix.row(0), matrix.row(1), matrix.row(2)} {}

    Vec4 rows[3];
};

/// How a draw is lit. Draws that differ here cannot share a call.
struct DrawLighting {
    int layer = 0;
    bool receivesShadows = false;
    ReflectionProbe* probe = nullptr;

    bool operator==(const DrawLighting&) const = default;
};

/// One call: instances of a sub-mesh, or triangles out of a batch's merged vertices.
struct DrawCommand {
    MeshDraw draw;
    int subMeshCount = 1; ///< From the draw's on: a shadow need not tell plain materials apart.
    /// Of the one sub-mesh, those drawn from `skippedIndices` on (those that cast its shadow, or the runs in view);
    /// 0 for all.
    uint32_t someIndices = 0;
    uint32_t skippedIndices = 0;
    gl::MergedVertices* merged = nullptr;
    uint32_t first = 0; ///< Into the list's instances; for merged vertices, into its indices.
    uint32_t count = 1;
    bool mirrored = false;
    DrawLighting lighting;
    std::optional<Bounds> bounds; ///< To pick its lamps; without them it gets all.

    int queue = 0;
    int sortOrder = 0;
    float distanceSquared = 0;
    /// A static batch's call, for the levels of its textures: the densest UVs of its members, in UV units a metre of
    /// the world (0 when one has none measured), and the nearest of their bounds.
    float batchUvDensity = 0;
    float batchNearestSquared = 0;
};

/// The calls of one pass, in order. Its memory is used again frame after frame.
class DrawList {
public:
    DrawList() { clear(); }
    void clear();

    /// Adds a draw of its own; null when it has no triangles.
    DrawCommand* add(const MeshDraw& draw);
    /// Adds a call of a static batch.
    void addMerged(DrawCommand command, std::span<const std::span<const uint32_t>> runs);
    void addInstanced(DrawCommand command, std::span<const InstanceRows> instances);

    /// Orders the calls as a camera needs them, and joins like draws into one call.
    void sortForView();
    void keepOrder();

    std::span<const DrawCommand* const> ordered() const { return m_ordered; }
    std::span<const InstanceRows> instances() const { return m_instances; }
    std::span<const std::span<const uint32_t>> indexRuns() const { return m_indexRuns; }
    uint32_t indexCount() const { return m_indexCount; }

private:
    void placeInstances(bool join);

    std::vector<DrawCommand> m_commands;
    std::vector<DrawCommand*> m_ordered;
    std::vector<InstanceRows> m_instances; ///< The first is the identity, for merged vertices.
    std::vector<std::span<const uint32_t>> m_indexRuns;
    uint32_t m_indexCount = 0;
};

/// The part of the world that one pass draws.
struct CullVolume {
    Frustum frustum;
    bool forShadows = false;
    std::optional<Frustum> covered; ///< What lies wholly in here is left to a finer cascade.
    float smallestSquared = 0;      ///< Of the diagonal of a caster worth drawing.
    /// What the shadows fall on: a caster whose shadow misses it is left out. The sun shines along `shining`, and a
    /// shadow reaches no lower than `floor`, nor further than `reach`.
    std::optional<Frustum> receivers;
    Vec3 shining;
    float floor = 0;
    float reach = 0;
    /// Where given, a loose renderer is drawn only if it says so; static batches only `withBatches`.
    const std::function<bool(const Renderer&)>* admits = nullptr;
    bool withBatches = true;
    /// What the view cannot see past: what lies wholly behind it is left out.
    const OcclusionMap* occlusion = nullptr;

    bool hidden(const Bounds& box) const { return occlusion && occlusion->hides(box); }

    bool wantsCaster(const Bounds& box) const {
        return box.size().lengthSquared() >= smallestSquared &&
               (!covered || covered->overlap(box) != Frustum::Overlap::Inside) && (!receivers || reaches(box));
    }

private:
    bool reaches(const Bounds& box) const {
        const float drop = std::max(box.center.y + box.extents.y - floor, 0.0f);
        const float along = shining.y < -0.01f ? std::min(drop / -shining.y, reach) : reach;
        return receivers->touchesSwept(box, shining * along);
    }
};

bool castsShadow(const Material& material);
/// Its shadow is just its triangles, so it can share a call with any other such material.
bool castsPlainShadow(const Material& material);

} // namespace engine
