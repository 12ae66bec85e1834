/*
 * Makes a box as a child object that draws the cube primitive stretched by its scale, with a
 * collider on request.
 */
#include "content/kit/Slab.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content {

void addSlab(std::string name, Vec3 centre, Vec3 size, const Asset<Material>& material, SceneObject& parent,
             bool solid) {
    const Ref<SceneObject> slab = SceneObject::create(std::move(name), &parent);
    // The position is in world space, but the scale is relative to `parent`.
    slab->transform()->setPosition(centre);
    slab->transform()->setLocalScale(size);
    MeshRenderer::addTo(*slab, primitives::cube(), {material});
    if (solid) slab->add<BoxCollider>();
}

} // namespace content
