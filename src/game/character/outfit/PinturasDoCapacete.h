#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/ModeloDeCapacete.h"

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
};

} // namespace KelsaPersonagem
