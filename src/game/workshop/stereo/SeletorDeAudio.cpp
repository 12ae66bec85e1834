#include "game/workshop/stereo/SeletorDeAudio.h"

#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "game/workshop/share/SaidaParaEscolher.h"

namespace KelsaSomAutomotivo {

bool SeletorDeAudio::Disponivel() {
    return true;
}

void SeletorDeAudio::Escolher(Resposta resposta) {
    KelsaVadarez::SaidaParaEscolher::Abrir([resposta] {
        // Any file: the library itself says why a FLAC or an M4A does not play.
        FilePicker::pick({.kind = FilePicker::Kind::Song}, [resposta](std::string caminho, std::string erro) {
            KelsaVadarez::SaidaParaEscolher::Responder(
                [resposta, caminho, erro] {
                    resposta(caminho, caminho.empty() ? std::string() : Files::stemOf(caminho), erro);
                },
                true);
        });
    });
}

} // namespace KelsaSomAutomotivo
