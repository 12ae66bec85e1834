/*
 * Builds the pieces that the pause screens share, at fixed places within their parents. The
 * composite pieces lay out a panel, add art and text through the smaller helpers here, and turn
 * the whole panel into the button. They attach no click handler: that is left to whoever receives
 * the button.
 */
#include "game/boot/pause/EstiloDoPause.h"

#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaUI::EstiloDoPause {

Asset<Sprite> Arte(std::string_view nome) {
    const Asset<Sprite> arte = Resources::load<Sprite>(fmt::format("PauseNq2/{}", nome));
    if (!arte) Log::warning("[Pause] sem a arte Resources/PauseNq2/{}", nome);
    return arte;
}

Ref<Label> Texto(const SceneEntity* pai, std::string nome, const Placement& lugar, std::string_view texto,
                 float tamanho, Color cor, TextAlign alinhamento) {
    return ui::label(pai, std::move(nome), lugar, texto, tamanho, cor, alinhamento,
                     KelsaTrabalhos::RecursosDaConclusao::Fonte());
}

Ref<Button> Cabecalho(const SceneEntity* pai, std::string nomeDoVoltar, std::string_view titulo) {
    const Ref<Picture> voltar = ui::panel(pai, std::move(nomeDoVoltar), Placement::topLeft(50, 27, 113, 107), k_Escuro);
    ui::picture(voltar, "Seta", Placement::topLeft(22, 22, 69, 55), Arte("seta_voltar"));
    Texto(pai, "Titulo", Placement::topLeft(212, 27, 900, 107), titulo, 84);
    return ui::makeButton(voltar);
}

BotaoDaColuna Acao(const SceneEntity* pai, float topo, std::string_view rotulo, Asset<Sprite> icone, Color faixa,
                   bool escuro) {
    // The strip takes the bottom 16 of the 193, leaving 177. The icon, 115 high and placed at 31,
    // is centred in that rest, not in the whole button.
    constexpr float alturaUtil = k_BotaoA - k_Faixa;
    const Color tinta = escuro ? k_Branco : k_Escuro;

    BotaoDaColuna acao;
    acao.Fundo = ui::panel(pai, std::string(rotulo), Placement::topLeft(k_ColunaX, topo, k_ColunaL, k_BotaoA),
                           escuro ? k_Escuro : k_Branco);
    ui::panel(acao.Fundo, "Faixa", Placement::topLeft(0, alturaUtil, k_ColunaL, k_Faixa), faixa);
    acao.Icone = ui::picture(acao.Fundo, "Icone", Placement::topLeft(31, 31, 115, 115), std::move(icone), tinta);
    acao.Rotulo = Texto(acao.Fundo, "Rotulo", Placement::topLeft(181, 0, 271, alturaUtil), rotulo, 48, tinta);
    // The size may drop from 48 to 30 for labels too long for the 271 beside the icon.
    acao.Rotulo->setAutoSize(30, 48);

    acao.Botao = ui::makeButton(acao.Fundo);
    acao.Botao->tints.hovered = acao.Botao->tints.selected = Color::white();
    // A slight darkening would hardly show on the dark button, so it gets a much deeper grey than
    // the white one.
    acao.Botao->tints.pressed = Color::grey(escuro ? 0.45f : 0.82f);
    acao.Botao->tints.fadeSeconds = 0.05f;
    return acao;
}

} // namespace KelsaUI::EstiloDoPause
