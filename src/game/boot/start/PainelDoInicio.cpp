/*
 * Holds what the cards of the start screen share: the heading, body text, buttons, and the
 * switches for opacity and input. A derived card is made by NovoCartao, which calls Preparar
 * before the card adds its own content. The card then waits for the player, and Confirmar or
 * Concluir sets the flag that the start screen polls.
 */
#include "game/boot/start/PainelDoInicio.h"

#include "engine/platform/Settings.h"
#include "game/boot/ui/Pecas.h"

namespace KelsaInicio {
namespace {

constexpr float k_Margem = 60;
constexpr float k_TamanhoDoCorpo = 32;

} // namespace

void PainelDoInicio::SetAceitaToques(bool aceita) {
    m_Grupo->setInteractable(aceita);
    m_Grupo->setTouchable(aceita);
}

void PainelDoInicio::Cabecalho(std::string_view titulo, float tamanho, float largura, std::string_view subtitulo,
                               float larguraDoSubtitulo) {
    // On a card 1560 wide this is 1500: a subtitle 700 wide starts at 800, and the rule runs from
    // 60 to 1500.
    const float direita = rect().width - k_Margem;
    ui::label(this, "Titulo", Placement::topLeft(k_Margem, 30, largura, 120), titulo, tamanho, k_Tinta,
              TextAlign::TopLeft, m_FonteDaMarca);
    ui::label(this, "Subtitulo", Placement::topLeft(direita - larguraDoSubtitulo, 60, larguraDoSubtitulo, 60),
              subtitulo, 40, k_Cinza, TextAlign::TopRight, m_FonteDaMarca);
    ui::panel(this, "Filete", Placement::topLeft(k_Margem, 150, direita - k_Margem, 8), k_Amarelo);
}

Ref<Label> PainelDoInicio::Corpo(const SceneEntity* pai, const Placement& lugar, std::string_view texto,
                                 float entreLinhas, float entreParagrafos) {
    const Ref<Label> corpo = ui::label(pai, "Texto", lugar, texto, k_TamanhoDoCorpo, k_Tinta, TextAlign::TopLeft);
    corpo->setWrap(true);
    corpo->setLineSpacing(entreLinhas);
    corpo->setParagraphSpacing(entreParagrafos);
    return corpo;
}

Ref<Button> PainelDoInicio::Botao(const SceneEntity* pai, std::string_view texto, const Placement& lugar, Color cor,
                                  float tamanho, Callback<> acao) const {
    const Ref<Picture> face = ui::panel(pai, fmt::format("Botao {}", texto), lugar, cor);
    ui::label(face, "Rotulo", Placement::fill(), texto, tamanho, k_Tinta, TextAlign::Center, m_FonteDaMarca);
    return KelsaUI::BotaoSemRealce(face, std::move(acao));
}

void PainelDoInicio::Confirmar(std::string_view chave, int versao) {
    // A second press must not store again once the card is concluded.
    if (m_Concluido) return;
    Settings::setInt(chave, versao);
    // Saved before Concluir, so the choice is already stored when the start screen sees the flag
    // and moves on.
    Settings::save();
    Concluir();
}

void PainelDoInicio::Preparar(Asset<Font> fonteDaMarca) {
    m_FonteDaMarca = std::move(fonteDaMarca);
    get<Picture>()->setTouchable(true);
    // The group must exist before the two calls below, which work through m_Grupo.
    m_Grupo = add<UiGroup>();
    SetOpacidade(0);
    SetAceitaToques(false);
}

} // namespace KelsaInicio
