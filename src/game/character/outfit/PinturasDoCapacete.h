#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/ModeloDeCapacete.h"

#include <optional>

namespace engine {
class Texture;
} // namespace engine

namespace KelsaPersonagem {

/// Paints of a helmet model. An empty id is the model's own base texture.
class PinturasDoCapacete {
public:
    /// "orig:" and the index; empty for 0.
    static std::string DoJogo(int indice);
    static std::string PinturaEmUso(DonoDoCapacete dono, const ModeloDeCapacete& modelo);
    static Asset<Texture> Textura(const ModeloDeCapacete& modelo, const std::string& pintura);
    static bool EhImportada(std::string_view pintura);
    static std::optional<std::vector<uint8_t>> BytesDaPintura(std::string_view modelo, std::string_view pintura);
};

} // namespace KelsaPersonagem
