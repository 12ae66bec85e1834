/*
 * Gathers static mesh renderers into batches that are drawn with few calls. The constructor sorts
 * the members over the ground, copies small or rarely repeated meshes into one world-space vertex
 * array and keeps a matrix for each of the others, then sorts what they draw into groups that
 * share a material and lighting. After that, geometry and groups stay fixed, while refresh and
 * remove change what an entry shows. Each collect culls clusters, then entries, lets gather fill
 * the groups' lists, and ends in emit, which turns them into draw commands and empties them. Those
 * lists belong to the batch, so one collect must end before the next begins.
 */
#include "engine/render/detail/StaticBatch.h"

#include "engine/core/Jobs.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/detail/MeshBuffers.h"
#include "engine/render/detail/NormalMatrix.h"
#include "engine/render/detail/PackedMesh.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace engine {
namespace {

// How many entries, consecutive after sortByPlace, share one box that collect tests before it
// looks at any of them.
constexpr uint32_t kClusterSize = 48;
/// Instancing costs a call a mesh, so it must save at least this many copied vertices.
constexpr size_t kVerticesWorthACall = 60'000;
// Side of a ground cell. Renderers whose centres fall in the same cell get the same place on the
// curve.
constexpr float kCellSize = 4;

// One flag for all batches: any number of edits before the next take fold into a single true.
std::atomic<bool> s_meshEdited = false;

/// The place along a Z-shaped curve over the ground, on which neighbours mostly stay neighbours.
uint32_t curvePlace(Vec3 point) {
    // Adding 0x8000 makes cells from -32768 to 32767 count up from 0, so negative coordinates sort
    // before positive ones. Each bit then moves to twice its position, leaving gaps for the other
    // axis. A coordinate of 9 is cell 2, or 0x8002, whose bits 1 and 15 land on 2 and 30. Cells
    // further out lose their upper bits and wrap round.
    const auto spread = [](float coordinate) {
        auto bits = static_cast<uint32_t>(math::floorToInt(coordinate / kCellSize)) + 0x8000U;
        uint32_t spaced = 0;
        for (int bit = 0; bit < 16; ++bit) spaced |= (bits >> bit & 1U) << (2 * bit);
        return spaced;
    };
    // x fills the even bits and z the odd ones; height plays no part.
    return spread(point.x) | spread(point.z) << 1;
}

// Works out each place once rather than at every comparison. The sort is stable, so renderers in
// the same cell keep the order they came in.
void sortByPlace(std::vector<Renderer*>& renderers) {
    std::vector<std::pair<uint32_t, Renderer*>> placed;
    for (Renderer* renderer : renderers) placed.emplace_back(curvePlace(renderer->bounds().center), renderer);
    std::ranges::stable_sort(placed, {}, [](const auto& pair) { return pair.first; });
    for (size_t i = 0; i < placed.size(); ++i) renderers[i] = placed[i].second;
}

/// The meshes that can be merged and are worth it.
std::unordered_map<const Mesh*, bool> chooseMerged(const std::vector<Renderer*>& renderers) {
    // Counts members per mesh, since the cost of merging is in the repeated copies.
    std::unordered_map<const Mesh*, size_t> uses;
    for (const Renderer* renderer : renderers) ++uses[renderer->mesh().get()];
    std::unordered_map<const Mesh*, bool> merged;
    for (const auto& [mesh, count] : uses) {
        const MeshData& data = mesh->data();
        // Merged colours are bytes: one brighter than white would be clipped.
        const bool fits = !mesh->verticesReleased() && data.wideUvs.empty() &&
                          std::ranges::all_of(data.extraUvs, &std::vector<Vec4>::empty) &&
                          std::ranges::all_of(data.colors, gl::fitsBytes);
        // The first copy is free, so a mesh used once passes this test whatever its size. One of
        // 1,000 vertices is merged at 60 uses, 59,000 extra vertices, but instanced at 61, which
        // reaches 60,000. The check for problems comes last and is made only for meshes that
        // passed the others.
        merged[mesh] = fits && (count - 1) * data.positions.size() < kVerticesWorthACall && data.problem().empty();
    }
    return merged;
}

// Adds one vertex per position, in the mesh's own order, so the mesh's indices hold once shifted
// by where its copy starts. Missing normals point up before they are turned into the world,
// missing colours are white and missing UVs are zero.
void appendVertices(const MeshData& data, const Mat4& matrix, std::vector<MergedVertex>& vertices) {
    const NormalMatrix normalMatrix(matrix);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const Vec3 normal = normalMatrix(data.normals.empty() ? Vec3::up() : data.normals[i]);
        vertices.push_back({matrix.transformPoint(data.positions[i]), gl::packDirection(normal),
                            data.colors.empty() ? Color::white() : data.colors[i],
                            data.uvs.empty() ? Vec2() : data.uvs[i]});
    }
}

/// Only a copy that leaves the batch reads a merged mesh's arrays again; one that is also drawn as itself keeps them.
template <class IsMerged> void squeezeMerged(const std::vector<Renderer*>& members, const IsMerged& isMerged) {
    // A mesh can be merged for one member and instanced for another whose material forbids
    // merging; a single such member is enough to keep its arrays.
    std::unordered_map<const Mesh*, bool> onlyMerged;
    for (const Renderer* member : members) {
        const auto place = onlyMerged.try_emplace(member->mesh().get(), true).first;
        place->second = place->second && isMerged(member);
    }
    std::vector<const Mesh*> squeezed;
    for (const auto& [mesh, merged] : onlyMerged)
        if (merged) squeezed.push_back(mesh);
    // Each mesh is in the list once, so no two jobs work on the same one.
    Jobs::parallelFor(static_cast<int>(squeezed.size()),
                      [&](int i) { squeezed[static_cast<size_t>(i)]->squeezeUntilRead(); });
}

} // namespace

// An empty slot is no obstacle, because addEntry draws nothing for it.
bool isMergeable(const Asset<Material>& material) {
    return !material || material->shader()->source().mergeable;
}

// The order of steps matters: sorting comes first because clusters are cut from consecutive
// entries, and squeezing comes last because addEntry still reads the meshes' arrays.
StaticBatch::StaticBatch(std::vector<Renderer*> members) : m_memberCount(members.size()) {
    sortByPlace(members);
    const auto mergedMeshes = chooseMerged(members);
    // It is all or nothing for a member: one material that cannot be merged makes the whole
    // renderer instanced. The lookup cannot fail, as chooseMerged answers for the mesh of every
    // member.
    const auto isMerged = [&](const Renderer* member) {
        return mergedMeshes.at(member->mesh().get()) && std::ranges::all_of(member->materials(), isMergeable);
    };
    size_t vertexCount = 0;
    for (const Renderer* member : members) vertexCount += isMerged(member) ? member->mesh()->vertexCount() : 0;

    std::vector<MergedVertex> vertices;
    vertices.reserve(vertexCount);
    m_entries.reserve(members.size());
    m_members.reserve(members.size());
    GroupIndex groupIndex;
    for (Renderer* member : members) addEntry(*member, isMerged(member), vertices, groupIndex);
    // A batch is never added to, and the town's hold tens of thousands of entries: drop the room left for growing.
    m_parts.shrink_to_fit();
    m_instances.shrink_to_fit();
    m_groups.shrink_to_fit();
    for (Group& group : m_groups) group.indices.shrink_to_fit();
    m_vertices = std::make_unique<gl::MergedVertices>(std::move(vertices));
    buildClusters();
    squeezeMerged(members, isMerged);
}

StaticBatch::~StaticBatch() = default;

bool StaticBatch::accepts(const Renderer& renderer) {
    if (renderer.kind() != RendererKind::Mesh || !static_cast<const MeshRenderer&>(renderer).isStatic()) return false;
    // A group's command carries one material and no values of a single member, so a renderer with
    // property overrides, a sort order or a shadow mesh of its own stays out.
    return renderer.mesh() && renderer.mesh()->subMeshCount() > 0 && renderer.sortOrder() == 0 &&
           !renderer.m_shadowMesh && std::ranges::all_of(renderer.m_overrides, &PropertySet::empty);
}

void StaticBatch::noteMeshEdited() {
    s_meshEdited = true;
}

// Reads and clears in one step, so an edit noted from another thread in between is not lost.
bool StaticBatch::takeMeshEdited() {
    return s_meshEdited.exchange(false);
}

// Copies into the entry what collect reads, so it must run again whenever the renderer's
// visibility, shadow mode or detail level changes. The member must still be in a batch, as its
// index picks the entry. The bounds stay those taken when the batch was built.
void StaticBatch::refresh(const Renderer& member) {
    Entry& entry = m_entries[member.m_place.index];
    entry.visibility = member.visibility(entry.bounds);
    entry.shadowMode = member.shadowMode();
    const Renderer::DetailRange& detail = member.m_detail;
    const LodGroup* group = detail.group ? detail.group.get() : nullptr;
    // Ends as -1 unless the group chooses its levels itself and names a level that exists beyond
    // the first. With three levels, 1 and 2 are kept, while 0 and 3 become -1.
    const int shadowLevel = group && group->forcedLevel() < 0 ? group->shadowLevel() : -1;
    entry.level = static_cast<int8_t>(detail.level);
    entry.shadowLevel =
        static_cast<int8_t>(shadowLevel > 0 && shadowLevel < std::ssize(group->levels()) ? shadowLevel : -1);
    entry.castsWhileShown = !group || group->castsWhileShown(detail.level);
}

// The entry and its geometry stay where they are, since other members' indices and the clusters'
// ranges count on their positions. As collect does not look at m_members, the cleared layer is the
// only mark on the entry itself. Afterwards the index is -1, so neither refresh nor hasEditedMesh
// may be called for this renderer.
void StaticBatch::remove(Renderer& member) {
    const int index = std::exchange(member.m_place.index, -1);
    m_entries[index].visibility.layer = 0;
    m_members[index].renderer = nullptr;
    member.m_place.batch = nullptr;
    member.transform()->unwatch(MoveChannel::Render);
    --m_memberCount;
}

// Gives those not yet removed, in the order of the curve rather than the one they were handed over
// in.
std::vector<Renderer*> StaticBatch::members() const {
    std::vector<Renderer*> present;
    for (const Member& member : m_members)
        if (member.renderer) present.push_back(member.renderer);
    return present;
}

// Compares with the version noted when the vertices were copied or the instance was made. The
// renderer must still be a member.
bool StaticBatch::hasEditedMesh(const Renderer& member) const {
    return member.mesh()->version() != m_members[member.m_place.index].meshVersion;
}

// Puts the geometry in first, then one part for each slot that draws something, and registers the
// renderer last.
void StaticBatch::addEntry(Renderer& renderer, bool merged, std::vector<MergedVertex>& vertices,
                           GroupIndex& groupIndex) {
    const Asset<Mesh> mesh = renderer.mesh();
    const Mat4& matrix = renderer.transform()->localToWorld();
    // Where this member's copy begins in the shared array; its triangles are shifted by this much.
    const auto firstVertex = static_cast<uint32_t>(vertices.size());
    if (merged)
        appendVertices(mesh->data(), matrix, vertices);
    else
        m_instances.emplace_back(matrix);

    Entry entry{.bounds = renderer.bounds(), .firstPart = static_cast<uint32_t>(m_parts.size())};
    for (int slot = 0; slot < std::ssize(renderer.materials()); ++slot) {
        // Slots beyond the last submesh draw that one again: three materials on two submeshes draw
        // 0, 1 and 1. Submeshes without a slot are not drawn.
        const int subMesh = std::min(slot, mesh->subMeshCount() - 1);
        if (!renderer.material(slot) || mesh->indexCount(subMesh) == 0) continue;
        // Merged parts leave mesh, submesh and mirroring blank, so that different meshes can share
        // a group; their mirroring is handed to appendTriangles instead. Instances need all three
        // in the key, because one command has a single value of each for all its copies.
        Part part{findGroup({.material = renderer.material(slot),
                             .mesh = merged ? nullptr : mesh,
                             .subMesh = merged ? 0 : subMesh,
                             .mirrored = !merged && mirrors(matrix),
                             .layer = renderer.object()->layer(),
                             .receivesShadows = renderer.receivesShadows(),
                             .probe = RenderWorld::get().probeAt(entry.bounds.center)},
                            groupIndex)};
        // This reference lasts only until the next findGroup, which may grow m_groups and move its
        // contents.
        Group& group = m_groups[part.group];
        // A member's UVs in the world: a larger copy spreads them thinner.
        const Vec3 scale = matrix.axisScale();
        const float largest = std::max({std::abs(scale.x), scale.y, scale.z});
        const float density = largest > 0 ? mesh->uvDensity(subMesh) / largest : 0;
        // The densest member speaks for the group. One without a density turns it to -1, and it
        // stays so whatever comes later: after 0.5 and 0.25 it is 0.5, after a 0 it is -1 for
        // good.
        if (group.uvDensity >= 0) group.uvDensity = density > 0 ? std::max(group.uvDensity, density) : -1;
        std::vector<uint32_t>& indices = group.indices;
        // Means two things: for merged parts an offset into the group's indices, taken before the
        // triangles are added, and for instances the place of the matrix added above, which all of
        // the member's parts share.
        part.first = static_cast<uint32_t>(merged ? indices.size() : m_instances.size() - 1);
        part.count = static_cast<uint32_t>(mesh->indexCount(subMesh));
        if (merged) appendTriangles(indices, mesh->triangles(subMesh), firstVertex, mirrors(matrix));
        m_parts.push_back(part);
    }
    entry.endPart = static_cast<uint32_t>(m_parts.size());

    renderer.m_place.batch = this;
    // Taken before the push below, so it is the index the entry is about to get.
    renderer.m_place.index = static_cast<int>(m_entries.size());
    renderer.transform()->watch(MoveChannel::Render);
    mesh->m_batched = true;
    m_entries.push_back(entry);
    m_members.push_back({&renderer, mesh->version()});
    // Has to follow both pushes and the index, through which it finds the entry to fill.
    refresh(renderer);
}

// Two parts share a group only if all seven fields of the key agree. A new key maps to the current
// number of groups, which is the index the push then gives it.
uint32_t StaticBatch::findGroup(Group wanted, GroupIndex& groupIndex) {
    const GroupKey key(wanted.material.get(), wanted.mesh.get(), wanted.subMesh, wanted.mirrored, wanted.layer,
                       wanted.receivesShadows, wanted.probe.id());
    const auto [place, isNew] = groupIndex.try_emplace(key, static_cast<uint32_t>(m_groups.size()));
    if (isNew) m_groups.push_back(std::move(wanted));
    return place->second;
}

// Cuts the sorted entries into consecutive ranges: 100 entries give clusters of 48, 48 and 4. The
// boxes are made once and keep covering members that were removed.
void StaticBatch::buildClusters() {
    const auto entryCount = static_cast<uint32_t>(m_entries.size());
    for (uint32_t first = 0; first < entryCount; first += kClusterSize) {
        Cluster cluster{m_entries[first].bounds, first, std::min(first + kClusterSize, entryCount)};
        for (uint32_t i = first; i < cluster.endEntry; ++i) cluster.bounds.encapsulate(m_entries[i].bounds);
        m_clusters.push_back(cluster);
    }
}

void StaticBatch::collect(const View& view, const CullVolume& volume, DrawList& list) {
    using Overlap = Frustum::Overlap;
    m_seen.clear();
    for (const Cluster& cluster : m_clusters)
        if (const Overlap overlap = volume.frustum.overlap(cluster.bounds);
            overlap != Overlap::Outside && !volume.hidden(cluster.bounds))
            m_seen.push_back({cluster.bounds.distanceSquared(view.eye.position), &cluster, overlap == Overlap::Inside});
    // For a view the nearest clusters go first, which sets the order of the runs. Shadows keep the
    // entries' own order, in which runs of neighbouring clusters can still join up.
    if (!volume.forShadows) std::ranges::sort(m_seen, {}, &SeenCluster::distanceSquared);

    // A shadow pass leaves out what never casts, a view pass what does nothing but cast.
    const ShadowMode leftOut = volume.forShadows ? ShadowMode::Off : ShadowMode::ShadowsOnly;
    const bool lightCasters = Quality::current().lightCasters;
    for (const SeenCluster& seen : m_seen) {
        for (uint32_t i = seen.cluster->firstEntry; i < seen.cluster->endEntry; ++i) {
            const Entry& entry = m_entries[i];
            if (entry.shadowMode == leftOut) continue;
            if (volume.forShadows ? !castsNow(view, entry, lightCasters) : !view.admits(entry.visibility, entry.bounds))
                continue;
            // A cluster's box encloses those of its entries, so when it lies wholly inside the
            // frustum they need no test of their own.
            if (!seen.wholly && !volume.frustum.touches(entry.bounds)) continue;
            if (volume.forShadows && !volume.wantsCaster(entry.bounds)) continue;
            if (volume.hidden(entry.bounds)) continue;
            gather(entry, (entry.bounds.center - view.eye.position).lengthSquared(),
                   entry.bounds.distanceSquared(view.eye.position));
        }
    }
    emit(volume.forShadows, list);
}

/// A level casts while it shows, unless its group says otherwise; where light casters are asked for, a group's
/// shadow level casts in place of the finer levels, which then cast nothing, as loose renderers do.
bool StaticBatch::castsNow(const View& view, const Entry& entry, bool lightCasters) {
    // Take a shadow level of 2: levels 0 and 1 cast nothing, level 2 casts while shown and also
    // nearer than that, and level 3 is judged only by whether it is shown.
    const bool standsIn = lightCasters && entry.shadowLevel > 0;
    if (standsIn && entry.level < entry.shadowLevel) return false;
    if (view.admits(entry.visibility, entry.bounds)) return entry.castsWhileShown;
    if (!standsIn || entry.level != entry.shadowLevel) return false;
    // Lifts only the near limit, in a copy, so the level can cast where a finer one is on screen;
    // the rest of its visibility still counts.
    Visibility nearer = entry.visibility;
    nearer.nearestSquared = 0;
    return view.admits(nearer, entry.bounds);
}

void StaticBatch::gather(const Entry& entry, float distanceSquared, float boundsSquared) {
    for (uint32_t i = entry.firstPart; i < entry.endPart; ++i) {
        const Part& part = m_parts[i];
        Group& group = m_groups[part.group];
        // Empty lists mean the group's distances are left over from an earlier pass, so they are
        // replaced rather than compared with. This relies on emit clearing both lists.
        const bool isFirst = group.runs.empty() && group.instances.empty();
        group.nearestSquared = isFirst ? distanceSquared : std::min(group.nearestSquared, distanceSquared);
        group.nearestBoundsSquared = isFirst ? boundsSquared : std::min(group.nearestBoundsSquared, boundsSquared);
        if (group.mesh) {
            group.instances.push_back(m_instances[part.first]);
            continue;
        }
        const std::span<const uint32_t> run(group.indices.data() + part.first, part.count);
        // Joins a run that starts just where the last one ended: 300 indices from 0 and 150 from
        // 300 become one run of 450. An entry culled in between leaves a gap and starts a new run.
        // The pointers hold because the index arrays no longer change once the batch is built.
        if (!isFirst && group.runs.back().data() + group.runs.back().size() == run.data())
            group.runs.back() = {group.runs.back().data(), group.runs.back().size() + run.size()};
        else
            group.runs.push_back(run);
    }
}

DrawCommand StaticBatch::commandFor(const Group& group) const {
    // Asked anew for each command, since a probe can be switched off after the batch was built.
    ReflectionProbe* probe = group.probe && group.probe->isActiveAndEnabled() ? group.probe.get() : nullptr;
    return {.draw = {.mesh = group.mesh.get(), .material = group.material.get(), .subMesh = group.subMesh},
            .merged = group.mesh ? nullptr : m_vertices.get(),
            .mirrored = group.mirrored,
            .lighting = {group.layer, group.receivesShadows, probe},
            .queue = group.material->queue(),
            // Glass spread over the whole town has no one distance: it goes behind whatever is sorted properly.
            .distanceSquared = group.material->isTransparent() ? math::kInfinity : group.nearestSquared,
            .batchUvDensity = std::max(group.uvDensity, 0.0f),
            .batchNearestSquared = group.nearestBoundsSquared};
}

// Handles only groups that gather touched. Merged groups that cast plain shadows are pooled into
// one command, which works across groups because all their indices refer to the same vertex array.
void StaticBatch::emit(bool forShadows, DrawList& list) {
    const Group* plainCaster = nullptr;
    m_plainShadowRuns.clear();
    for (Group& group : m_groups) {
        if (group.runs.empty() && group.instances.empty()) continue;
        if (!forShadows || castsShadow(*group.material)) {
            if (group.mesh) {
                list.addInstanced(commandFor(group), group.instances);
            } else if (forShadows && castsPlainShadow(*group.material)) {
                // The last such group lends the pooled command its material, lighting and
                // distances.
                plainCaster = &group;
                m_plainShadowRuns.insert(m_plainShadowRuns.end(), group.runs.begin(), group.runs.end());
            } else {
                list.addMerged(commandFor(group), group.runs);
            }
        }
        // Cleared even when the group casts nothing; otherwise its runs would turn up in the next
        // pass and gather would keep stale distances.
        group.runs.clear();
        group.instances.clear();
    }
    if (plainCaster) list.addMerged(commandFor(*plainCaster), m_plainShadowRuns);
}

} // namespace engine
