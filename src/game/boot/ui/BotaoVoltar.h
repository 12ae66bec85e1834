#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"

namespace KelsaUI {

/// The back button of a full-screen page, like every other screen's: a copy of a loaded screen's "Botao voltar"
/// without its listeners, or, with none loaded, a plain one labelled "VOLTAR".
struct BotaoVoltar {
    static constexpr const char* k_Nome = "Botao voltar";

    /// A graphic to re-theme on every open, with its colour in the light theme.
    struct Cor {
        Ref<Graphic> Grafico;
        Color Base;
    };

    Ref<Button> Botao;
    std::vector<Cor> Cores;

    /// At (50, 27) from the top left: 113 x 107 when copied, 160 x 107 when plain, in `fundo`.
    static BotaoVoltar Criar(const SceneEntity* pai, Color fundo, Asset<Font> fonte);
};

} // namespace KelsaUI
