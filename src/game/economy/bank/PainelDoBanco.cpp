/*
 * Runs the counter's screen: it builds every page once, shows one at a time and keeps the header,
 * the notice and the touch lock common to them all. Control passes through Ir, which records the
 * page, switches the roots and calls the method that fills it; that method may call Ir again when
 * what it needs is gone. onUpdate then follows the clock, the balance and the back key, and
 * redraws the pages whose buttons depend on money. Building has to come before opening, since the
 * pages are filled through handles kept while building.
 */
#include "game/economy/bank/PainelDoBanco.h"

#include "engine/ui/Ui.h"
#include "game/economy/Carteira.h"
#include "game/economy/Financiamento.h"
#include "game/economy/GerenteDoBanco.h"

namespace KelsaEconomia {
namespace {

using enum TextAlign;

// Kept outside the object, so that Aberto can be asked without having the panel. Abrir sets it,
// and Fechar and Zerar clear it.
Static<bool> s_Aberto;

// Only the three pages of a new proposal are numbered. The default serves the two licence pages,
// which come before the first step.
std::string_view PassoDe(PainelDoBanco::Pagina pagina) {
    using enum PainelDoBanco::Pagina;
    switch (pagina) {
    case Catalogo: return "PASSO 1 DE 3: ESCOLHA O VEÍCULO";
    case Parcelas: return "PASSO 2 DE 3: ESCOLHA AS PARCELAS";
    case Confirmar: return "PASSO 3 DE 3: CONFIRA E ASSINE";
    case Contrato: return "SEU FINANCIAMENTO";
    case Pronto: return "VIDIZ UVO";
    default: return "FINANCIAMENTO DE VEÍCULOS";
    }
}

} // namespace

bool PainelDoBanco::Aberto() {
    return s_Aberto;
}

// Clears only the flag. The screen and the vehicle preview are left to Fechar.
void PainelDoBanco::Zerar() {
    s_Aberto = false;
}

// Each channel has to take exactly two digits for the tag to be a valid colour: the blue of
// k_Laranja, 0.04, becomes 10 and is written as 0A.
std::string PainelDoBanco::Colorido(int centavos, Color cor) {
    const Color32 bytes = cor;
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", bytes.r, bytes.g, bytes.b,
                       Carteira::Formatar(centavos));
}

std::string PainelDoBanco::ComValor(std::string_view rotulo, int centavos) {
    return fmt::format("{}  <size=75%>{}</size>", rotulo, Carteira::Formatar(centavos));
}

// Changes only how the button looks and does not disable it, so the action behind it has to check
// again whether it is allowed.
void PainelDoBanco::PintarSePode(const Botao& botao, std::string_view rotulo, Color cor, bool pode) {
    PintarBotao(botao, rotulo, pode ? cor : T(k_Apagado), pode ? Color::white() : T(k_Cinza));
}

// The lock is tested at the press and not when the button is built. It keeps a second tap meant
// for one page from pressing whatever stands at the same place on the next.
Callback<> PainelDoBanco::ComTrava(Callback<> acao) {
    return {this, [this, acao] {
                if (!Travado()) acao();
            }};
}

// Every page is built here, even those that may not be visited, so Ir only has to switch and fill
// them.
void PainelDoBanco::onCreate() {
    m_Catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    MontarATela("Tela do Vidiz Uvo", T(k_Fundo), 50);
    MontarCabecalho();
    MontarCnh();
    MontarCatalogo();
    MontarParcelas();
    MontarConfirmar();
    MontarContrato();
    MontarPronto();

    // Built after the pages so that it lies above them, and outside their roots so that a change
    // of page does not hide it.
    m_Aviso = ui::panel(m_Conteudo, "Aviso", Pos({600, 950, 1000, 92}), {0.08f, 0.08f, 0.09f, 0.94f}, k_Raio);
    // What he sees on top takes his touch: a card never passes it to a button it hides.
    m_Aviso->setTouchable(true);
    // A long refusal takes a second line rather than running past the card.
    m_TextoDoAviso = Paragrafo("Texto do aviso", m_Aviso, "", 42, Color::white(), Center, {});
    m_TextoDoAviso->uiRect()->stretch();
}

// Closing also clears the static flag, which would otherwise stay true after the panel is gone.
// The preview is destroyed here too for a panel already closed, so DestruirVitrine has to bear
// being called twice.
void PainelDoBanco::onDestroy() {
    if (EstaAberto()) Fechar();
    DestruirVitrine();
}

// Creates a page's root and records it under its value, which is how Ir finds it. A page built
// without this would not be switched on or off with the others.
Ref<UiRect> PainelDoBanco::Pagina_(Pagina pagina, std::string nome) {
    const Ref<UiRect> raiz = ui::node(m_Conteudo, std::move(nome));
    m_Paginas[pagina] = raiz->object();
    return raiz;
}

// These parts hang from the content and not from a page, so they stay while the pages change.
// VOLTAR is not wrapped in ComTrava and answers even while the touch is locked.
void PainelDoBanco::MontarCabecalho() {
    NovoBotao("Voltar", m_Conteudo, {50, 28, 210, 104}, k_Escuro, "VOLTAR", {this, &PainelDoBanco::Voltar})
        .Rotulo->setAutoSize(28, 44);
    const Ref<Picture> marca = ui::panel(m_Conteudo, "Marca", Pos({300, 22, 116, 116}), k_Laranja, k_Raio);
    Texto("Sigla", marca, "ruv", 70, Color::white(), Center, {0, 0, 116, 116})->setBold(true);
    Texto("Titulo", m_Conteudo, "VIDIZ UVO", 86, T(k_Tinta), TopLeft, {440, 6, 900, 110});
    m_Passo = Texto("Passo", m_Conteudo, "", 36, T(k_Cinza), TopLeft, {444, 96, 1200, 56});
    m_Saldo = Texto("Saldo", m_Conteudo, "", 60, T(k_Tinta), TopRight, {1250, 30, 900, 100});
    ui::panel(m_Conteudo, "Linha", Pos({50, 156, 2100, 6}), k_Laranja);
}

void PainelDoBanco::MontarCnh() {
    const Ref<Picture> pergunta = Cartao("Cartao", Pagina_(Pagina::Cnh, "Pagina CNH"), k_CartaoDoRecado);
    Texto("Titulo", pergunta, "VOCÊ TEM CNH?", 110, T(k_Tinta), Center, {0, 60, 1400, 140});
    Paragrafo(
        "Texto", pergunta,
        "Para financiar uma moto ou um carro no Vidiz Uvo você precisa ser habilitado: CNH A para motos e CNH B para carros. O banco confere a sua carteira no sistema.",
        46, T(k_Cinza), Top, {110, 230, 1180, 230});
    NovoBotao("Sim", pergunta, {160, 520, 520, 120}, k_Verde, "SIM, TENHO", ComTrava([this] { RespondeuCnh(true); }));
    NovoBotao("Nao", pergunta, {720, 520, 520, 120}, k_Escuro, "NÃO TENHO", ComTrava([this] { RespondeuCnh(false); }));

    const Ref<Picture> cartao = Cartao("Cartao", Pagina_(Pagina::SemCnh, "Pagina sem CNH"), k_CartaoDoRecado);
    m_SemCnh = {Texto("Titulo", cartao, "", 92, k_Vermelho, Center, {0, 60, 1400, 130}),
                Paragrafo("Texto", cartao, "", 46, T(k_Cinza), Top, {110, 220, 1180, 260})};
    // Closes only when a route was found. Otherwise the page stays, with a notice that says why
    // nothing happened.
    NovoBotao("Autoescola", cartao, {160, 520, 620, 120}, k_Laranja, "ROTA ATÉ A AUTOESCOLA", ComTrava([this] {
                  if (GerenteDoBanco::RotaAteAAutoescola()) return Fechar();
                  Avisar("NÃO ACHEI A AUTOESCOLA NO MAPA", k_Vermelho);
              }));
    NovoBotao("Voltar", cartao, {820, 520, 420, 120}, k_Escuro, "VOLTAR", ComTrava([this] { Ir(Pagina::Cnh); }));
}

// A yes is checked against the licences that Financiamento knows, while a no is taken as it is.
// Both failures share one page and differ in title and reason. The success notice is given before
// Ir and survives the change of page.
void PainelDoBanco::RespondeuCnh(bool sim) {
    if (sim && Financiamento::TemAlgumaCnh()) {
        Avisar("CNH CONFERIDA: CATEGORIA " + Financiamento::CategoriasDaCnh(), k_Verde);
        return Ir(Pagina::Catalogo);
    }
    const std::string motivo = sim ? "Procuramos no sistema e não existe habilitação no seu nome."
                                   : "O Vidiz Uvo só financia para quem é habilitado.";
    m_SemCnh.Titulo->setText(sim ? "NÃO ACHAMOS SUA CNH" : "SEM CNH, SEM FINANCIAMENTO");
    m_SemCnh.Texto->setText(
        motivo +
        " Tire a sua na AUTOESCOLA: a prova é rápida, a CNH A é para motos e a CNH B é para carros. Aprovado, é só voltar aqui.");
    Ir(Pagina::SemCnh);
}

// The two buttons read their actions when pressed, so MostrarPronto can give them new ones without
// building the page again.
void PainelDoBanco::MontarPronto() {
    const Ref<Picture> cartao = Cartao("Cartao", Pagina_(Pagina::Pronto, "Pagina pronto"), k_CartaoDoRecado);
    m_Pronto = {Texto("Titulo", cartao, "", 100, k_Verde, Center, {0, 50, 1400, 140}),
                Paragrafo("Texto", cartao, "", 44, T(k_Tinta), Top, {100, 210, 1200, 300})};
    m_Pronto.Texto->setAutoSize(32, 44);
    m_ProntoPrincipal = NovoBotao("Principal", cartao, {160, 540, 620, 120}, k_Laranja, "",
                                  ComTrava([this] { m_AcaoProntoPrincipal(); }));
    m_ProntoSegundo =
        NovoBotao("Segundo", cartao, {820, 540, 420, 120}, k_Escuro, "", ComTrava([this] { m_AcaoProntoSegundo(); }));
}

// Fills the message page for whoever calls it, such as a signed or a finished contract. The
// actions are stored before Ir shows the page, so its buttons never run those of an earlier
// message.
void PainelDoBanco::MostrarPronto(std::string_view titulo, std::string_view texto, std::string_view principal,
                                  Callback<> acaoPrincipal, std::string_view segundo, Callback<> acaoSegunda) {
    m_Pronto.Titulo->setText(titulo);
    m_Pronto.Texto->setText(texto);
    PintarBotao(m_ProntoPrincipal, principal, k_Laranja);
    PintarBotao(m_ProntoSegundo, segundo, k_Escuro);
    m_AcaoProntoPrincipal = std::move(acaoPrincipal);
    m_AcaoProntoSegundo = std::move(acaoSegunda);
    Ir(Pagina::Pronto);
}

// Does nothing without a screen or when already open. A notice or a confirmation left from the
// last visit is cleared, and an active contract leads straight to its page.
void PainelDoBanco::Abrir() {
    if (!TemTela() || EstaAberto()) return;
    MostrarATela();
    s_Aberto = true;
    m_Aviso->object()->setActive(false);
    m_ConfirmandoQuitar = false;
    const auto contrato = Financiamento::Ativo();
    Ir(contrato ? Pagina::Contrato : Pagina::Cnh);
    Log::info("[Banco] agencia aberta{}.", contrato ? " (financiamento ativo: " + contrato->Veiculo + ")" : "");
}

void PainelDoBanco::Fechar() {
    s_Aberto = false;
    DestruirVitrine();
    EsconderATela();
}

// The page is recorded and its root shown before it is filled. The filling comes last because it
// may call Ir for another page, and nothing after it may undo that.
void PainelDoBanco::Ir(Pagina pagina) {
    m_Pagina = pagina;
    TravarOToque();
    for (const auto& [qual, raiz] : m_Paginas) raiz->setActive(qual == pagina);
    m_Passo->setText(PassoDe(pagina));
    // The preview belongs to the catalogue alone, so every other page lets go of it.
    if (pagina != Pagina::Catalogo) DestruirVitrine();
    switch (pagina) {
    case Pagina::Catalogo: return MostrarCatalogo();
    case Pagina::Parcelas: return MostrarParcelas();
    case Pagina::Confirmar: return MostrarConfirmar();
    case Pagina::Contrato: return MostrarContrato();
    default: return;
    }
}

// Goes back one step inside the proposal. The licence question, the catalogue, the running
// contract and the closing message all leave the counter.
void PainelDoBanco::Voltar() {
    switch (m_Pagina) {
    case Pagina::SemCnh: return Ir(Pagina::Cnh);
    case Pagina::Parcelas: return Ir(Pagina::Catalogo);
    case Pagina::Confirmar: return Ir(Pagina::Parcelas);
    default: return Fechar();
    }
}

// The text is set before its width is measured. The strip is put at its base height first, and
// PorOAviso raises it from there, so the place found for an earlier notice does not carry over.
void PainelDoBanco::Avisar(std::string_view texto, Color cor) {
    m_Aviso->object()->setActive(true);
    m_TextoDoAviso->setText(texto);
    m_TextoDoAviso->setColor(cor);
    m_LarguraDoAviso = math::clamp(m_TextoDoAviso->preferredWidth() + 90, 400, 2100);
    m_AlturaDoAviso = k_AlturaDoAviso;
    m_Aviso->uiRect()->place(
        Pos({(ui::kReferenceSize.x - m_LarguraDoAviso) / 2, k_AlturaDoAviso, m_LarguraDoAviso, 92}));
    m_AvisoAte = Time::unscaledNow() + k_TempoDoAviso;
    PorOAviso();
}

// Tries heights from the base upwards, 10 units at a time, until the strip covers no usable
// button. It works in screen coordinates, so buttons under different parents can be compared.
void PainelDoBanco::PorOAviso() {
    const Ref<UiRect> faixa = m_Aviso->uiRect();
    std::vector<Rect> botoes;
    for (const Ref<Button>& botao : m_Conteudo->object()->getAllInChildren<Button>())
        if (botao->interactable()) botoes.push_back(botao->uiRect()->screenRect());
    // Where the strip would stand on the screen at another height: a unit further down the page moves it by `passo`.
    const Rect agora = faixa->screenRect();
    // The difference of two points leaves only the direction and scale of one unit, without the
    // strip's own position.
    const Vec2 passo = faixa->toScreen({0, -1}) - faixa->toScreen({0, 0});
    // With a margin of 12 units above and below, so that it never touches a button's edge.
    const Vec2 margem(0, std::abs(passo.y) * 12);
    const auto cobre = [&](float altura) {
        // The strip's present rectangle is moved by the difference in height: standing at 950 and
        // trying 900, it shifts by -50 steps, which is up the page.
        const Rect ali(agora.min() + passo * (altura - m_AlturaDoAviso) - margem, agora.size() + margem * 2);
        return std::ranges::any_of(botoes, [&](const Rect& botao) { return botao.overlaps(ali); });
    };
    // The page's cards begin below the header's line.
    float altura = k_AlturaDoAviso;
    while (altura > 170 && cobre(altura)) altura -= 10;
    // If even the last height tried covers a button, the strip goes back to its base instead of
    // staying near the header.
    if (cobre(altura)) altura = k_AlturaDoAviso;
    // onUpdate calls this in every frame while the notice shows, so the strip is placed again only
    // when its height changes.
    if (altura == m_AlturaDoAviso) return;
    m_AlturaDoAviso = altura;
    faixa->place(Pos({(ui::kReferenceSize.x - m_LarguraDoAviso) / 2, altura, m_LarguraDoAviso, 92}));
}

void PainelDoBanco::Recusar(std::string_view motivo) {
    Som("ui.erro");
    Avisar(motivo, k_Vermelho);
}

void PainelDoBanco::onUpdate() {
    if (!EstaAberto()) return;
    // The back key goes back a page as VOLTAR does, and leaves from the first.
    if (VoltouPelaTecla()) return Voltar();
    // The confirmation runs out by time. Clearing the flag is not enough, as the button would go
    // on asking, so this also forces the redraw below.
    const bool desistiu = m_ConfirmandoQuitar && Time::unscaledNow() > m_ConfirmarQuitarAte;
    if (desistiu) m_ConfirmandoQuitar = false;
    if (SaldoMudou() || desistiu) {
        m_Saldo->setText("SALDO  " + Carteira::Texto());
        // These two pages paint buttons according to the balance, so a change in it has to reach
        // them while they are open.
        if (m_Pagina == Pagina::Confirmar) MostrarConfirmar();
        if (m_Pagina == Pagina::Contrato) MostrarContrato();
    }
    // An expired notice is hidden, and one still showing is placed again.
    if (Time::unscaledNow() > m_AvisoAte) m_Aviso->object()->setActive(false);
    // A page comes or its buttons change while the notice still shows.
    else if (m_Aviso->object()->activeSelf())
        PorOAviso();
}

} // namespace KelsaEconomia
