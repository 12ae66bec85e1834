#pragma once

#include "engine/Prelude.h"
#include "engine/core/Result.h"

namespace engine {
class Image;
} // namespace engine

namespace KelsaCelular {

/// Names and writes the player's photos.
class ArquivoDeFoto {
public:
    static std::string Pasta();
    static std::string NomeDeAgora();
    /// Writes a PNG and returns its path. A name that is taken gets a suffix: no photo ever replaces another.
    static Result<std::string> Gravar(const Image& foto, const std::string& nome, const std::string& pasta = Pasta());
};

} // namespace KelsaCelular
