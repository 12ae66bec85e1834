#pragma once

#include "engine/Prelude.h"

#include <functional>

namespace engine {
class Texture;
}

namespace KelsaVadarez {

/// The workshop's store of pictures imported from the phone's gallery.
class ImagensDaVadarez {
public:
    /// The folder that holds them.
    static std::string Pasta();
    /// Whether this device can pick a picture from its gallery.
    static bool PodeImportar();

    struct Imagem {
        std::string Id;
        bool Importada = true; ///< False for the moulds that ship with the game.
    };
    /// A section's pictures, in the store's order.
    static std::vector<Imagem> Lista(std::string_view secao);
    static Asset<Texture> Miniatura(const Imagem& imagem);
    /// Opens the gallery; answers on the main thread with the new picture's id, or an empty id and why (none when
    /// the player cancelled).
    static void Importar(std::string_view secao, std::function<void(std::string id, std::string erro)> aoTerminar);
};

} // namespace KelsaVadarez
