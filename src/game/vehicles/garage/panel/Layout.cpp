// Builds the floating button, the garage screen and its cards.

#include "engine/ui/Pointers.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/BotaoVoltar.h"
#include "game/hud/HudNq2.h"
#include "game/hud/SpriteDesenhado.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/menu/showcase/ArrastarParaGirar.h"
#include "game/vehicles/garage/PainelDaGaragem.h"
#include "game/vehicles/garage/panel/Estilo.h"

namespace KelsaVeiculos {
namespace {

constexpr int k_OrdemDoBotao = 880;
// Higher than the floating button's order, so the open screen covers it.
constexpr int k_OrdemDaTela = 950;
constexpr float k_LarguraDaVitrine = 1490;
constexpr Color k_Apertado{0.82f, 0.82f, 0.82f, 1};
constexpr float k_PeDoNome = 6;

// Measured from the parent's top left corner, with y growing downwards: Em(50, 190, 560, 860)
// spans 50 to 610 across and 190 to 1050 down.
Placement Em(float x, float y, float largura, float altura) {
    return Placement::topLeft(x, y, largura, altura);
}

Ref<Label> Texto(const SceneEntity* pai, std::string nome, const Placement& lugar, std::string_view texto,
                 float tamanho, Color cor, TextAlign alinhamento = TextAlign::Center) {
    return ui::label(pai, std::move(nome), lugar, texto, tamanho, cor, alinhamento,
                     KelsaTrabalhos::RecursosDaConclusao::Fonte());
}

/// Keeps the colour it is given even while it is switched off.
Ref<Button> BotaoLiso(Ref<Graphic> face, Callback<> acao) {
    const Ref<Button> botao = ui::makeButton(face, [] { Pointers::select(nullptr); });
    botao->clicked.add(std::move(acao));
    botao->tints.pressed = k_Apertado;
    // White leaves the face's own colour alone. Botao paints the greyed state itself, and a
    // disabled tint would darken it a second time.
    botao->tints.selected = botao->tints.disabled = k_Branco;
    return botao;
}

// Returns the scrolled content rather than the view, because the cards are laid out inside it.
Ref<UiRect> ListaComRolagem(const SceneEntity* pai) {
    const Ref<ScrollView> lista = ui::scrollView(pai, "Lista", Em(50, 190, k_LarguraDaLista, k_AlturaDaLista));
    lista->wheelStep = 40;
    lista->content()->object()->setName("Conteudo da lista");
    return lista->content();
}

} // namespace

void PainelDaGaragem::ConstruirBotao() {
    const Ref<Canvas> canvas =
        ui::overlay("Canvas da Garagem", k_OrdemDoBotao, CanvasScaling::blend({1920, 1080}), this);
    const Ref<Picture> disco = ui::picture(KelsaUI::AreaSegura::Criar(canvas), "Botao Garagem",
                                           Placement::at(anchor::kRight, anchor::kCenter, {-80, -80}, {100, 100}),
                                           KelsaHud::SpriteDeCirculo("Circulo da garagem", 63.5f), k_Roxo);
    BotaoLiso(disco, {this, &PainelDaGaragem::Abrir});
    Texto(disco, "Texto", Placement::fill(), "GARAGEM", 30, k_Branco);
    KelsaHud::HudNq2::VestirAgora(disco->transform());
    m_Botao = disco->object();
    // Starts hidden, since the button is only wanted while the player stands in a garage.
    m_Botao->setActive(false);
}

// The root is switched off before anything is added, so the half-built screen is never shown. The
// background fills the whole canvas, while the rest sits inside the safe area.
void PainelDaGaragem::MontarTela() {
    m_Tela = ui::overlay("Tela da Garagem", k_OrdemDaTela, CanvasScaling::blend(ui::kReferenceSize), this)->object();
    m_Tela->setActive(false);
    // Touchable, so that taps between the controls stop here instead of reaching what lies
    // beneath. Registrar stores the colour the graphic has at that moment, so it must be given the
    // light theme's colour, as here.
    Registrar(ui::panel(m_Tela, "Fundo", Placement::fill(), k_Fundo))->setTouchable(true);

    const Ref<UiRect> conteudo = KelsaUI::AjusteDoBloco::Criar(KelsaUI::AreaSegura::Criar(m_Tela));
    Registrar(Texto(conteudo, "Titulo", Em(211, 22, 900, 150), "GARAGEM", 94, k_Tinta, TextAlign::TopLeft));
    MontarVoltar(conteudo);
    m_Saldo = Registrar(Texto(conteudo, "Saldo", Em(1250, 30, 900, 110), "", 70, k_Tinta, TextAlign::TopRight));
    m_Lista = ListaComRolagem(conteudo);
    MontarVitrine(conteudo);
}

void PainelDaGaragem::MontarVoltar(Ref<UiRect> pai) {
    const KelsaUI::BotaoVoltar voltar =
        KelsaUI::BotaoVoltar::Criar(pai.get(), k_BotaoVoltar, KelsaTrabalhos::RecursosDaConclusao::Fonte());
    // The back button supplies its own base colours, so they are stored directly rather than read
    // from the graphics through Registrar.
    for (const KelsaUI::BotaoVoltar::Cor& cor : voltar.Cores) m_Neutros.push_back({cor.Grafico, cor.Base});
    // Only raises a flag, and lowers it if an advert is on screen; the closing itself happens
    // later.
    voltar.Botao->clicked.add(this, [this] { m_FecharNoProximo = !AnuncioNaTela(); });
}

// The panel is 746 high and the render takes the top 606, leaving 140 for the name, the type and
// the two buttons. The purple strip, from 596 to 606, covers the render's last ten units.
void PainelDaGaragem::MontarVitrine(Ref<UiRect> pai) {
    using enum TextAlign;
    const Ref<Picture> quadro = Registrar(ui::panel(pai, "Vitrine", Em(660, 190, k_LarguraDaVitrine, 746), k_Cartao));
    m_Vitrine = ui::node(quadro, "Render", Em(0, 0, k_LarguraDaVitrine, 606))->add<RawPicture>();
    m_Vitrine->add<KelsaMenu::ArrastarParaGirar>();

    Registrar(Texto(quadro, "Dica", Em(36, 24, 700, 50), "ARRASTE PARA GIRAR", 34, k_Cinza, TopLeft));
    m_Situacao = Texto(quadro, "Situacao", Em(554, 24, 900, 50), "", 34, k_Cinza, TopRight);
    m_Carregando = Registrar(Texto(quadro, "Carregando", Em(0, 263, k_LarguraDaVitrine, 80), "", 48, k_Cinza));
    ui::panel(quadro, "Faixa", Em(0, 596, k_LarguraDaVitrine, 10), k_Roxo);
    m_NomeGrande = Registrar(Texto(quadro, "Nome", Em(40, 606, 540, 84), "", 72, k_Tinta, BottomLeft));
    m_TipoGrande = Registrar(Texto(quadro, "Tipo", Em(42, 692, 540, 50), "", 34, k_Cinza, TopLeft));
    // Not registered with the theme, because Avisar sets its colour with each message.
    m_Aviso = Texto(quadro, "Aviso", Em(0, 516, k_LarguraDaVitrine, 70), "", 42, k_Laranja);

    const auto botaoDoRodape = [&](BotaoDeAcao& botao, std::string nome, const Placement& lugar) {
        botao.Fundo = ui::panel(quadro, std::move(nome), lugar, k_Roxo);
        // The button is captured by reference and its Faz read on each tap, so redrawing changes
        // the action without rebuilding anything. The reference must outlive the control, which
        // holds for the two members passed below.
        botao.Controle = BotaoLiso(botao.Fundo, {this, [this, &botao] { Fazer(botao.Faz); }});
        botao.Rotulo = Texto(botao.Fundo, "Rotulo", Placement::fill(), "", k_LetraDoBotao, k_Branco);
    };
    // Ends at 1450, which is 40 short of the panel's right edge. The second button ends at 970,
    // leaving a gap of 20 between them.
    botaoDoRodape(m_Principal, "Principal", Em(990, 618, 460, 116));
    botaoDoRodape(m_Segundo, "Segundo", Em(570, 618, 400, 116));
}

// `topo` is the card's distance from the top of the scrolled content. Cards are 170 high, so tops
// spaced by k_PassoDaLista, 192, leave 22 between neighbours. The returned Item keeps the
// references needed to redraw the card later.
PainelDaGaragem::Item PainelDaGaragem::MontarItem(const Veiculo& v, float topo) {
    using enum TextAlign;
    Item item;
    item.Id = v.Id;
    item.Fundo = ui::panel(m_Lista, "Veiculo " + v.Id, Em(0, topo, k_LarguraDaLista, k_AlturaDoCartao), k_Cartao);
    // The id is copied into the callback, so it does not depend on `v` staying alive. A tap on the
    // vehicle already on view is ignored, which spares showing it afresh.
    BotaoLiso(item.Fundo, {this, [this, id = v.Id] {
                               if (id != m_Vendo) Ver(id);
                           }});
    item.Faixa = ui::panel(item.Fundo, "Faixa", Em(0, 0, 14, k_AlturaDoCartao), k_Roxo);
    item.Nome = Texto(item.Fundo, "Nome", Em(40, 6, 490, 100), v.Nome, 64, k_Tinta, BottomLeft);
    // The box is tall enough for a tilde above; its foot keeps room for a cedilla over the line below.
    item.Nome->setMargins({.bottom = k_PeDoNome});
    item.Tipo = Texto(item.Fundo, "Tipo", Em(42, 104, 260, 58), v.Tipo, 38, k_Cinza, TopLeft);
    // Starts empty, as the vehicle's standing is not known here. It is aligned right and the type
    // left, so the two can share one line although their boxes overlap between 250 and 302.
    item.Etiqueta = Texto(item.Fundo, "Etiqueta", Em(250, 104, 276, 58), "", 38, k_Roxo, TopRight);
    return item;
}

} // namespace KelsaVeiculos
