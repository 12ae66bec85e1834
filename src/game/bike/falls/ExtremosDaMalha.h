#pragma once

#include "engine/Prelude.h"

namespace engine {
class Mesh;
}

namespace KelsaBikeIntegration {

/// A mesh's outermost vertices: enough of its shape to rest it on the ground.
class ExtremosDaMalha {
public:
    static constexpr int k_Direcoes = 62;

    /// In the mesh's space, measured once and kept. None for a null or empty mesh.
    static std::span<const Vec3> Pontos(const Asset<Mesh>& malha);
    static void NoBoot();
};

} // namespace KelsaBikeIntegration
