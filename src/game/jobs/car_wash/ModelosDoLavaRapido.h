#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class Shader;
} // namespace engine

namespace KelsaLavaRapido {

/// The car wash's art: what the built-in resources under `Pasta` lack is made in code, once.
class ModelosDoLavaRapido {
public:
    static constexpr std::string_view Pasta = "LavaRapido/";

    /// A new dirt-overlay material for one vehicle, or null, with a warning, when the dirt shader is missing.
    static Asset<Material> NovaSujeira();
    /// Forgets what was made.
    static void Zerar();
};

} // namespace KelsaLavaRapido
