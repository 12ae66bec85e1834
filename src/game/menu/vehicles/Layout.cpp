// Builds the vehicle screen: the title, the back button, the balance, the cards and the showcase's panel.

#include "engine/ui/Button.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/menu/CoresDasTelas.h"
#include "game/menu/Montagem.h"
#include "game/menu/TelaDeVeiculos.h"
#include "game/menu/showcase/ArrastarParaGirar.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaMenu {
namespace {

using KelsaVeiculos::PosseDeVeiculos;

constexpr float k_LarguraDaLista = 560;
// The list spans 50 to 610 and the showcase 660 to 2150, where the balance's box ends too (1250 +
// 900).
constexpr float k_LarguraDaVitrine = 1490;

// Leaves out a vehicle with an empty id, as cards and actions find theirs by id, along with those
// not unlocked and those that Furtada reports.
bool NaLista(const TelaDeVeiculos::Veiculo& v) {
    return !v.Id.empty() && PosseDeVeiculos::Desbloqueado(&v) && !KelsaXJ6::RegistroDaXJ6::Furtada(v.Id);
}

} // namespace

using namespace cores;
using namespace montagem;

Color TelaDeVeiculos::T(Color cor) {
    return KelsaUI::TemaDaInterface::Cor(cor);
}

Ref<Label> TelaDeVeiculos::Texto(std::string nome, const SceneEntity* pai, std::string_view texto,
                                 TextAlign alinhamento, float tamanho, Color cor, Vec2 pos, Vec2 tam) {
    return montagem::Texto(pai, std::move(nome), texto, alinhamento, tamanho, cor, pos, tam, m_Fonte);
}

// Builds the whole screen once and leaves it hidden. The list is filled by appending to m_Itens,
// whose size also places the cards, so a second call would start below the first one's.
void TelaDeVeiculos::Montar() {
    using enum TextAlign;
    const SceneEntity* pai = m_Canvas ? static_cast<const SceneEntity*>(m_Canvas.get()) : this;
    const Ref<UiRect> raiz = ui::node(pai, "Tela de Veiculos", Placement::fill());
    m_Raiz = raiz->object();
    m_Raiz->setActive(false);
    // A sibling index means something only under the same parent, so the screen goes right after
    // m_DepoisDe only if they share one.
    if (m_DepoisDe && m_DepoisDe->transform()->parent() == m_Raiz->transform()->parent())
        m_Raiz->transform()->setSiblingIndex(m_DepoisDe->transform()->siblingIndex() + 1);

    Registrar(ui::panel(raiz, "Fundo", Placement::fill(), k_Fundo), k_Fundo)->setTouchable(true);
    const Ref<UiRect> conteudo = KelsaUI::AjusteDoBloco::Criar(KelsaUI::AreaSegura::Criar(raiz));
    Registrar(Texto("Titulo", conteudo, "VEÍCULOS", TopLeft, 94, k_Tinta, {211, 22}, {900, 150}), k_Tinta);
    MontarVoltar(conteudo);
    m_Saldo = Registrar(Texto("Saldo", conteudo, "", TopRight, 70, k_Tinta, {1250, 30}, {900, 110}), k_Tinta);
    m_Catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();

    const Ref<ScrollView> rolagem =
        ui::scrollView(conteudo, "Lista", Em({50, 190}, {k_LarguraDaLista, k_AlturaDaLista}));
    rolagem->elasticity = 0.1f;
    rolagem->inertia = true;
    rolagem->speedKept = 0.135f;
    // A notch of a desktop's wheel moves the list by a card.
    rolagem->wheelStep = k_PassoDaLista;
    const Ref<UiRect> lista = rolagem->content();
    lista->object()->setName("Conteudo da lista");

    std::vector<const Veiculo*> listados;
    if (m_Catalogo)
        for (const Veiculo& v : m_Catalogo->Veiculos())
            if (NaLista(v)) listados.push_back(&v);
    // Added after the catalogue's vehicles and without asking NaLista, so its card comes last.
    if (KelsaBoot::ProximaAtualizacao::CarretinhaJet) listados.push_back(KelsaJet::ProdutoDoJet::Veiculo());
    // The size before the append gives the place: the first card is at 0, the second at one step,
    // the third at two.
    for (const Veiculo* v : listados) m_Itens.push_back(MontarItem(lista, *v, k_PassoDaLista * float(m_Itens.size())));
    const float n = float(m_Itens.size());
    // Three cards take three steps less 22 of the space after the last. The height never falls
    // below the view's, so a short or empty list still fills it.
    lista->setHeight(n == 0 ? k_AlturaDaLista : math::max(k_AlturaDaLista, k_PassoDaLista * n - 22));

    MontarVitrine(conteudo);
}

TelaDeVeiculos::Item TelaDeVeiculos::MontarItem(Ref<UiRect> conteudo, const Veiculo& v, float y) {
    using enum TextAlign;
    Item item;
    item.Id = v.Id;
    item.Fundo = ui::panel(conteudo, "Veiculo " + v.Id, Em({0, y}, {k_LarguraDaLista, k_AlturaDoCartao}), k_Cartao);
    // The id is copied into the handler, which outlives this call. Pressing the card already on
    // view does nothing, so it is not shown anew.
    const Ref<Button> botao = ui::makeButton(item.Fundo, {this, [this, id = v.Id] {
                                                              if (id != m_Vendo) Ver(id);
                                                          }});
    botao->tints.hovered = Color::grey(0.96f);
    botao->tints.pressed = Color::grey(0.82f);
    botao->tints.selected = k_Branco;
    item.Faixa = ui::panel(item.Fundo, "Faixa", Em({0, 0}, {14, k_AlturaDoCartao}), k_Roxo);
    item.Nome = Texto("Nome", item.Fundo, v.Nome, BottomLeft, 64, k_Tinta, {40, 6}, {490, 100});
    // As in the garage's cards: room at the foot for a cedilla over the line below.
    item.Nome->setMargins({.bottom = 6});
    item.Tipo = Texto("Tipo", item.Fundo, v.Tipo, TopLeft, 38, k_Cinza, {42, 104}, {260, 58});
    // Its box starts at 290, before the type's ends at 302, but the two texts are aligned to
    // opposite sides and meet only if the type is long.
    item.EmUso = Texto("Em uso", item.Fundo, "EM USO", TopRight, 38, k_Roxo, {290, 104}, {236, 58});
    return item;
}

// Copies another screen's back button when there is one, else builds a plain one with a word on
// it. Both end with Fechar as the handler.
void TelaDeVeiculos::MontarVoltar(Ref<UiRect> pai) {
    Ref<Button> botao;
    if (m_ModeloDoVoltar) {
        botao = clone(m_ModeloDoVoltar, pai);
        botao->object()->setName("Botao voltar");
        // A copy of a hidden template would be hidden as well.
        botao->object()->setActive(true);
        // The template's own handlers belong to its screen.
        botao->clicked.clear();
        // Hidden pictures are included so that they get their colour too; the button's own face
        // takes the button colour and what lies on it is white.
        for (const Ref<Picture>& imagem : botao->getAllInChildren<Picture>(Inactive::Include))
            Registrar(imagem, imagem->object() == botao->object() ? k_BotaoVoltar : k_Branco);
        botao->uiRect()->place(Em({50, 27}, {113, 107}));
    } else {
        const Ref<Picture> face =
            Registrar(ui::panel(pai, "Botao voltar", Em({50, 27}, {200, 107}), k_BotaoVoltar), k_BotaoVoltar);
        botao = ui::makeButton(face);
        const Ref<Label> rotulo =
            ui::label(face, "Rotulo", Placement::fill(), "VOLTAR", 40, k_Branco, TextAlign::Center, m_Fonte);
        rotulo->setTouchable(false);
        Registrar(rotulo, k_Branco);
    }
    botao->clicked.add(this, &TelaDeVeiculos::Fechar);
}

// Makes an empty button; Botao later gives it text, colours and state. The tuple's order is the
// one that the std::tie calls in MontarVitrine unpack.
std::tuple<Ref<Picture>, Ref<Button>, Ref<Label>>
TelaDeVeiculos::BotaoDoRodape(std::string nome, const SceneEntity* pai, Vec2 pos, Vec2 tam, Callback<> acao) {
    const Ref<Picture> fundo = ui::panel(pai, std::move(nome), Em(pos, tam), k_Roxo);
    const Ref<Button> botao = BotaoLiso(fundo, std::move(acao));
    const Ref<Label> rotulo =
        ui::label(fundo, "Rotulo", Placement::fill(), "", 50, k_Branco, TextAlign::Center, m_Fonte);
    // The label covers the whole button and must let the touch through to it.
    rotulo->setTouchable(false);
    return {fundo, botao, rotulo};
}

// The frame is 746 high: the picture takes the upper 606 and the panel the 140 below. What is laid
// over the picture comes after it.
void TelaDeVeiculos::MontarVitrine(Ref<UiRect> pai) {
    using enum TextAlign;
    const Ref<Picture> quadro =
        Registrar(ui::panel(pai, "Vitrine", Em({660, 190}, {k_LarguraDaVitrine, 746}), k_Cartao), k_Cartao);
    m_Vitrine = ui::node(quadro, "Render", Em({0, 0}, {k_LarguraDaVitrine, 606}))->add<RawPicture>();
    // ArrastarParaGirar on the same object needs the picture to take touches.
    m_Vitrine->setTouchable(true);
    m_Vitrine->add<ArrastarParaGirar>();

    Registrar(Texto("Dica", quadro, "ARRASTE PARA GIRAR", TopLeft, 34, k_Cinza, {36, 24}, {700, 50}), k_Cinza);
    // Centred on the picture: 263 plus half of 80 is 303, half of 606.
    m_Carregando = Registrar(
        Texto("Carregando", quadro, "CARREGANDO...", Center, 48, k_Cinza, {0, 263}, {k_LarguraDaVitrine, 80}), k_Cinza);
    // Covers the picture's last ten units, from 596 to 606, where the panel begins.
    ui::panel(quadro, "Faixa", Em({0, 596}, {k_LarguraDaVitrine, 10}), k_Roxo);
    m_NomeGrande = Registrar(Texto("Nome", quadro, "", BottomLeft, 72, k_Tinta, {40, 606}, {540, 84}), k_Tinta);
    m_TipoGrande =
        Registrar(Texto("Tipo", quadro, "", TopLeft, 34, k_Cinza, {k_XDoTipo, 692}, {k_LarguraDoTipo, 50}), k_Cinza);
    // Lies from 516 to 586, just above the strip, and stays hidden until there is something to
    // say.
    m_Aviso = Texto("Aviso", quadro, "", Center, 46, k_Laranja, {0, 516}, {k_LarguraDaVitrine, 70});
    m_Aviso->object()->setActive(false);

    std::tie(m_UsarFundo, m_Usar, m_UsarRotulo) =
        BotaoDoRodape("Principal", quadro, {k_XDoPrincipal, 618}, {460, 116}, {this, &TelaDeVeiculos::AoPrincipal});
    std::tie(m_SegundoFundo, m_Segundo, m_SegundoRotulo) =
        BotaoDoRodape("Segundo", quadro, {k_XDoSegundo, 618}, {400, 116}, {this, &TelaDeVeiculos::AoSegundo});
}

} // namespace KelsaMenu
