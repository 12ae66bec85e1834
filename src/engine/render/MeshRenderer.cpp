/*
 * Turns a mesh and its materials into draws at the object's current transform, and takes the
 * renderer out of its static batch when its mesh or static flag changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Ref<MeshRenderer> MeshRenderer::addTo(SceneObject& object, Asset<Mesh> mesh, std::vector<Asset<Material>> materials) {
    const Ref<MeshRenderer> renderer = object.add<MeshRenderer>();
    renderer->setMesh(std::move(mesh));
    renderer->setMaterials(std::move(materials));
    return renderer;
}

void MeshRenderer::markStatic(SceneObject& root) {
    for (const Ref<MeshRenderer>& renderer : root.getAllInChildren<MeshRenderer>(Inactive::Include))
        renderer->setStatic(true);
}

Asset<Mesh> MeshRenderer::mesh() const {
    return m_mesh;
}

void MeshRenderer::setMesh(Asset<Mesh> mesh) {
    // Setting the same mesh again keeps the batch.
    if (m_mesh == mesh) return;
    m_mesh = std::move(mesh);
    leaveBatch();
}

void MeshRenderer::setStatic(bool isStatic) {
    // The exchange yields the old flag, so only a flip, either way, leaves the batch.
    if (std::exchange(m_static, isStatic) != isStatic) leaveBatch();
}

Bounds MeshRenderer::localBounds() const {
    return m_mesh ? m_mesh->bounds() : Bounds();
}

void MeshRenderer::collectDraws(const Viewpoint&, std::vector<MeshDraw>& draws) {
    if (m_mesh) collectSlots(*m_mesh, transform()->localToWorld(), draws);
}

void MeshRenderer::collectShadowDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) {
    // A casting mesh stands in at the same transform; without one, the ordinary draws cast the
    // shadow.
    if (const Mesh* casting = castingMesh()) return collectSlots(*casting, transform()->localToWorld(), draws);
    collectDraws(viewpoint, draws);
}

} // namespace engine
