#include "game/workshop/stereo/SeletorDeAudio.h"

#include "engine/platform/Device.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/PhoneServices.h"
#include "game/workshop/share/SaidaParaEscolher.h"

#include <filesystem>

namespace KelsaSomAutomotivo {
namespace {

using KelsaVadarez::SaidaParaEscolher;

constexpr const char* k_Classe = "com.kelsa.som.SeletorDeAudio";

std::string PastaDaCopia() {
    return Files::cachePath(SeletorDeAudio::Pasta);
}

/// The phone answers once, on a thread of its own, with the copy's path, a name and an error.
struct RetornoDoAndroid {
    SeletorDeAudio::Resposta Fim;

    void aoTerminar(const std::vector<std::string>& textos) const {
        const std::string caminho = !textos.empty() ? textos[0] : std::string();
        const std::string nome = textos.size() >= 3 ? textos[1] : std::string();
        const std::string erro = textos.size() >= 3 ? textos[2] : textos.size() == 2 ? textos[1] : std::string();
        SaidaParaEscolher::Responder([fim = Fim, caminho, nome, erro] { fim(caminho, nome, erro); }, true);
    }
};

} // namespace

bool SeletorDeAudio::Disponivel() {
    return true;
}

void SeletorDeAudio::Escolher(Resposta resposta) {
    if (!resposta) return;
    if (!Device::current().isMobile()) {
        // The game's own picker, for any file: the library itself says why a FLAC or an M4A does not play. The copy
        // in the hand-off folder is what the phone's side would leave there.
        FilePicker::pick({.kind = FilePicker::Kind::Song}, [resposta](std::string caminho, std::string erro) {
            if (caminho.empty()) return resposta("", "", erro);
            // A pipe would hold the copy for good and a device never ends: only an ordinary file is copied in.
            std::error_code tipo;
            if (!std::filesystem::is_regular_file(caminho, tipo))
                return resposta("", "", "isso não é um arquivo comum");
            const std::string copia = Files::join(PastaDaCopia(), Files::nameOf(caminho));
            Status feito = Files::createFolder(PastaDaCopia());
            if (feito) feito = Files::copy(caminho, copia);
            if (!feito) return resposta("", "", feito.error());
            resposta(copia, Files::stemOf(caminho), "");
        });
        return;
    }
    SaidaParaEscolher::Abrir([resposta] {
        try {
            Files::createFolder(PastaDaCopia());
            Device::current().phoneServices().callApp(
                k_Classe, "abrir", {Json(PastaDaCopia())},
                [r = RetornoDoAndroid{resposta}](const std::vector<std::string>& textos) { r.aoTerminar(textos); });
        } catch (const std::exception& e) {
            SaidaParaEscolher::NaoAbriu();
            resposta("", "", e.what());
        }
    });
}

} // namespace KelsaSomAutomotivo
