/*
 * Joins renderer bounds into one world box and derives a centre, a size and a marker from it.
 * GetBiggestMesh works apart from that, comparing each mesh renderer's local bounds.
 */
#include "game/car/util/Vekt_GetBounds.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

std::optional<Bounds> Vekt_GetBounds::GetBounds(const Transform& root) {
    // Starts empty rather than as a zero box, which would pull the world origin into the result.
    std::optional<Bounds> all;
    for (const Ref<Renderer>& renderer : root.getAllInChildren<Renderer>()) {
        if (renderer->kind() == RendererKind::Trail || renderer->kind() == RendererKind::Particles) continue;
        if (all)
            all->encapsulate(renderer->bounds());
        else
            all = renderer->bounds();
    }
    return all;
}

Vec3 Vekt_GetBounds::GetBoundsCenter(const Transform& root) {
    return GetBounds(root).value_or(Bounds()).center;
}

float Vekt_GetBounds::MaxBoundsExtent(Transform& root) {
    // World boxes are axis-aligned and grow when the object turns: a 4 by 2 shape at 45 degrees
    // would give about 2.12 instead of 2. The root is therefore unrotated for the measurement and
    // then put back.
    const Quat rotation = root.localRotation();
    root.setRotation(Quat::identity());
    const Vec3 extents = GetBounds(root).value_or(Bounds()).extents;
    root.setLocalRotation(rotation);
    return std::max({extents.x, extents.y, extents.z});
}

Ref<MeshRenderer> Vekt_GetBounds::GetBiggestMesh(const Transform& root) {
    Ref<MeshRenderer> biggest;
    float longest = -1;
    for (const Ref<MeshRenderer>& renderer : root.getAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh()) continue;
        const float diagonal = renderer->localBounds().size().length();
        // On a tie the first one found stays.
        if (diagonal <= longest) continue;
        longest = diagonal;
        biggest = renderer;
    }
    return biggest;
}

Ref<Transform> Vekt_GetBounds::CreateCenterMarker(const Transform& root) {
    const Ref<Transform> marker = SceneObject::create("_CenterPosition", &root)->transform();
    if (const std::optional<Bounds> bounds = GetBounds(root)) marker->setPosition(bounds->center);
    return marker;
}
