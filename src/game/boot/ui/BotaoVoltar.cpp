/*
 * Builds a page's back button by cloning one found among the loaded buttons, or from a panel and a
 * label when there is none. Either way it gathers the graphics and their base colours in `Cores`,
 * and leaves the press for the caller to fill.
 */
#include "game/boot/ui/BotaoVoltar.h"

#include "engine/ui/Button.h"
#include "engine/ui/Font.h"

namespace KelsaUI {
namespace {

constexpr Color k_Branco{1, 1, 1, 1};

Ref<Button> Modelo() {
    for (const Ref<Button>& botao : Find::all<Button>(Inactive::Include))
        // A template's button is no screen's.
        if (botao->name() == BotaoVoltar::k_Nome && botao->object()->scene().isValid()) return botao;
    return nullptr;
}

} // namespace

BotaoVoltar BotaoVoltar::Criar(const SceneEntity* pai, Color fundo, Asset<Font> fonte) {
    BotaoVoltar feito;
    if (const Ref<Button> modelo = Modelo()) {
        feito.Botao = clone(modelo, pai);
        feito.Botao->object()->setActive(true);
        // A press on the copy must not run what the model's own screen does.
        feito.Botao->clicked.clear();
        feito.Botao->uiRect()->place(Placement::topLeft(50, 27, 113, 107));
        // Only the picture on the button's own object takes `fundo`; those on its children start
        // white.
        for (const Ref<Picture>& imagem : feito.Botao->getAllInChildren<Picture>(Inactive::Include))
            feito.Cores.push_back({imagem, imagem->object() == feito.Botao->object() ? fundo : k_Branco});
        return feito;
    }
    const Ref<Picture> face = ui::panel(pai, k_Nome, Placement::topLeft(50, 27, 160, 107), fundo);
    feito.Botao = ui::makeButton(face);
    feito.Cores.push_back({face, fundo});
    const Ref<Label> rotulo =
        ui::label(face, "Rotulo", Placement::fill(), "VOLTAR", 40, k_Branco, TextAlign::Center, std::move(fonte));
    rotulo->setTouchable(false);
    feito.Cores.push_back({rotulo, k_Branco});
    return feito;
}

} // namespace KelsaUI
