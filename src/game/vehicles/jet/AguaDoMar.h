#pragma once

#include "engine/Prelude.h"

namespace KelsaJet {

/// The city's sea: its level, the rectangle it covers, its waves, its bed and the depth of its water. It finds the
/// sea's look in the scene on demand and measures the surface once.
class AguaDoMar {
public:
    /// Layers that count as the sea bed: every layer but 1, 2, 5, 8, 11, 25 and 28 to 31.
    static constexpr LayerMask Solido =
        ~(Layers::bit(1) | Layers::bit(2) | Layers::bit(5) | Layers::bit(8) | Layers::bit(11) | Layers::bit(25) |
          Layers::bit(28) | Layers::bit(29) | Layers::bit(30) | Layers::bit(31));

    /// x min, z min, width and depth on the ground plane.
    struct Retangulo {
        float x = 0, z = 0, largura = 0, profundidade = 0;
    };

    static bool Existe();
    static float Nivel();
    static Retangulo Area();
    /// Whether the point's x and z lie over the sea; its height does not matter.
    static bool NoMar(Vec3 ponto);
    /// The water surface over the point for that depth of water; minus infinity off the sea.
    static float Altura(Vec3 ponto, float profundidade);
    /// The height of the solid bed under the point, skipping what is under `ignorar`.
    static bool Fundo(Vec3 ponto, float& y, const Transform* ignorar = nullptr);
    static float Profundidade(Vec3 ponto);

    static void NoBoot();

private:
    static void Procurar();
};

} // namespace KelsaJet
