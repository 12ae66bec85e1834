/*
 * Merges the shadow triangles of several renderers into one skinned mesh, in which a rigid member
 * owns one bone and a skinned one a run of bones. Each late update gathers the renderers that can
 * join, and rebuilds the mesh only where they or their meshes differ from those it holds. Movement
 * needs no rebuild, since `collectDraws` fills the bone matrices from the members' present
 * transforms. A member's `m_castBy` points here while it belongs, and `release` gives it back, so
 * whatever drops the members goes through that.
 */
#include "engine/render/MergedCaster.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/detail/DrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <bit>
#include <unordered_map>

namespace engine {
namespace {

/// A vertex as the shadow sees it: where it is and what moves it. Vertices apart only by their normals or UVs become
/// one, so that fewer are shaded.
struct Corner {
    // In the space of the member's own mesh. Equal positions in two members stay apart because
    // their bones differ.
    Vec3 position;
    BoneWeights weights;

    bool operator==(const Corner& other) const {
        return position == other.position && weights.bones == other.weights.bones &&
               weights.weights == other.weights.weights;
    }
};

struct CornerHash {
    // The weights are left to `==`: corners that differ only there share a hash but are still told
    // apart. The cast of the bones compiles only while they fill exactly four bytes.
    size_t operator()(const Corner& corner) const {
        size_t hash = 0;
        const auto mix = [&](uint32_t value) { hash = (hash ^ value) * 0x100000001b3ULL; };
        for (float axis : {corner.position.x, corner.position.y, corner.position.z}) mix(std::bit_cast<uint32_t>(axis));
        mix(std::bit_cast<uint32_t>(corner.weights.bones));
        return hash;
    }
};

bool isSkinned(const Renderer& renderer, const Mesh& mesh) {
    // A skinned renderer whose mesh lacks bind poses, or a weight entry for each vertex, is merged
    // like a rigid part.
    return renderer.kind() == RendererKind::SkinnedMesh && !mesh.data().bindPoses.empty() &&
           mesh.data().boneWeights.size() == mesh.data().positions.size();
}

/// Whether any slot that draws the sub-mesh casts its shadow.
bool subMeshCasts(const Renderer& renderer, const Mesh& mesh, int subMesh) {
    // Slots past the last sub-mesh draw that last one again: with two sub-meshes and three
    // materials, slots 1 and 2 both belong to sub-mesh 1. An empty slot casts nothing.
    const auto& materials = renderer.materials();
    for (int slot = 0; slot < std::ssize(materials); ++slot)
        if (std::min(slot, mesh.subMeshCount() - 1) == subMesh && materials[slot] && castsShadow(*materials[slot]))
            return true;
    return false;
}

} // namespace

void MergedCaster::onCreate() {
    // The merged mesh exists for its shadow alone; the members go on drawing themselves.
    setShadowMode(ShadowMode::ShadowsOnly);
}

void MergedCaster::onEnable() {
    Renderer::onEnable();
}

void MergedCaster::onDisable() {
    // Hands the members back before this renderer goes off, so that they do not stay claimed by a
    // caster that no longer draws.
    release();
    Renderer::onDisable();
}

void MergedCaster::onDestroy() {
    release();
    Renderer::onDestroy();
}

// Selection, comparison and rebuild all ask here, so they agree on which mesh stands for a
// renderer. Null means that one shared draw could not reproduce its shadow.
const Mesh* MergedCaster::castingMeshOf(const Renderer& renderer) const {
    // A claim by another caster keeps a renderer out, but a claim by this one must pass, or
    // members would drop out in the update after they joined.
    if (&renderer == this || renderer.kind() == RendererKind::Custom || !renderer.isActiveAndEnabled() ||
        renderer.isForcedOff() || renderer.shadowMode() == ShadowMode::Off ||
        (renderer.m_castBy && renderer.m_castBy != this))
        return nullptr;
    const bool isMesh = renderer.kind() == RendererKind::Mesh;
    if (!isMesh && renderer.kind() != RendererKind::SkinnedMesh) return nullptr;
    if (isMesh && static_cast<const MeshRenderer&>(renderer).isStatic()) return nullptr;
    // The merged draw has a single layer and no distance limit, so a renderer that differs in
    // either stays out.
    if (std::isfinite(renderer.drawDistance()) || renderer.object()->layer() != object()->layer()) return nullptr;
    for (const Asset<Material>& material : renderer.materials())
        if (material && !castsPlainShadow(*material)) return nullptr;
    const Asset<Mesh> shown = renderer.mesh();
    const Mesh* mesh = renderer.castingMesh() ? renderer.castingMesh() : shown.get();
    // A skinned stand-in casts on the shown mesh's bones only where it has as many.
    if (mesh != shown.get() && !isMesh && shown &&
        (mesh->data().bindPoses.size() != shown->data().bindPoses.size() ||
         mesh->data().boneWeights.size() != mesh->data().positions.size()))
        mesh = shown.get();
    if (!mesh || mesh->verticesReleased() || mesh->subMeshCount() == 0) return nullptr;
    // A shown mesh that blend shapes bend casts as it is bent, which one merged mesh does not follow.
    if (mesh == shown.get() && !isMesh)
        for (int shape = 0; shape < std::ssize(mesh->data().blendShapes); ++shape)
            if (static_cast<const SkinnedMeshRenderer&>(renderer).blendShapeWeight(shape) != 0) return nullptr;
    // At least one whole triangle must cast, or the member would take up a bone for nothing.
    for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh)
        if (mesh->shadowIndexCount(subMesh) >= 3 && subMeshCasts(renderer, *mesh, subMesh)) return mesh;
    return nullptr;
}

void MergedCaster::onLateUpdate() {
    if (!Quality::current().lightCasters) return release();
    getAllInChildren<Renderer>(m_found);
    // Only one level of one group joins: the merged mesh shows where they do.
    const DetailRange* range = nullptr;
    // The first renderer that qualifies sets the group and level for the rest. `range` points into
    // that renderer and not into the list, so it stays valid while the list is being compacted.
    std::erase_if(static_cast<std::vector<Ref<Renderer>>&>(m_found), [&](const Ref<Renderer>& renderer) {
        if (!castingMeshOf(*renderer)) return true;
        if (!range) range = &static_cast<const DetailRange&>(renderer->m_detail);
        const DetailRange& own = renderer->m_detail;
        return own.group != range->group || own.level != range->level;
    });
    // Fewer than two would spare no call.
    if (m_found.size() < 2) return release();
    // With the members' own range, the merged shadow appears and goes at the same screen sizes as
    // they do.
    m_detail = *range;
    if (!sameMembers(m_found)) rebuild(m_found);
}

bool MergedCaster::sameMembers(std::span<const Ref<Renderer>> found) const {
    if (found.size() != m_members.size()) return false;
    for (size_t i = 0; i < found.size(); ++i) {
        const Member& member = m_members[i];
        const Mesh* mesh = castingMeshOf(*found[i]);
        // The order counts too, since bones are numbered in it. `mesh` is not null, because each
        // renderer found has just passed `castingMeshOf`.
        if (found[i] != member.renderer || mesh != member.mesh || mesh->version() != member.version) return false;
    }
    return true;
}

void MergedCaster::rebuild(std::span<const Ref<Renderer>> found) {
    // Old members are let go first, so that one which is not found again casts for itself.
    release();
    MeshData merged;
    std::vector<uint32_t>& triangles = merged.triangles(0);
    std::unordered_map<Corner, uint32_t, CornerHash> corners;
    std::vector<uint32_t> index;
    // The next free bone of the merged mesh, and so the first bone of the member being added.
    int bones = 0;
    for (const Ref<Renderer>& renderer : found) {
        const Mesh& mesh = *castingMeshOf(*renderer);
        const MeshData& data = mesh.data();
        const bool skinned = isSkinned(*renderer, mesh);
        const int count = skinned ? static_cast<int>(data.bindPoses.size()) : 1;
        // A member that would exceed the limit is left out and casts on its own, while a smaller
        // one after it may still fit.
        if (bones + count > SkinnedMeshRenderer::kMostBones) continue;
        // Maps each vertex of this member to its place in the merged mesh.
        index.resize(data.positions.size());
        for (size_t vertex = 0; vertex < data.positions.size(); ++vertex) {
            Corner corner{data.positions[vertex], {}};
            if (skinned) {
                corner.weights = data.boneWeights[vertex];
                // Moves the bone into the member's run: bone 3 of a member that starts at 10
                // becomes 13. The cap keeps the sum within a byte.
                for (uint8_t& bone : corner.weights.bones) bone = static_cast<uint8_t>(std::min(bone + bones, 255));
            } else {
                corner.weights.bones[0] = static_cast<uint8_t>(bones);
                corner.weights.weights[0] = 1;
            }
            // An equal corner gives back the vertex that is already there. A rigid cube with 24
            // vertices, split for its hard edges, shrinks to 8.
            const auto [place, added] = corners.try_emplace(corner, static_cast<uint32_t>(merged.positions.size()));
            if (added) {
                merged.positions.push_back(corner.position);
                merged.boneWeights.push_back(corner.weights);
            }
            index[vertex] = place->second;
        }
        for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh) {
            if (!subMeshCasts(*renderer, mesh, subMesh)) continue;
            const std::vector<uint32_t>& own = mesh.triangles(subMesh);
            // Only whole triangles are taken: 10 indices give 9.
            const size_t end = std::min(mesh.shadowIndexCount(subMesh), own.size()) / 3 * 3;
            for (size_t i = 0; i < end; i += 3) {
                const uint32_t a = index[own[i]], b = index[own[i + 1]], c = index[own[i + 2]];
                // Corners that fell together leave a triangle without area, which casts nothing.
                if (a == b || b == c || a == c) continue;
                triangles.insert(triangles.end(), {a, b, c});
            }
        }
        m_members.push_back(
            {renderer, &mesh, mesh.version(), bones, count, skinned ? data.bindPoses : std::vector<Mat4>()});
        renderer->m_castBy = this;
        bones += count;
    }
    // Undoes the claims made in the loop, so that no member is silenced by a caster without
    // triangles.
    if (triangles.empty()) return release();
    // The bones are posed in full when it is drawn, so their rest is no turn at all.
    merged.bindPoses.assign(bones, Mat4::identity());
    m_mesh = Mesh::create(object()->name() + " (merged caster)", std::move(merged));
    // Only the chip reads it once drawn.
    m_mesh->releaseVerticesAfterUpload();
    m_skin.assign(bones, Mat4::identity());
    if (!m_material) m_material = Material::create(Shader::require("Hidden/Shadow"));
}

void MergedCaster::release() {
    // A renderer may be gone, or claimed by another caster since; neither must be touched.
    for (const Member& member : m_members)
        if (member.renderer && member.renderer->m_castBy == this) member.renderer->m_castBy = nullptr;
    m_members.clear();
    m_mesh = Asset<Mesh>();
    m_skin.clear();
}

Bounds MergedCaster::localBounds() const {
    // Worked out from the world box, as the members move independently of this object.
    return bounds().transformed(transform()->worldToLocal());
}

Bounds MergedCaster::bounds() const {
    std::optional<Bounds> whole;
    for (const Member& member : m_members) {
        // Inactive members do not widen the box. If none is left, it shrinks to a point at this
        // object.
        if (!member.renderer || !member.renderer->isActiveAndEnabled()) continue;
        const Bounds own = member.renderer->bounds();
        whole ? whole->encapsulate(own) : void(whole = own);
    }
    return whole ? *whole : Bounds(transform()->position(), {});
}

void MergedCaster::collectDraws(const Viewpoint&, std::vector<MeshDraw>& draws) {
    if (!m_mesh || m_members.empty()) return;
    for (const Member& member : m_members) {
        const Renderer* renderer = member.renderer ? member.renderer.get() : nullptr;
        // One that went since the late update casts nothing until the mesh is made again.
        const bool shows = renderer && renderer->isActiveAndEnabled() && !renderer->isForcedOff();
        // The zero matrix sends all of the member's vertices to one point, so its triangles lose
        // their area without a change to the mesh.
        const Mat4 place = shows ? renderer->transform()->localToWorld() : Mat4{{Vec4(), Vec4(), Vec4(), Vec4()}};
        const auto* skinned = member.rest.empty() ? nullptr : dynamic_cast<const SkinnedMeshRenderer*>(renderer);
        for (int bone = 0; bone < member.boneCount; ++bone) {
            Mat4& matrix = m_skin[member.firstBone + bone];
            // The object's own place is the starting value. It stays for rigid members, for bones
            // past the end of the renderer's list and for missing ones.
            matrix = place;
            if (!shows || !skinned || bone >= std::ssize(skinned->bones())) continue;
            // A missing bone leaves its vertices with the object, as the renderer itself draws them.
            if (const Ref<Transform>& moved = skinned->bones()[bone])
                matrix = moved->localToWorld() * member.rest[bone];
        }
    }
    draws.push_back({.mesh = m_mesh.get(), .material = m_material.get(), .matrix = transform()->localToWorld()});
    // The draw only views `m_skin`, so that array must not be resized or cleared until the draw
    // has been used.
    draws.back().skin = std::span<const Mat4>(m_skin.data(), m_skin.size());
}

} // namespace engine
