#pragma once

#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/View.h"

#include <map>
#include <memory>

namespace engine {

struct MergedVertex;

/// Whether meshes of this material may be moved into one world-space buffer.
bool isMergeable(const Asset<Material>& material);

/// Static renderers, drawn in one call a material. Their vertices lie merged in one buffer, and each pass strings
/// together the triangles of those it sees. A mesh repeated so often that copies would waste memory is instanced.
class StaticBatch {
public:
    explicit StaticBatch(std::vector<Renderer*> members);
    ~StaticBatch();

    static bool accepts(const Renderer& renderer);
    static void noteMeshEdited();
    static bool takeMeshEdited();

    void refresh(const Renderer& member);
    void remove(Renderer& member);
    size_t memberCount() const { return m_memberCount; }
    std::vector<Renderer*> members() const;
    bool hasEditedMesh(const Renderer& member) const;

    void collect(const View& view, const CullVolume& volume, DrawList& list);

private:
    /// What culling reads, kept small and side by side.
    struct Entry {
        Bounds bounds;
        Visibility visibility;
        ShadowMode shadowMode = ShadowMode::On;
        /// Of a level of detail: its level, its group's shadow level while none is forced (else -1), and whether
        /// it casts while it shows (`LodGroup::castsWhileShown`).
        int8_t level = -1;
        int8_t shadowLevel = -1;
        bool castsWhileShown = true;
        uint32_t firstPart = 0;
        uint32_t endPart = 0;
    };

    static bool castsNow(const View& view, const Entry& entry, bool lightCasters);

    struct Member {
        Renderer* renderer = nullptr;
        uint32_t meshVersion = 0;
    };

    /// One material slot of an entry: a range of its group's indices, or one of `m_instances`.
    struct Part {
        uint32_t group = 0;
        uint32_t first = 0;
        uint32_t count = 0;
    };

    /// Neighbouring entries, culled together first.
    struct Cluster {
        Bounds bounds;
        uint32_t firstEntry = 0;
        uint32_t endEntry = 0;
    };

    struct SeenCluster {
        float distanceSquared;
        const Cluster* cluster;
        bool wholly;
    };

    /// What one call draws.
    struct Group {
        Asset<Material> material;
        Asset<Mesh> mesh; ///< Null when merged.
        int subMesh = 0;
        bool mirrored = false;
        int layer = 0;
        bool receivesShadows = true;
        Ref<ReflectionProbe> probe;
        std::vector<uint32_t> indices;
        /// The densest UVs of its members in the world, per metre; -1 once one has none measured.
        float uvDensity = 0;

        // Gathered during a pass.
        std::vector<std::span<const uint32_t>> runs;
        std::vector<InstanceRows> instances;
        float nearestSquared = 0;
        float nearestBoundsSquared = 0; ///< To the nearest point of a member's bounds.
    };

    using GroupKey = std::tuple<const Material*, const Mesh*, int, bool, int, bool, EntityId>;
    using GroupIndex = std::map<GroupKey, uint32_t>;

    void addEntry(Renderer& renderer, bool merged, std::vector<MergedVertex>& vertices, GroupIndex& groupIndex);
    uint32_t findGroup(Group wanted, GroupIndex& groupIndex);
    void buildClusters();
    void gather(const Entry& entry, float distanceSquared, float boundsSquared);
    DrawCommand commandFor(const Group& group) const;
    void emit(bool forShadows, DrawList& list);

    std::vector<Entry> m_entries;
    std::vector<Member> m_members;
    std::vector<Part> m_parts;
    std::vector<InstanceRows> m_instances;
    std::vector<Cluster> m_clusters;
    std::vector<Group> m_groups;
    std::unique_ptr<gl::MergedVertices> m_vertices;
    size_t m_memberCount = 0;

    std::vector<SeenCluster> m_seen;
    std::vector<std::span<const uint32_t>> m_plainShadowRuns;
};

} // namespace engine
