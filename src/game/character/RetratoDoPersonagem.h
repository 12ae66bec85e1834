#pragma once

#include "engine/Prelude.h"

namespace engine {
class Texture;
}

namespace KelsaPersonagem {

/// Round portraits of character templates, each taken once on a stage far below the world.
class RetratoDoPersonagem {
public:
    static constexpr int k_Lado = 256;

    /// Null when the template is missing or has nothing to see.
    static Asset<Texture> De(const std::string& caminho);
    static void Reiniciar();
};

} // namespace KelsaPersonagem
