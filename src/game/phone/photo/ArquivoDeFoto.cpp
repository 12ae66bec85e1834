/*
 * Turns an image into a PNG on disk and returns its path, or the first failure met on the way. The
 * encoding comes first, so an image that fails to encode creates no folder.
 */
#include "game/phone/photo/ArquivoDeFoto.h"

#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"

namespace KelsaCelular {

std::string ArquivoDeFoto::Pasta() {
    return Files::dataPath("Fotos");
}

std::string ArquivoDeFoto::NomeDeAgora() {
    return "foto_" + DateTime::localNow().format("yyyyMMdd_HHmmss") + ".png";
}

Result<std::string> ArquivoDeFoto::Gravar(const Image& foto, const std::string& nome, const std::string& pasta) {
    const Result<std::vector<uint8_t>> png = foto.encodePng();
    if (!png) return Failure{png.error()};
    if (const Status criou = Files::createFolder(pasta); !criou) return Failure{criou.error()};
    std::string caminho = Files::join(pasta, nome);
    // With foto.png taken it tries foto_2.png, then foto_3.png, until a path is free.
    for (int copia = 2; Files::exists(caminho); ++copia)
        caminho = Files::join(pasta, text::format("{0}_{1}.png", Files::stemOf(nome), copia));
    if (const Status gravou = Files::writeBytes(caminho, *png); !gravou) return Failure{gravou.error()};
    return caminho;
}

} // namespace KelsaCelular
