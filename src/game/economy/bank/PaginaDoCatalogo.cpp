// The first step: the list of vehicles, and the showroom beside it.

#include "engine/ui/Button.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "game/economy/Carteira.h"
#include "game/economy/Financiamento.h"
#include "game/economy/bank/PainelDoBanco.h"
#include "game/menu/showcase/ArrastarParaGirar.h"
#include "game/menu/showcase/PreviaDeVeiculo.h"
#include "game/vehicles/PosseDeVeiculos.h"

namespace KelsaEconomia {
namespace {

using enum TextAlign;
using KelsaVeiculos::PosseDeVeiculos;
using Regras = RegrasDoFinanciamento;

constexpr float k_LarguraDaLista = 620;
constexpr float k_AlturaDaLista = 850;
constexpr float k_AlturaDoItem = 150;
// The item's height plus a gap of 18.
constexpr float k_PassoDoItem = 168;

} // namespace

// Builds the rows once, including those of locked vehicles, which MostrarCatalogo hides later.
// Vehicles without an id or a price are left out. Without a catalogue the list is empty, but the
// showroom is still built.
void PainelDoBanco::MontarCatalogo() {
    const Ref<UiRect> pagina = Pagina_(Pagina::Catalogo, "Pagina catalogo");
    const Ref<ScrollView> lista = ui::scrollView(pagina, "Lista", Pos({50, 186, k_LarguraDaLista, k_AlturaDaLista}));
    lista->wheelStep = 40;
    m_Lista = lista->content();
    m_Lista->object()->setName("Conteudo da lista");
    if (m_Catalogo)
        for (const Veiculo& v : m_Catalogo->Veiculos())
            if (!v.Id.empty() && v.Preco() >= 1) MontarItem(v);
    MontarVitrine(pagina);
}

// Creates the row with its fixed parts. The price line and the tag stay blank until PintarItem
// fills them, since they depend on the player's state.
void PainelDoBanco::MontarItem(const Veiculo& v) {
    const Ref<Picture> fundo = Cartao("Veiculo " + v.Id, m_Lista, {0, 0, k_LarguraDaLista, k_AlturaDoItem});
    // The id is copied into the handler, which runs long after this call has returned.
    const Ref<Button> botao = ui::makeButton(fundo, {this, [this, id = v.Id] {
                                                         Solte();
                                                         // A tap on the vehicle already shown must not start
                                                         // its model loading again.
                                                         if (id == m_Vendo) return;
                                                         Som("ui.clique");
                                                         Ver(id);
                                                     }});
    botao->tints.pressed = Color::grey(0.82f);
    botao->tints.selected = Color::white();
    m_Itens.push_back({.Id = v.Id,
                       .Fundo = fundo,
                       .Faixa = ui::panel(fundo, "Faixa", Pos({0, 0, 14, k_AlturaDoItem}), k_Laranja),
                       .Nome = Texto("Nome", fundo, v.Nome, 58, T(k_Tinta), TopLeft, {40, 8, 560, 80}),
                       .Linha = Texto("Linha", fundo, "", 34, T(k_Cinza), TopLeft, {42, 88, 300, 50}),
                       .Etiqueta = Texto("Etiqueta", fundo, "", 32, k_Laranja, TopRight, {300, 88, 296, 50})});
}

// Lays out the showroom with blank labels for Descrever to fill. The 3D preview is not made here
// but in CriarVitrine, when the page is shown.
void PainelDoBanco::MontarVitrine(const SceneEntity* pagina) {
    const Ref<Picture> cartao = Cartao("Vitrine", pagina, {700, 186, 1450, 850});
    m_Vitrine.Render = ui::node(cartao, "Render", Pos({12, 12, 1426, 470}))->add<RawPicture>();
    m_Vitrine.Render->setTouchable(true);
    m_Vitrine.Render->add<KelsaMenu::ArrastarParaGirar>();
    Texto("Dica", cartao, "ARRASTE PARA GIRAR", 32, T(k_Cinza), TopLeft, {40, 26, 600, 50});
    m_Vitrine.Carregando = Texto("Carregando", cartao, "CARREGANDO...", 46, T(k_Cinza), Center, {0, 210, 1450, 70});
    // Hidden until CarregarVitrine has a load under way.
    m_Vitrine.Carregando->object()->setActive(false);
    ui::panel(cartao, "Faixa", Pos({0, 482, 1450, 8}), k_Laranja);
    m_Vitrine.Nome = Texto("Nome", cartao, "", 72, T(k_Tinta), TopLeft, {40, 492, 900, 90});
    m_Vitrine.Tipo = Texto("Tipo", cartao, "", 34, T(k_Cinza), TopLeft, {42, 572, 900, 50});
    m_Vitrine.Detalhe = Texto("Detalhe", cartao, "", 36, T(k_Tinta), TopLeft, {42, 630, 900, 170});
    m_Vitrine.Detalhe->setLineSpacing(-6);
    m_Vitrine.Cnh = Texto("CNH", cartao, "", 32, k_Verde, TopLeft, {42, 790, 1100, 50});
    m_Vitrine.Escolher = NovoBotao("Escolher parcelas", cartao, {960, 640, 450, 120}, k_Laranja, "ESCOLHER PARCELAS",
                                   ComTrava({this, &PainelDoBanco::EscolherParcelas}));
}

// Stacks the unlocked rows without holes and settles which vehicle is on show. It can run again
// whenever the page opens, because unlocks and refusals may have changed.
void PainelDoBanco::MostrarCatalogo() {
    std::string primeiro, financiavel;
    float y = 0;
    for (const ItemDoCatalogo& item : m_Itens) {
        const bool descoberto = PosseDeVeiculos::Desbloqueado(Achar(item.Id));
        item.Fundo->object()->setActive(descoberto);
        if (!descoberto) continue;
        item.Fundo->uiRect()->setPosition({0, -y});
        y += k_PassoDoItem;
        if (primeiro.empty()) primeiro = item.Id;
        // Remembers the first vehicle that could be financed now, which makes a better opening
        // choice than one that is refused.
        if (financiavel.empty() && !Financiamento::PorQueNao(Achar(item.Id))) financiavel = item.Id;
    }
    // The last row has no gap after it. Six rows give 1008 - 18 = 990, while five give 822 and are
    // raised to the 850 of the visible area.
    m_Lista->setHeight(math::max(k_AlturaDaLista, y - (k_PassoDoItem - k_AlturaDoItem)));

    // A choice that is still unlocked is kept. Otherwise it falls to the first financeable
    // vehicle, then to the first unlocked one, and with none to an empty id.
    if (!PosseDeVeiculos::Desbloqueado(Achar(m_Vendo))) m_Vendo = financiavel.empty() ? primeiro : financiavel;
    // Must come before Ver, which loads no model while there is no preview.
    CriarVitrine();
    Ver(m_Vendo);
}

// Makes a vehicle the current one, repaints the rows and starts loading its model. MostrarCatalogo
// passes m_Vendo itself, so the parameter may refer to the member assigned here.
void PainelDoBanco::Ver(const std::string& id) {
    m_Vendo = id;
    // All rows are repainted, since the old choice has to lose its highlight. PintarItem compares
    // with m_Vendo, so that is set first.
    for (const ItemDoCatalogo& item : m_Itens) PintarItem(item);
    Descrever(Achar(id));
    // Stops the previous load, or a slow one could finish late and put the wrong vehicle on show.
    m_Vitrine.Carga.stop();
    if (!m_Vitrine.Previa) return;
    if (Achar(id))
        m_Vitrine.Carga = startRoutine(CarregarVitrine(id));
    else
        m_Vitrine.Previa->Mostrar(nullptr);
}

void PainelDoBanco::PintarItem(const ItemDoCatalogo& item) const {
    const Veiculo* v = Achar(item.Id);
    if (!v) return;
    const std::optional<std::string> recusa = Financiamento::PorQueNao(v);
    const bool escolhido = item.Id == m_Vendo;
    // Depends on how PorQueNao words its refusals: a change to that prefix would turn the red tag
    // grey.
    const bool faltaCnh = recusa && recusa->starts_with("PRECISA"); // not translated
    // Orange when it can be financed, red when the licence is missing, grey for other refusals.
    // The chosen row ignores this and uses white.
    const Color daEtiqueta = !recusa ? k_Laranja : faltaCnh ? k_Vermelho : T(k_Cinza);

    item.Fundo->setColor(escolhido ? k_Laranja : T(k_Cartao));
    item.Faixa->setColor(recusa ? k_Apagado : k_Laranja);
    item.Nome->setColor(escolhido ? Color::white() : T(k_Tinta));
    item.Linha->setText(v->Tipo + "  -  " + Carteira::Formatar(v->Preco()));
    item.Linha->setColor(escolhido ? Color::white().withAlpha(0.85f) : T(k_Cinza));
    item.Etiqueta->setText(recusa.value_or("FINANCIE"));
    item.Etiqueta->setColor(escolhido ? Color::white() : daEtiqueta);
}

// Accepts null, which blanks the labels and says that nothing is available.
void PainelDoBanco::Descrever(const Veiculo* v) {
    const std::optional<std::string> recusa = Financiamento::PorQueNao(v);
    PintarSePode(m_Vitrine.Escolher, "ESCOLHER PARCELAS", k_Laranja, !recusa);
    if (!v) {
        for (const Ref<Label>& texto : {m_Vitrine.Nome, m_Vitrine.Tipo, m_Vitrine.Cnh}) texto->setText("");
        return m_Vitrine.Detalhe->setText("Nenhum veículo disponível.");
    }
    // Relies on Planos running from the shortest to the longest. For a price of 100000 the text
    // shows 3100 centavos in 30 instalments to 11891 in 7; the down payment is the same in both.
    const SimulacaoDoFinanciamento curto = Regras::Simular(v->Preco(), Regras::Planos.front());
    const SimulacaoDoFinanciamento longo = Regras::Simular(v->Preco(), Regras::Planos.back());
    m_Vitrine.Nome->setText(v->Nome);
    m_Vitrine.Tipo->setText(v->Tipo + (Financiamento::EhCarro(v) ? "  -  PEDE CNH B" : "  -  PEDE CNH A"));
    m_Vitrine.Detalhe->setText(fmt::format(
        "PREÇO  {}\nENTRADA HOJE ({}%)  {}\nPARCELAS DIÁRIAS DE  {} ({}x)  A  {} ({}x)",
        Colorido(v->Preco(), k_Laranja), Regras::EntradaPercentual, Carteira::Formatar(curto.Entrada),
        Carteira::Formatar(longo.Parcela), longo.Parcelas, Carteira::Formatar(curto.Parcela), curto.Parcelas));
    m_Vitrine.Cnh->setText("SUA CNH: " + Financiamento::CategoriasDaCnh() + (recusa ? "   -   " + *recusa : ""));
    m_Vitrine.Cnh->setColor(recusa ? k_Vermelho : k_Verde);
}

// Does nothing while a preview exists. After DestruirVitrine has cleared it, the next showing of
// the page makes a new one and ties it to the drag control.
void PainelDoBanco::CriarVitrine() {
    if (m_Vitrine.Previa) return;
    guarded("the bank's showroom", [this] {
        m_Vitrine.Previa = KelsaMenu::PreviaDeVeiculo::Criar(m_Vitrine.Render, T(k_Cartao));
        m_Vitrine.Render->get<KelsaMenu::ArrastarParaGirar>()->Previa = m_Vitrine.Previa;
    });
}

// Takes the id by value, because the routine outlives the call and the caller's string may change
// during the wait.
Routine PainelDoBanco::CarregarVitrine(std::string id) {
    const auto carga = KelsaVeiculos::CatalogoDeVeiculos::CarregarModeloAsync(id);
    m_Vitrine.Carregando->object()->setActive(carga != nullptr);
    // With no load to wait for, the preview keeps what it had.
    if (!carga) co_return;
    co_await carga;
    // Lists each loaded model once, so that DestruirVitrine knows what to release.
    if (carga->result && std::ranges::find(m_Vitrine.Vistos, id) == m_Vitrine.Vistos.end())
        m_Vitrine.Vistos.push_back(id);
    m_Vitrine.Carregando->object()->setActive(false);
    if (m_Vitrine.Previa) m_Vitrine.Previa->Mostrar(carga->result);
}

void PainelDoBanco::DestruirVitrine() {
    // The load goes first, so it cannot resume and touch the preview destroyed below.
    m_Vitrine.Carga.stop();
    if (m_Vitrine.Previa) destroy(m_Vitrine.Previa->object());
    m_Vitrine.Previa = nullptr;
    if (m_Vitrine.Render) m_Vitrine.Render->setTexture(nullptr);
    // While the bank is open, the vehicle being financed stays for the pages that follow.
    std::vector<std::string> vistos = std::exchange(m_Vitrine.Vistos, {});
    // With a, b and c seen and b chosen, b goes back on the list and a and c are released. Once
    // the bank is closed, all three are.
    if (const auto vendo = std::ranges::find(vistos, m_Vendo); Aberto() && vendo != vistos.end()) {
        m_Vitrine.Vistos.push_back(*vendo);
        vistos.erase(vendo);
    }
    KelsaVeiculos::CatalogoDeVeiculos::SoltarModelosVistos(std::move(vistos));
}

// Asks for the refusal again at the moment of the tap, as it may have changed since the button was
// painted.
void PainelDoBanco::EscolherParcelas() {
    const std::optional<std::string> recusa = Financiamento::PorQueNao(Achar(m_Vendo));
    if (!recusa) return Ir(Pagina::Parcelas);
    // Compared with the exact text from PorQueNao. The two licence refusals gain advice on where
    // to go; others are shown as they are.
    if (recusa == "PRECISA DE CNH A") return Recusar("PARA MOTO, PRECISA DE CNH A: TIRE NA AUTOESCOLA");
    if (recusa == "PRECISA DE CNH B") return Recusar("PARA CARRO, PRECISA DE CNH B: TIRE NA AUTOESCOLA");
    Recusar(*recusa);
}

} // namespace KelsaEconomia
