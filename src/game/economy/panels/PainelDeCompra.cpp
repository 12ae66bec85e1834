/*
 * Builds the hidden screen and the parts of a full-screen purchase panel, then opens and closes
 * it. MontarATela has to run first: it stores the label size that NovoBotao reads and creates the
 * screen that MostrarATela switches on. Opening starts the tap lock and forgets the balance last
 * seen, so a panel can poll VoltouPelaTecla and SaldoMudou afterwards. Closing undoes the cursor
 * release and clears the selection.
 */
#include "game/economy/panels/PainelDeCompra.h"

#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Ui.h"
#include "game/ads/Anuncios.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/phone/Celular.h"

namespace KelsaEconomia {
namespace {

constexpr int k_Ordem = 950;
constexpr float k_MenorRotulo = 28;
constexpr float k_MargemDoRotulo = 24;

} // namespace

Color PainelDeCompra::T(Color cor) {
    return KelsaUI::TemaDaInterface::Cor(cor);
}

void PainelDeCompra::Som(std::string_view chave) {
    KelsaSom::Som::Tocar(chave);
}

void PainelDeCompra::Solte() {
    Pointers::select(nullptr);
}

Ref<Picture> PainelDeCompra::Cartao(std::string nome, const SceneEntity* pai, Rect lugar) {
    return ui::panel(pai, std::move(nome), Pos(lugar), T(k_Cartao), k_Raio);
}

Ref<Label> PainelDeCompra::Texto(std::string nome, const SceneEntity* pai, std::string_view conteudo, float tamanho,
                                 Color cor, TextAlign alinhamento, Rect lugar) {
    return ui::label(pai, std::move(nome), Pos(lugar), conteudo, tamanho, cor, alinhamento,
                     KelsaTrabalhos::RecursosDaConclusao::Fonte());
}

Ref<Label> PainelDeCompra::Paragrafo(std::string nome, const SceneEntity* pai, std::string_view conteudo, float tamanho,
                                     Color cor, TextAlign alinhamento, Rect lugar) {
    const Ref<Label> texto = Texto(std::move(nome), pai, conteudo, tamanho, cor, alinhamento, lugar);
    texto->setWrap(true);
    return texto;
}

// The colour is used as given, whereas Cartao themes its own, so the caller passes T(cor) for a
// themed button. With 24 kept free on both sides, a button 300 wide leaves its label 252. The
// label size runs from 28 up to m_TamanhoDosRotulos, which therefore must not be below 28.
PainelDeCompra::Botao PainelDeCompra::NovoBotao(std::string nome, const SceneEntity* pai, Rect lugar, Color cor,
                                                std::string_view rotulo, Callback<> acao) const {
    const Ref<Picture> fundo = ui::panel(pai, std::move(nome), Pos(lugar), cor, k_Raio);
    // The action runs last, so a selection it makes is not cleared by Solte.
    const Ref<Button> botao = ui::makeButton(fundo, [acao] {
        Solte();
        Som("ui.clique");
        acao();
    });
    botao->tints.pressed = Color::grey(0.82f);
    botao->tints.selected = botao->tints.disabled = Color::white();

    const Ref<Label> texto = Texto("Rotulo", fundo, rotulo, m_TamanhoDosRotulos, Color::white(), TextAlign::Center,
                                   {k_MargemDoRotulo, 0, lugar.width - 2 * k_MargemDoRotulo, lugar.height});
    texto->setAutoSize(k_MenorRotulo, m_TamanhoDosRotulos);
    return {fundo, texto};
}

void PainelDeCompra::PintarBotao(const Botao& botao, std::string_view rotulo, Color cor, Color corDoRotulo) {
    botao.Fundo->setColor(cor);
    botao.Rotulo->setText(rotulo);
    botao.Rotulo->setColor(corDoRotulo);
}

void PainelDeCompra::MontarATela(std::string nome, Color fundo, float tamanhoDosRotulos) {
    m_TamanhoDosRotulos = tamanhoDosRotulos;
    m_Tela = ui::overlay(std::move(nome), k_Ordem, CanvasScaling::blend(ui::kReferenceSize), this)->object();
    m_Tela->setActive(false);
    ui::panel(m_Tela, "Fundo", Placement::fill(), fundo)->setTouchable(true);
    m_Conteudo = KelsaUI::AjusteDoBloco::Criar(KelsaUI::AreaSegura::Criar(m_Tela));
}

void PainelDeCompra::MostrarATela() {
    guarded("putting the phone away", [] {
        if (const auto celular = KelsaCelular::Celular::Instancia(); celular && celular->Ligado()) celular->Fechar();
        KelsaTrabalhos::AvisoDeAcao::Limpar();
    });
    // The flag changes only in PC mode, and opening twice frees the cursor once.
    if (KelsaControles::ModoPC::Ativo() && !std::exchange(m_SoltouCursor, true))
        KelsaControles::CursorComF1::Liberar(true);
    m_SaldoMostrado.reset();
    m_Tela->setActive(true);
    TravarOToque();
}

// Works before the screen exists and when already closed: the cursor is taken back only if
// MostrarATela freed it.
void PainelDeCompra::EsconderATela() {
    if (m_Tela) m_Tela->setActive(false);
    if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
    Solte();
}

// Does not check that the panel is open; the caller must. A press refused here is not consumed, so
// it stays available to others.
bool PainelDeCompra::VoltouPelaTecla() {
    if (!Keyboard::pressed(Key::Escape) || Travado() || KelsaAnuncios::Anuncios::MostrandoTelaCheia()) return false;
    Keyboard::consume(Key::Escape);
    return true;
}

// An empty value differs from any number, hence the true after opening. Going from 500 to 450
// gives true once, since 450 is stored in the same step.
bool PainelDeCompra::SaldoMudou() {
    return std::exchange(m_SaldoMostrado, Carteira::Centavos()) != Carteira::Centavos();
}

} // namespace KelsaEconomia
