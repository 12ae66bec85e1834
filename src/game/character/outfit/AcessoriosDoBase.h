#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
}

namespace KelsaPersonagem {

/// The base character's head and bag accessories.
class AcessoriosDoBase {
public:
    /// The material of the accessory whose texture piece is `peca`: the worn one first, else the catalogue's.
    static Asset<engine::Material> MaterialDaPeca(std::string_view peca);
};

} // namespace KelsaPersonagem
