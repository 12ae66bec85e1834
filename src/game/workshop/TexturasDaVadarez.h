#pragma once

#include "engine/Prelude.h"

namespace engine {
class Texture;
}

namespace KelsaVadarez {

/// The workshop's generated finishes, and the gains that tint a texture to a wanted colour.
class TexturasDaVadarez {
public:
    static constexpr int k_Tamanho = 256;

    /// Finish 1 carbon fibre, 2 wood, 3 leather, 4 brushed aluminium; made once; none for other numbers.
    static Asset<Texture> Gerada(int acabamento);
    /// The per-channel linear multiplier that makes the texture come out in `cor` (gamma space) on average.
    static Vec4 GanhoPara(Color cor, const Asset<Texture>& textura, float teto);
    static float Ganho(float desejado, float media, float teto);
    /// Measured once per texture on a 16 x 16 reduction.
    static Color MediaLinear(const Asset<Texture>& textura);
    static void NoBoot();
};

} // namespace KelsaVadarez
