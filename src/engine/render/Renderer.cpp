#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/render/detail/StaticBatch.h"
#include "engine/render/detail/View.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

/// Whether something is seen is asked several times a frame, mostly while the cameras stand as they stood: a
/// camera's view is kept while all that it is made of, the layers it sees included, stays the same to the bit.
struct KeptView {
    EntityId camera = 0;
    std::array<uint32_t, 18> made{};
    std::optional<View> view;
};
Static<std::vector<KeptView>> s_keptViews;

/// The view that the visibility test asks of a camera; only its layers of the settings are read.
const View& viewOf(const Camera& camera) {
    const Pose pose = camera.transform()->pose();
    const float aspect = camera.aspect();
    const QualityLevel& quality = Quality::current();
    const float values[] = {pose.position.x,    pose.position.y,    pose.position.z,    pose.rotation.x,
                            pose.rotation.y,    pose.rotation.z,    pose.rotation.w,    aspect,
                            camera.fieldOfView, camera.nearPlane,   camera.farPlane,    camera.orthographicSize,
                            camera.lensShift.x, camera.lensShift.y, quality.detailBias, quality.smallestObject};
    std::array<uint32_t, 18> made{};
    for (size_t i = 0; i < std::size(values); ++i) made[i] = std::bit_cast<uint32_t>(values[i]);
    made[16] = camera.orthographic;
    made[17] = camera.layerMask;
    std::vector<KeptView>& kept = s_keptViews;
    auto slot = std::ranges::find(kept, camera.id(), &KeptView::camera);
    if (slot == kept.end()) {
        // Cameras come and go with scenes: a few are kept, the oldest given up first.
        if (kept.size() >= 8) kept.erase(kept.begin());
        slot = kept.insert(kept.end(), KeptView{camera.id()});
    }
    if (!slot->view || slot->made != made) {
        slot->made = made;
        slot->view.emplace(camera, pose, aspect);
    }
    return *slot->view;
}

} // namespace

Asset<Mesh> Renderer::mesh() const {
    return nullptr;
}

void Renderer::setShadowMesh(Asset<Mesh> mesh) {
    m_shadowMeshFor = mesh ? this->mesh().get() : nullptr;
    m_shadowMesh = std::move(mesh);
    leaveBatch();
}

const Mesh* Renderer::castingMesh() const {
    if (!m_shadowMesh || m_shadowMesh->subMeshCount() == 0) return nullptr;
    const Asset<Mesh> shown = mesh();
    return shown && shown.get() == m_shadowMeshFor && shown.get() != m_shadowMesh.get() ? m_shadowMesh.get() : nullptr;
}

void Renderer::collectShadowDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) {
    collectDraws(viewpoint, draws);
}

Asset<Material> Renderer::material(int slot) const {
    return slot >= 0 && slot < std::ssize(m_materials) ? m_materials[slot] : nullptr;
}

void Renderer::setMaterial(Asset<Material> material, int slot) {
    if (slot >= std::ssize(m_materials)) m_materials.resize(slot + 1);
    if (m_materials.at(slot) == material) return;
    m_materials[slot] = std::move(material);
    leaveBatch();
}

void Renderer::setMaterials(std::vector<Asset<Material>> materials) {
    if (m_materials == materials) return;
    m_materials = std::move(materials);
    leaveBatch();
}

Asset<Material> Renderer::ownMaterial(int slot) {
    const Asset<Material> current = material(slot);
    if (!current) return nullptr;
    m_ownMaterials.resize(m_materials.size());
    if (m_ownMaterials[slot] != current) {
        m_ownMaterials[slot] = current->copy();
        setMaterial(m_ownMaterials[slot], slot);
    }
    return m_ownMaterials[slot];
}

const PropertySet& Renderer::overrides(int slot) const {
    static const PropertySet none;
    return slot >= kAllSlots && slot + 1 < std::ssize(m_overrides) ? m_overrides[slot + 1] : none;
}

PropertySet& Renderer::editOverrides(int slot) {
    if (slot + 1 >= std::ssize(m_overrides)) m_overrides.resize(slot + 2);
    leaveBatch();
    return m_overrides.at(slot + 1);
}

void Renderer::setShadowMode(ShadowMode mode) {
    m_shadowMode = mode;
    RenderWorld::get().refresh(*this);
}

void Renderer::setReceivesShadows(bool receives) {
    if (std::exchange(m_receivesShadows, receives) != receives) leaveBatch();
}

void Renderer::setForcedOff(bool off) {
    m_forcedOff = off;
    RenderWorld::get().refresh(*this);
}

void Renderer::setDrawDistance(float metres) {
    m_drawDistance = metres;
    RenderWorld::get().refresh(*this);
}

void Renderer::setSortOrder(int order) {
    if (std::exchange(m_sortOrder, order) != order) leaveBatch();
}

Bounds Renderer::bounds() const {
    return localBounds().transformed(transform()->localToWorld());
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled() || m_forcedOff) return false;
    // A posed model that has only moved as a whole since its bounds were last worked out, such as a rider unseen on
    // a moving bike, is first held to a box sure to hold it: out of every view, it is not seen, and its bones need
    // not be looked at.
    if (kind() == RendererKind::SkinnedMesh) {
        const auto& skinned = static_cast<const SkinnedMeshRenderer&>(*this);
        if (const std::optional<Bounds> held = skinned.heldWithin()) {
            // Only what a larger box can only pass more often: the layer, the draw distance and the frustum.
            const Visibility limits = visibility(*held);
            const bool mightBe = std::ranges::any_of(Camera::all(), [&](const Ref<Camera>& camera) {
                const View& view = viewOf(*camera);
                return (limits.layer & view.settings.layerMask) &&
                       (limits.drawDistanceSquared == math::kInfinity ||
                        held->distanceSquared(view.eye.position) <= limits.drawDistanceSquared) &&
                       view.frustum.touches(*held);
            });
            if (!mightBe) return false;
        }
        // A rider in plain view, posed anew each frame, is seen by the bones that reach farthest alone: the pose's
        // bounds hold their boxes, and a view that admits those with room to spare admits them.
        if (const std::optional<Bounds> part = skinned.partOfPose()) {
            constexpr float kRoom = 0.01f;
            const Visibility limits = visibility(*part);
            const bool surely = std::ranges::any_of(Camera::all(), [&](const Ref<Camera>& camera) {
                const View& view = viewOf(*camera);
                return view.admitsAllHolding(limits, *part, m_detail.group.get() == nullptr, kRoom) &&
                       view.frustum.reachesInto(*part, kRoom);
            });
            if (surely) {
                skinned.noteInView();
                return true;
            }
        }
    }
    const Bounds box = bounds();
    const Visibility limits = visibility(box);
    const bool seen = std::ranges::any_of(Camera::all(), [&](const Ref<Camera>& camera) {
        const View& view = viewOf(*camera);
        return view.admits(limits, box) && view.frustum.touches(box);
    });
    if (!seen && kind() == RendererKind::SkinnedMesh) static_cast<const SkinnedMeshRenderer*>(this)->noteOutOfView();
    return seen;
}

Visibility Renderer::visibility(const Bounds& box) const {
    Visibility limits{.center = box.center, .drawDistanceSquared = math::square(m_drawDistance)};
    if (m_place.enabled && !m_forcedOff) limits.layer = Layers::bit(object()->layer());
    limitByLevel(limits);
    // Other shaders may draw a tiny mesh as a wide glow.
    const bool isSolid = kind() == RendererKind::Mesh || kind() == RendererKind::SkinnedMesh;
    if (isSolid && !m_materials.empty() && isMergeable(m_materials.front()))
        limits.sizeSquared = box.size().lengthSquared();
    return limits;
}

void Renderer::limitByLevel(Visibility& limits) const {
    if (const LodGroup* group = m_detail.group) {
        const float size = group->worldSize();
        limits.center = group->worldCenter();
        limits.nearestSquared = math::square(size / m_detail.largest);
        if (m_detail.smallest > 0) limits.farthestSquared = math::square(size / m_detail.smallest);
    }
}

void Renderer::onEnable() {
    RenderWorld::get().enable(*this);
}

void Renderer::onDisable() {
    RenderWorld::get().disable(*this);
}

void Renderer::onDestroy() {
    leaveBatch();
}

void Renderer::collectSlots(const Mesh& mesh, const Mat4& matrix, std::vector<MeshDraw>& draws) const {
    if (mesh.subMeshCount() == 0) return;
    for (int slot = 0; slot < std::ssize(m_materials); ++slot) {
        const PropertySet& values = overrides(slot).empty() ? overrides() : overrides(slot);
        draws.push_back({.mesh = &mesh,
                         .material = m_materials[slot].get(),
                         .subMesh = std::min(slot, mesh.subMeshCount() - 1),
                         .matrix = matrix,
                         .overrides = values.empty() ? nullptr : &values});
    }
}

void Renderer::leaveBatch() {
    RenderWorld::get().unbatch(*this);
}

} // namespace engine
