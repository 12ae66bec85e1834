#pragma once

#include "engine/Prelude.h"

namespace KelsaBlitz {

/// Steers a walker that is moved by code around whatever stands right in front of his knees. It plans no path: it
/// turns a little to one side or the other, trying first the side that worked last time.
class DesvioNoCaminho {
public:
    static constexpr float k_AlturaDoJoelho = 0.55f;
    static constexpr float k_Alcance = 1.3f;
    static constexpr std::array<float, 4> k_Angulos{25, 50, 75, 100};

    /// The way to walk: `desejada` when it is clear, else the smallest clear turn. `lado` (+1 or -1; 0 reads as +1)
    /// is the side to try first, and becomes the side of the turn taken.
    static Vec3 Direcao(Vec3 pe, Vec3 desejada, float distancia, float raio, Ref<Transform> eu, Ref<Transform> ignorar,
                        bool soEstatico, int& lado);

    /// Whether a sphere moved from `origem` along `dir` for `alcance` metres runs into an obstacle: walls and kerb
    /// faces, never floors, the walker himself, officers or characters.
    static bool Fechado(Vec3 origem, Vec3 dir, float alcance, float raio, Ref<Transform> eu, Ref<Transform> ignorar,
                        bool soEstatico);
};

} // namespace KelsaBlitz
