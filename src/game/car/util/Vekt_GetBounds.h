#pragma once

#include "engine/Prelude.h"

namespace engine {
class MeshRenderer;
} // namespace engine

/// Measures the active renderers at and below a transform, leaving out trails and particles.
struct Vekt_GetBounds {
    /// In the world; empty when nothing is drawn.
    static std::optional<Bounds> GetBounds(const Transform& root);
    /// Zero when nothing is drawn.
    static Vec3 GetBoundsCenter(const Transform& root);
    /// The largest half-size, with the root unrotated.
    static float MaxBoundsExtent(Transform& root);
    /// The one whose mesh has the longest diagonal.
    static Ref<MeshRenderer> GetBiggestMesh(const Transform& root);
    /// A new child "_CenterPosition" at the centre of the bounds, turned like the root.
    static Ref<Transform> CreateCenterMarker(const Transform& root);
};
