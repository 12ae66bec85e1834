#pragma once

#include "game/boot/ui/TemaDaInterface.h"

// The look that the garage screen's files share.
namespace KelsaVeiculos {

constexpr Color k_Roxo{0.647f, 0.173f, 1, 1};
constexpr Color k_Verde{0.063f, 0.788f, 0.333f, 1};
constexpr Color k_Laranja{1, 0.529f, 0.043f, 1};
constexpr Color k_Azul{0.17f, 0.45f, 0.85f, 1};
constexpr Color k_Branco{1, 1, 1, 1};
// These follow the theme.
constexpr Color k_Fundo{0.878f, 0.882f, 0.890f, 1};
constexpr Color k_Cartao{1, 1, 1, 1};
constexpr Color k_Tinta{0.149f, 0.149f, 0.149f, 1};
constexpr Color k_Cinza{0.46f, 0.46f, 0.46f, 1};
constexpr Color k_Apagado{0.8f, 0.8f, 0.8f, 1};
constexpr Color k_BotaoVoltar{0.141f, 0.141f, 0.141f, 1};

constexpr float k_LarguraDaLista = 560;
constexpr float k_AlturaDaLista = 860;
constexpr float k_AlturaDoCartao = 170;
constexpr float k_PassoDaLista = 192;
constexpr float k_MenorLetraDoBotao = 28;
constexpr float k_LetraDoBotao = 50;

inline Color NoTema(Color cor) {
    return KelsaUI::TemaDaInterface::Cor(cor);
}

/// How an action button is drawn.
struct EstiloDoBotao {
    Color Cor;
    Color CorDoTexto;
    bool Ativo = true;
    bool Anuncio = false;

    /// Greyed unless `pronto`, but it takes the tap either way, to say why not.
    static EstiloDoBotao Aceso(Color cor, bool pronto = true) {
        return pronto ? EstiloDoBotao{cor, k_Branco} : EstiloDoBotao{NoTema(k_Apagado), NoTema(k_Cinza)};
    }
    static EstiloDoBotao Desligado(Color corDoTexto) { return {NoTema(k_Apagado), NoTema(corDoTexto), false}; }
    EstiloDoBotao ComAnuncio() const { return {Cor, CorDoTexto, Ativo, true}; }
};

} // namespace KelsaVeiculos
