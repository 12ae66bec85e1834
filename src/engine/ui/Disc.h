#pragma once

#include "engine/ui/UiMesh.h"

namespace engine {

/// A fan of `sides` triangles, whose first rim vertex is to the right of the centre.
inline void addDisc(UiMesh& mesh, Vec2 center, float radius, int sides, Color32 color) {
    const int hub = mesh.addVertex(center, color);
    for (int side = 0; side < sides; ++side) {
        const float turn = math::kTau * float(side) / float(sides);
        mesh.addVertex(center + Vec2(std::cos(turn), std::sin(turn)) * radius, color);
        mesh.addTriangle(hub, hub + 1 + side, hub + 1 + (side + 1) % sides);
    }
}

} // namespace engine
