/*
 * Turns a mesh, blend shape weights and bone transforms into draws, a baked mesh and bounds of the
 * present pose. Drawing morphs the mesh first and then attaches one matrix per bone, while `bake`
 * does the same work on the vertices themselves. Bounds come from a box per bone, measured on the
 * mesh at rest and carried by that bone's matrix. The results are kept in `m_derived`, which const
 * methods also write, and are checked against mesh and transform versions. For the cheap test
 * `heldWithin`, `bounds` must run first and `noteOutOfView` right after it, before any bone moves.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/detail/BoundsUnion.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {
namespace {

// The weight at which a shape's offsets apply whole: 50 gives a share of 50 / 100 = 0.5, so half
// of each offset.
constexpr float kFullShapeWeight = 100;

void addScaled(std::vector<Vec3>& values, const std::vector<Vec3>& offsets, float share) {
    // Stops at the shorter list, so a shape without normal offsets leaves the normals as they are.
    for (size_t i = 0; i < std::min(values.size(), offsets.size()); ++i) values[i] += offsets[i] * share;
}

Mat4 blend(const BoneWeights& vertex, const std::vector<Mat4>& skin) {
    Mat4 sum{{Vec4(), Vec4(), Vec4(), Vec4()}};
    for (size_t i = 0; i < vertex.bones.size(); ++i) {
        // Skipped before the lookup, so an unused slot may hold any index; `at` throws for one
        // past the end.
        if (vertex.weights[i] == 0) continue;
        const Mat4& bone = skin.at(vertex.bones[i]);
        for (int column = 0; column < 4; ++column)
            sum.columns[column] = sum.columns[column] + bone.columns[column] * vertex.weights[i];
    }
    return sum;
}

} // namespace

Asset<Mesh> SkinnedMeshRenderer::mesh() const {
    return m_mesh;
}

void SkinnedMeshRenderer::setMesh(Asset<Mesh> mesh) {
    m_mesh = std::move(mesh);
    // Everything goes, versions included: they are compared as bare numbers, and another mesh may
    // carry the same one.
    m_derived = Derived();
}

float SkinnedMeshRenderer::blendShapeWeight(int shape) const {
    return shape >= 0 && shape < std::ssize(m_shapeWeights) ? m_shapeWeights[shape] : 0;
}

void SkinnedMeshRenderer::setBlendShapeWeight(int shape, float weight) {
    // A shape past the end reads as 0, so setting it to 0 returns here without growing the list.
    if (shape < 0 || blendShapeWeight(shape) == weight) return;
    if (shape >= std::ssize(m_shapeWeights)) m_shapeWeights.resize(shape + 1);
    m_shapeWeights[shape] = weight;
    // Makes `morphedMesh` build its copy again, since the mesh's own version does not change with
    // a weight.
    m_derived.morphedVersion = 0;
}

void SkinnedMeshRenderer::bake(Mesh& into) const {
    MeshData posed = m_mesh ? m_mesh->data() : MeshData();
    // Before the bones, because the offsets are in the space of the unposed mesh.
    applyBlendShapes(posed);
    if (isSkinned()) {
        // Skin matrices lead to world space; this brings the result back into the object's.
        const Mat4 toLocal = transform()->worldToLocal();
        std::vector<Mat4> skin;
        for (size_t bone = 0; bone < posed.bindPoses.size(); ++bone) skin.push_back(toLocal * skinMatrix(bone));
        for (size_t i = 0; i < posed.positions.size(); ++i) {
            const Mat4 matrix = blend(posed.boneWeights[i], skin);
            posed.positions[i] = matrix.transformPoint(posed.positions[i]);
            if (i < posed.normals.size()) posed.normals[i] = matrix.transformVector(posed.normals[i]).normalized();
        }
    }
    // The pose is now in the positions, so bones or shapes left here would apply it a second time.
    posed.boneWeights.clear();
    posed.bindPoses.clear();
    posed.blendShapes.clear();
    into.edit() = std::move(posed);
}

Bounds SkinnedMeshRenderer::localBounds() const {
    return m_mesh ? m_mesh->bounds() : Bounds();
}

// Works the pose's box out again only when a counted bone, one with a box of its own, has changed.
// With weights that add up to one, a posed vertex is a weighted mean of points inside the bones'
// boxes, so the union holds it.
Bounds SkinnedMeshRenderer::bounds() const {
    if (!isSkinned()) return Renderer::bounds();
    measureBones();
    Derived& derived = m_derived;
    // Unchanged while every bone that counts stays the same transform at the same version of its place.
    bool same = derived.posed.has_value();
    // Index into `posedFrom`, which skips bones without a box: if only bones 0 and 3 have one,
    // bone 3 is compared with entry 1.
    size_t counted = 0;
    for (size_t bone = 0; bone < derived.boneBounds.size(); ++bone) {
        if (!derived.boneBounds[bone]) continue;
        const Transform& from = boneTransform(bone);
        const std::pair<EntityId, uint32_t> key{from.id(), from.version()};
        if (counted == derived.posedFrom.size()) {
            derived.posedFrom.push_back(key);
            same = false;
            derived.gathered = false;
        } else if (derived.posedFrom[counted] != key) {
            // A new version of the same transform is only a move and keeps the gathered chain;
            // another transform may hang elsewhere.
            if (derived.posedFrom[counted].first != key.first) derived.gathered = false;
            derived.posedFrom[counted] = key;
            same = false;
        }
        ++counted;
    }
    // Fewer bones count than last time, so the entries left at the end are stale.
    if (counted != derived.posedFrom.size()) {
        derived.posedFrom.resize(counted);
        same = false;
        derived.gathered = false;
    }
    if (same) return *derived.posed;

    std::optional<Bounds> whole;
    for (size_t bone = 0; bone < derived.boneBounds.size(); ++bone) {
        if (derived.boneBounds[bone]) include(whole, derived.boneBounds[bone]->transformed(skinMatrix(bone)));
    }
    derived.posed = whole;
    // What was noted describes the previous pose and must not be carried along with this box.
    derived.noted = false;
    return whole ? *whole : Renderer::bounds();
}

std::optional<Bounds> SkinnedMeshRenderer::partOfPose() const {
    if (!isSkinned()) return std::nullopt;
    measureBones();
    // Each bone's box worked out as `bounds` works it out, so that their union holds it.
    std::optional<Bounds> part;
    for (const size_t bone : m_derived.farthest)
        include(part, m_derived.boneBounds[bone]->transformed(skinMatrix(bone)));
    return part;
}

void SkinnedMeshRenderer::gatherBetween() const {
    Derived& derived = m_derived;
    derived.between.clear();
    // Mostly the counted bones themselves: grown once, not as it fills.
    derived.between.reserve(derived.posedFrom.size() + 4);
    derived.hangsFrom = nullptr;
    derived.hangsFromRoot = false;
    // What they all hang from is the lowest transform that the parents of all the counted bones share.
    const Transform* from = nullptr;
    // Tells "no parent taken yet" from a null `from`, which means that the bones share only the
    // scene's root.
    bool first = true;
    for (size_t bone = 0; bone < derived.boneBounds.size(); ++bone) {
        if (!derived.boneBounds[bone]) continue;
        // Starts from the parent, not the bone, so that each counted bone's own local place is
        // among those watched.
        const Transform* parent = boneTransform(bone).parent().get();
        if (first) {
            from = parent;
            first = false;
            continue;
        }
        // Up from this parent to the first transform that `from` hangs below (or is).
        const Transform* shared = parent;
        // With hips > spine > head and spine and head counted, `from` is hips and `shared` starts
        // at spine. Spine is not above hips, so it climbs to hips, which matches.
        for (; shared; shared = shared->parent().get()) {
            const Transform* up = from;
            while (up && up != shared) up = up->parent().get();
            if (up) break;
        }
        from = shared;
        if (!from) break;
    }
    // No bone counts: both `hangsFrom` and `hangsFromRoot` stay unset, which callers read as
    // nothing to carry.
    if (first) return;
    derived.hangsFrom = from ? Ref<Transform>(const_cast<Transform*>(from)) : nullptr;
    derived.hangsFromRoot = from == nullptr;
    for (size_t bone = 0; bone < derived.boneBounds.size(); ++bone) {
        if (!derived.boneBounds[bone]) continue;
        for (const Transform* node = &boneTransform(bone); node && node != from; node = node->parent().get()) {
            // Above one already gathered, the rest of the way is too.
            if (std::ranges::any_of(derived.between,
                                    [&](const Derived::Hung& hung) { return hung.node.get() == node; }))
                break;
            derived.between.push_back(
                {.node = Ref<Transform>(const_cast<Transform*>(node)), .parent = node->parent().id()});
        }
    }
}

// Takes `posed` as it stands and reads the local places now, so the two agree only if `bounds` has
// just been called.
void SkinnedMeshRenderer::noteOutOfView() const {
    Derived& derived = m_derived;
    derived.noted = false;
    if (!derived.posed) return;
    const auto asGathered = [&] {
        if (!derived.hangsFromRoot && !derived.hangsFrom) return false;
        return std::ranges::all_of(derived.between, [](const Derived::Hung& hung) {
            const Transform* node = hung.node.get();
            return node && node->parent().id() == hung.parent;
        });
    };
    // A changed parent anywhere in the chain also calls for gathering again, even when the counted
    // bones are the same.
    if (!derived.gathered || !asGathered()) gatherBetween();
    derived.gathered = true;
    if (!derived.hangsFromRoot && !derived.hangsFrom) return;
    derived.noted = true;
    // Inverted once here, not at each of the several questions a frame that the carried box answers.
    derived.hangsFromBack = (derived.hangsFromRoot ? Mat4::identity() : derived.hangsFrom->localToWorld()).inverse();
    for (Derived::Hung& hung : derived.between) {
        const Transform& node = *hung.node.get();
        hung.position = node.localPosition();
        hung.rotation = node.localRotation();
        hung.scale = node.localScale();
    }
}

std::optional<Bounds> SkinnedMeshRenderer::heldWithin() const {
    if (!m_mesh || !isSkinned()) return std::nullopt;
    // Comes before the check of `posed`, which it clears if the mesh has been edited since.
    measureBones();
    const Derived& derived = m_derived;
    if (!derived.noted || !derived.posed) return std::nullopt;
    // Each counted bone is among them, and new bones or a new mesh forget the bounds.
    for (const Derived::Hung& hung : derived.between) {
        const Transform* node = hung.node.get();
        if (!node || node->parent().id() != hung.parent || node->localPosition() != hung.position ||
            node->localRotation() != hung.rotation || node->localScale() != hung.scale)
            return std::nullopt;
    }
    if (!derived.hangsFromRoot && !derived.hangsFrom) return std::nullopt;
    const Mat4& back = derived.hangsFromBack;
    // No inverse: nothing can be said.
    if (back.columns[3].w != 1) return std::nullopt;
    const Mat4 now = derived.hangsFromRoot ? Mat4::identity() : derived.hangsFrom->localToWorld();
    // Undoes the old place, then applies the new: if the shared parent went from x = 2 to x = 5,
    // the box shifts by -2 + 5 = 3.
    Bounds held = derived.posed->transformed(now * back);
    held.expand(0.02f);
    return held;
}

void SkinnedMeshRenderer::collectDraws(const Viewpoint&, std::vector<MeshDraw>& draws) {
    if (!m_mesh) return;
    if (!isSkinned()) return collectSlots(morphedMesh(), transform()->localToWorld(), draws);
    // Capped at `kMostBones`: 300 bind poses give 256 matrices.
    m_derived.skin.resize(std::min<size_t>(m_mesh->data().bindPoses.size(), kMostBones));
    for (size_t bone = 0; bone < m_derived.skin.size(); ++bone) m_derived.skin[bone] = skinMatrix(bone);
    // Draws already in the list are not this renderer's, so only those added after this point get
    // its bones.
    const size_t first = draws.size();
    collectSlots(morphedMesh(), transform()->localToWorld(), draws);
    for (MeshDraw& draw : std::span(draws).subspan(first)) draw.skin = m_derived.skin;
}

void SkinnedMeshRenderer::collectShadowDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) {
    const Mesh* casting = castingMesh();
    const auto sameBones = [&] {
        const MeshData& data = casting->data();
        return data.bindPoses.size() == m_mesh->data().bindPoses.size() &&
               data.boneWeights.size() == data.positions.size();
    };
    // The order matters: `sameBones` reads both meshes, and the first two tests make sure that
    // they exist.
    if (!casting || !isSkinned() || !sameBones()) return collectDraws(viewpoint, draws);
    m_derived.shadowSkin.resize(std::min<size_t>(m_mesh->data().bindPoses.size(), kMostBones));
    for (size_t bone = 0; bone < m_derived.shadowSkin.size(); ++bone) m_derived.shadowSkin[bone] = skinMatrix(bone);
    const size_t first = draws.size();
    collectSlots(*casting, transform()->localToWorld(), draws);
    for (MeshDraw& draw : std::span(draws).subspan(first)) draw.skin = m_derived.shadowSkin;
}

// One weight entry per position is what lets `bake` and `measureBones` index the weights by
// vertex.
bool SkinnedMeshRenderer::isSkinned() const {
    return m_mesh && !m_mesh->data().bindPoses.empty() &&
           m_mesh->data().boneWeights.size() == m_mesh->positions().size();
}

// The bind pose takes a vertex from the mesh's space into the bone's, and the bone's matrix takes
// it to the world. `bone` must be below the mesh's count of bind poses.
Mat4 SkinnedMeshRenderer::skinMatrix(size_t bone) const {
    if (bone >= m_bones.size() || !m_bones[bone]) return transform()->localToWorld();
    return m_bones[bone]->localToWorld() * m_mesh->data().bindPoses[bone];
}

// Must choose as `skinMatrix` does, or `bounds` would watch the wrong transform for changes.
const Transform& SkinnedMeshRenderer::boneTransform(size_t bone) const {
    return bone < m_bones.size() && m_bones[bone] ? *m_bones[bone] : *transform();
}

// Adds to what `data` holds, so it needs a fresh copy of the mesh: a second run would double the
// offsets.
void SkinnedMeshRenderer::applyBlendShapes(MeshData& data) const {
    if (!m_mesh) return;
    const std::vector<BlendShape>& shapes = m_mesh->data().blendShapes;
    for (size_t i = 0; i < std::min(shapes.size(), m_shapeWeights.size()); ++i) {
        if (m_shapeWeights[i] == 0) continue;
        addScaled(data.positions, shapes[i].positions, m_shapeWeights[i] / kFullShapeWeight);
        addScaled(data.normals, shapes[i].normals, m_shapeWeights[i] / kFullShapeWeight);
    }
}

const Mesh& SkinnedMeshRenderer::morphedMesh() {
    // With no shape in use the mesh itself is drawn and no copy is made.
    if (std::ranges::all_of(m_shapeWeights, [](float weight) { return weight == 0; })) return *m_mesh;
    if (!m_derived.morphed) m_derived.morphed = Mesh::create(m_mesh->name());
    if (m_derived.morphedVersion != m_mesh->version()) {
        MeshData& data = m_derived.morphed->edit();
        data = m_mesh->data();
        applyBlendShapes(data);
        m_derived.morphedVersion = m_mesh->version();
    }
    return *m_derived.morphed;
}

void SkinnedMeshRenderer::measureBones() const {
    if (m_derived.boneBoundsVersion == m_mesh->version()) return;
    const MeshData& data = m_mesh->data();
    // The kept pose was built from the old boxes.
    m_derived.posed.reset();
    m_derived.boneBounds.assign(data.bindPoses.size(), std::nullopt);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        // Covers the vertex at rest and at each shape's full offset. Present weights are not read,
        // so changing one needs no new measuring.
        Bounds reach(data.positions[i], {});
        for (const BlendShape& shape : data.blendShapes)
            if (i < shape.positions.size()) reach.encapsulate(data.positions[i] + shape.positions[i]);
        const BoneWeights& vertex = data.boneWeights[i];
        for (size_t k = 0; k < vertex.bones.size(); ++k)
            if (vertex.weights[k] > 0 && vertex.bones[k] < data.bindPoses.size())
                include(m_derived.boneBounds[vertex.bones[k]], reach);
    }
    m_derived.farthest.clear();
    for (int axis = 0; axis < 3; ++axis)
        for (const float way : {-1.f, 1.f}) {
            // One past the last bone stands for none found.
            size_t best = m_derived.boneBounds.size();
            float reach = -math::kInfinity;
            for (size_t bone = 0; bone < m_derived.boneBounds.size(); ++bone)
                if (const std::optional<Bounds>& box = m_derived.boneBounds[bone]) {
                    // How far the box reaches this way: with centre -0.3, extent 0.2 and way -1,
                    // it is 0.3 + 0.2 = 0.5.
                    const float along = way * box->center[axis] + box->extents[axis];
                    if (along > reach) {
                        reach = along;
                        best = bone;
                    }
                }
            // One bone may reach farthest in several directions but is listed once, so the list
            // holds six at most.
            if (best < m_derived.boneBounds.size() &&
                std::ranges::find(m_derived.farthest, best) == m_derived.farthest.end())
                m_derived.farthest.push_back(best);
        }
    m_derived.boneBoundsVersion = m_mesh->version();
}

} // namespace engine
