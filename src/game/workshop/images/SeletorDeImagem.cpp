/*
 * Lets the player choose a picture and hands the callback a path in the cache folder, or no path
 * and a reason. Away from mobile, the game's file picker opens and the chosen file is read and
 * copied here. On mobile, the platform's picker class is given a destination path, and its answer
 * comes back through RetornoDoAndroid.
 */
#include "game/workshop/images/SeletorDeImagem.h"

#include "engine/platform/Device.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/PhoneServices.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/share/ArquivosDoAparelho.h"
#include "game/workshop/share/SaidaParaEscolher.h"

namespace KelsaVadarez {

bool SeletorDeImagem::Disponivel() {
    return true;
}

void SeletorDeImagem::Escolher(AoEscolher fim) {
    if (!fim) return;
    if (!Device::current().isMobile()) {
        // The game's own picker; the store reads a copy, so that deleting it never touches the player's file.
        FilePicker::pick(
            {FilePicker::Kind::Picture, {".png", ".jpg", ".jpeg"}}, [fim](std::string caminho, std::string erro) {
                // An empty path ends the request without a copy, and the picker's text is passed
                // on as it came.
                if (caminho.empty()) return fim(std::nullopt, erro);
                const std::optional<ImagensDaVadarez::Bytes> bytes = ImagensDaVadarez::LerEscolhida(caminho, erro);
                if (!bytes) return fim(std::nullopt, erro);
                const std::string copia = Files::cachePath(ArquivosDoAparelho::NomeDeCopia(""));
                if (const Status feito = Files::writeBytes(copia, *bytes); !feito)
                    return fim(std::nullopt, feito.error());
                fim(copia, {});
            });
        return;
    }
    SaidaParaEscolher::Abrir([fim] {
        try {
            const std::string destino = Files::cachePath(ArquivosDoAparelho::NomeDeCopia(""));
            // The cache folder must exist before the platform class is given a destination inside
            // it.
            Files::createFolder(Files::cacheFolder());
            Device::current().phoneServices().callApp(
                std::string(k_Classe), "abrir", {Json(destino), Json(ImagensDaVadarez::LadoMaximo())},
                [r = RetornoDoAndroid{fim, true}](const std::vector<std::string>& textos) { r.aoTerminar(textos); });
        } catch (const std::exception& e) {
            // SaidaParaEscolher is told first, then the callback runs with the exception's text as
            // the reason.
            SaidaParaEscolher::NaoAbriu();
            fim(std::nullopt, e.what());
        }
    });
}

} // namespace KelsaVadarez
