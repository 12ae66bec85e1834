#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"

/// The flat look of the pause screen, which the settings screen shares so that one leads into the other.
namespace KelsaUI::EstiloDoPause {

inline constexpr Color k_Pagina = Color::bytes(224, 225, 227);
inline constexpr Color k_Escuro = Color::bytes(36, 36, 36);
inline constexpr Color k_Branco = Color::white();
inline constexpr Color k_Verde = Color::bytes(16, 201, 85);
inline constexpr Color k_Laranja = Color::bytes(255, 135, 11);
inline constexpr Color k_Roxo = Color::bytes(165, 44, 255);
inline constexpr Color k_Azul = Color::bytes(16, 165, 216);

// The column of big buttons at the left, and the panel beside it.
inline constexpr float k_ColunaX = 53;
inline constexpr float k_ColunaL = 476;
inline constexpr float k_BotaoA = 193;
inline constexpr float k_Faixa = 16;
inline constexpr float k_PainelX = 550;
inline constexpr float k_PainelY = 153;
inline constexpr float k_PainelL = 1600;
inline constexpr float k_PainelA = 889;

struct BotaoDaColuna {
    Ref<Picture> Fundo;
    Ref<Picture> Icone;
    Ref<Label> Rotulo;
    Ref<Button> Botao;
};

/// A sprite of the folder "PauseNq2/"; null, with a warning, when it is missing.
Asset<Sprite> Arte(std::string_view nome);

Ref<Label> Texto(const SceneEntity* pai, std::string nome, const Placement& lugar, std::string_view texto,
                 float tamanho, Color cor = k_Escuro, TextAlign alinhamento = TextAlign::Left);

/// The back arrow, named `nomeDoVoltar`, and the title beside it. Returns the arrow's button.
Ref<Button> Cabecalho(const SceneEntity* pai, std::string nomeDoVoltar, std::string_view titulo);

/// Named after its label, `topo` below the top of its parent.
BotaoDaColuna Acao(const SceneEntity* pai, float topo, std::string_view rotulo, Asset<Sprite> icone, Color faixa,
                   bool escuro);

} // namespace KelsaUI::EstiloDoPause
