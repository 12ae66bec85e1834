#pragma once

#include "engine/Prelude.h"

// The colours of the menu's screens, in the light theme; the neutral ones pass through the theme where they are used.
namespace KelsaMenu::cores {

constexpr Color k_Roxo{0.647f, 0.173f, 1, 1};
constexpr Color k_Fundo{0.878f, 0.882f, 0.89f, 1};
constexpr Color k_Cartao{1, 1, 1, 1};
constexpr Color k_Linha{0.94f, 0.94f, 0.95f, 1};
constexpr Color k_Tinta{0.149f, 0.149f, 0.149f, 1};
constexpr Color k_Cinza{0.46f, 0.46f, 0.46f, 1};
constexpr Color k_Apagado{0.8f, 0.8f, 0.8f, 1};
constexpr Color k_BotaoVoltar{0.141f, 0.141f, 0.141f, 1};
constexpr Color k_Verde{0.063f, 0.788f, 0.333f, 1};
constexpr Color k_Laranja{1, 0.529f, 0.043f, 1};
constexpr Color k_Instagram{0.86f, 0.16f, 0.46f, 1};
constexpr Color k_Branco{1, 1, 1, 1};

} // namespace KelsaMenu::cores
