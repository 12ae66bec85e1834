#pragma once

#include "engine/Prelude.h"

namespace engine {
class Texture;
} // namespace engine

namespace KelsaPersonagem {

/// One helmet on sale: its template object and the game's own paints for it.
struct ModeloDeCapacete {
    std::string Id;
    Ref<SceneObject> Molde;
    std::vector<Asset<Texture>> Texturas;
};

/// Whose chosen helmet is meant.
enum class DonoDoCapacete : int32_t { Piloto = 0, Parceiro = 1 };

} // namespace KelsaPersonagem
