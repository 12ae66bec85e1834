/*
 * Rebuilds a graphic's mesh on demand and judges whether the graphic can be seen. `mesh` reuses
 * the last result until a change is marked or the rectangle differs, and stamps each rebuild from
 * a counter shared by all graphics. `isVisible` leaves the mesh alone and works from the inherited
 * opacity and clip.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshModifier.h"

#include "engine/Core.h"
#include "engine/ui/draw/CanvasWalk.h"

namespace engine {
namespace {

/// Fainter than this cannot be read.
constexpr float kFaintestVisible = 0.02f;

Static<std::uint64_t> s_meshesBuilt;

} // namespace

void Graphic::setColor(Color color) {
    change(m_color, color);
}

void Graphic::setMaterial(Asset<Material> material) {
    m_material = std::move(material);
}

Asset<Texture> Graphic::texture() const {
    return nullptr;
}

std::uint64_t Graphic::meshesBuilt() {
    return s_meshesBuilt;
}

const UiMesh& Graphic::mesh() {
    checkForChanges();
    if (!m_changed && m_meshRect == rect()) return m_mesh;
    // Cleared before the build, so a `markChanged` made during it still counts for the next call.
    m_changed = false;
    m_meshRect = rect();
    m_mesh.clear();
    const bool built = guarded(typeName(), [&] {
        buildMesh(m_mesh);
        if (const Ref<MeshModifier> modifier = get<MeshModifier>()) modifier->modifyMesh(m_mesh);
        if (std::ranges::any_of(m_mesh.indices, [&](std::uint32_t index) { return index >= m_mesh.vertices.size(); }))
            throw std::out_of_range("a triangle names a vertex that was not added");
    });
    // A failed build leaves an empty mesh, which gets a new stamp as well, so the old one is not
    // taken for current.
    if (!built) m_mesh.clear();
    m_meshBounds = m_mesh.bounds();
    m_meshStamp = ++*s_meshesBuilt;
    return m_mesh;
}

bool Graphic::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    const auto state = ui::Inherited::at(*transform());
    // The factors multiply: 0.1 × 0.5 × 0.3 = 0.015 already counts as invisible.
    if (!state || state->opacity * m_color.a * m_tint.a < kFaintestVisible) return false;

    // Text often spills out of a rectangle of no size.
    const Rect box = state->boxOf(Insets::all(-0.5f).shrink(rect()));
    if (box.width == 0 || box.height == 0 || state->clip.width == 0 || state->clip.height == 0) return false;
    const Ref<Canvas> root = uiRect()->rootCanvas();
    return box.overlaps(state->clip) && (root->mode() == Canvas::Mode::World || box.overlaps(root->rect()));
}

} // namespace engine
