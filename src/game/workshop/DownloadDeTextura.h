#pragma once

#include "engine/Prelude.h"

#include <functional>

namespace engine {
class Texture;
}

namespace KelsaVadarez {

/// Hands a texture to the device's share sheet, so that the player can save it and paint over it elsewhere.
class DownloadDeTextura {
public:
    /// Answers on the main thread with whether it worked and, when not, what to tell the player.
    static void Baixar(Asset<Texture> textura, std::string_view nome,
                       std::function<void(bool ok, std::string texto)> aoTerminar);
};

} // namespace KelsaVadarez
