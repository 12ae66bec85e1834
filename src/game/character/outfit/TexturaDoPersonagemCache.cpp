#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/TexturaDoPersonagem.h"

namespace KelsaPersonagem {
namespace {

struct Composicao {
    Asset<Texture> pronta;
    std::uint32_t assinaturaPronta = 0;
    bool montando = false;
    std::shared_ptr<CustomizacaoDoPersonagem> pedida;
    std::uint32_t assinaturaPedida = 0;
    bool pedidaDeBermuda = false;
    std::vector<TexturaDoPersonagem::AoFicarPronta> esperando;
    std::map<std::string, TexturaDoPersonagem::PecaPronta> pecas;
};
Static<Composicao> s_Composicao;

} // namespace

const Asset<Texture>& TexturaDoPersonagem::Pronta() {
    return s_Composicao.pronta;
}

void TexturaDoPersonagem::Soltar() {
    s_Composicao.pronta = {};
    s_Composicao.assinaturaPronta = 0;
}

void TexturaDoPersonagem::ZerarComposicao() {
    *s_Composicao = {};
}

void TexturaDoPersonagem::SoltarParaProva() {
    Soltar();
}

void TexturaDoPersonagem::SoltarPecas() {
    for (auto& [recurso, peca] : s_Composicao.pecas) {
        if (peca.Montando) continue;
        peca.Textura = {};
        peca.Assinatura = 0;
    }
    const std::string pasta = CustomizacaoDoPersonagem::Pasta();
    if (!Files::folderExists(pasta)) return;
    for (const std::string& caminho : Files::list(pasta)) {
        const std::string nome = Files::nameOf(caminho);
        if (nome.starts_with("peca_") && nome.ends_with(".gpu")) (void)Files::remove(caminho);
    }
}

} // namespace KelsaPersonagem
