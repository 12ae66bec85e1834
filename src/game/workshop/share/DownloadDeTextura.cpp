/*
 * Saves a texture as a PNG in the temporary folder and hands it to
 * ArquivosDoAparelho::Compartilhar, which reports the outcome. A failure on the way is thrown and
 * ends in one catch that passes its message to the callback.
 */
#include "game/workshop/DownloadDeTextura.h"

#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "game/boot/language/Idioma.h"
#include "game/workshop/share/ArquivosDoAparelho.h"

namespace KelsaVadarez {

namespace {

/// What no file system takes in a name becomes '_'.
std::string NomeSeguro(std::string_view nome) {
    // Works byte by byte and keeps the length: "a/b:c" gives "a_b_c". The unsigned cast lets
    // accented UTF-8 letters through, whose bytes could otherwise be negative and fall below 32.
    std::string seguro(nome);
    for (char& c : seguro)
        if (static_cast<unsigned char>(c) < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return seguro;
}

Result<Image> Pixels(const Texture& textura) {
    // Pixels still in memory are used as they are, which spares the drawing and the read back.
    if (!textura.image().empty()) return textura.image();
    // Its pixels live on the graphics chip only: drawn into a target of its size and read back.
    const Asset<RenderTexture> alvo = RenderTexture::create(textura.width(), textura.height());
    Graphics::blit(textura, *alvo);
    return alvo->read();
}

} // namespace

void DownloadDeTextura::Baixar(Asset<Texture> textura, std::string_view nome,
                               std::function<void(bool ok, std::string texto)> aoTerminar) {
    if (!aoTerminar) aoTerminar = [](bool, std::string) {};
    if (!textura) return aoTerminar(false, "Textura indisponível.");
    try {
        const Result<Image> imagem = Pixels(*textura);
        if (!imagem) throw std::runtime_error(imagem.error());
        const Result<std::vector<std::uint8_t>> png = imagem->encodePng();
        if (!png) throw std::runtime_error(png.error());
        const std::string limpo = NomeSeguro(nome);
        const std::string caminho = Files::join(ArquivosDoAparelho::PastaTemporaria(), limpo + ".png");
        if (const Status escrito = Files::writeBytes(caminho, *png); !escrito)
            throw std::runtime_error(escrito.error());
        // The callback is passed as a copy, not moved, because the catch below may still need it.
        ArquivosDoAparelho::Compartilhar(caminho, KelsaIdioma::Idioma::F("Textura {0}", limpo), aoTerminar);
    } catch (const std::exception& e) {
        aoTerminar(false, e.what());
    }
}

} // namespace KelsaVadarez
