/*
 * Shows one of two pages on the same screen: the sale of the mansion, and the question of whether
 * to make it the main house. Abrir picks the page and Fechar hides the screen, and both keep the
 * static flag that Aberto reports to the rest of the game. Buying takes two taps; on success the
 * panel closes and hands over to GerenteDasCasas, which later reopens it on the second page.
 * onUpdate handles the back key, lets an unconfirmed purchase lapse and refreshes the figures when
 * the balance changes.
 */
#include "game/economy/houses/PainelDaMansao.h"

#include "engine/ui/Ui.h"
#include "game/economy/Carteira.h"
#include "game/economy/houses/GerenteDasCasas.h"
#include "game/jobs/services/AvisoDeAcao.h"

namespace KelsaEconomia {
namespace {

using enum TextAlign;

constexpr Color k_Dourado{1.0f, 0.76f, 0.18f};
constexpr Color k_Apagado{0.72f, 0.72f, 0.74f};
// In cents, like the balance it is compared with.
constexpr int k_Preco = CasasDoJogador::PrecoDaMansao;

// Static, so Aberto() can answer without a panel at hand.
Static<bool> s_Aberto;

// Meaningful only while the balance is below the price, so both callers check Carteira::Tem first.
// With a price of 500 and a balance of 300 it formats 200.
std::string OQueFalta() {
    return Carteira::Formatar(k_Preco - Carteira::Centavos());
}

} // namespace

bool PainelDaMansao::Aberto() {
    return s_Aberto;
}

void PainelDaMansao::Zerar() {
    s_Aberto = false;
}

void PainelDaMansao::onCreate() {
    MontarATela("Tela da Mansao", {0, 0, 0, 0.62f}, 54);
    MontarCompra();
    MontarPronto();
    // Hangs from the content and not from a page, just under the card, which ends at 120 + 840 =
    // 960.
    m_Aviso = Texto("Aviso", m_Conteudo, "", 42, k_Vermelho, Center, {450, 975, 1300, 70});
}

void PainelDaMansao::onDestroy() {
    // Clears the static flag too; left set, it would keep GerenteDasCasas::TelaAberta true after
    // the panel is gone.
    if (s_Aberto) Fechar();
}

// Builds what both pages share: the card, the gold strip and the heading. Whatever is added to a
// page is placed relative to this 1300 by 840 card.
Ref<Picture> PainelDaMansao::NovaPagina(std::string nome, std::string_view selo) {
    const Ref<Picture> cartao = Cartao(std::move(nome), m_Conteudo, {450, 120, 1300, 840});
    ui::panel(cartao, "Faixa", Pos({0, 0, 1300, 22}), k_Dourado, k_Raio);
    Texto("Selo", cartao, selo, 40, k_Dourado, Center, {0, 60, 1300, 60})->setBold(true);
    return cartao;
}

void PainelDaMansao::MontarCompra() {
    const Ref<Picture> pagina = NovaPagina("Pagina compra", "IMÓVEL À VENDA");
    Texto("Titulo", pagina, "MANSÃO", 130, T(k_Tinta), Center, {0, 100, 1300, 160});
    Texto("Linha", pagina, "NO ALTO DO MORRO, COM VISTA PARA O MAR", 42, T(k_Cinza), Center, {0, 250, 1300, 60});
    Texto("Itens", pagina, "PISCINA  •  DOIS ANDARES  •  GARAGEM NO PÁTIO", 40, T(k_Tinta), Center, {0, 310, 1300, 60});
    m_Preco = Texto("Preco", pagina, "", 120, k_Verde, Center, {0, 380, 1300, 150});
    m_Preco->setBold(true);
    m_Saldo = Texto("Saldo", pagina, "", 46, T(k_Tinta), Center, {0, 520, 1300, 60});
    m_Falta = Texto("Falta", pagina, "", 40, k_Vermelho, Center, {0, 572, 1300, 56});
    m_Comprar =
        NovoBotao("Comprar", pagina, {120, 650, 640, 130}, k_Verde, "COMPRAR", {this, &PainelDaMansao::Comprar});
    NovoBotao("Voltar", pagina, {800, 650, 380, 130}, k_Escuro, "VOLTAR", {this, &PainelDaMansao::Fechar});
    m_PaginaCompra = pagina->object();
}

void PainelDaMansao::MontarPronto() {
    const Ref<Picture> pagina = NovaPagina("Pagina pronto", "NOVA CASA ADQUIRIDA");
    Texto("Titulo", pagina, "A MANSÃO É SUA!", 120, k_Verde, Center, {0, 110, 1300, 150});
    Paragrafo(
        "Texto", pagina,
        "QUER FAZER DELA A SUA CASA PRINCIPAL? A PARTIDA PASSA A COMEÇAR LÁ, VOCÊ RENASCE LÁ E O SEU VEÍCULO NASCE NA GARAGEM DO PÁTIO.\n\nDÁ PARA TROCAR QUANDO QUISER, NA PORTA DE CADA CASA.",
        46, T(k_Tinta), Top, {110, 300, 1080, 320});
    NovoBotao("Principal", pagina, {120, 650, 700, 130}, k_Verde, "TORNAR CASA PRINCIPAL",
              {this, &PainelDaMansao::TornarPrincipal});
    NovoBotao("Agora nao", pagina, {860, 650, 320, 130}, k_Escuro, "AGORA NÃO", {this, &PainelDaMansao::AgoraNao});
    m_PaginaPronto = pagina->object();
}

// Both pages stay built and are only switched on or off. A confirmation or notice left from the
// last visit is cleared, so buying takes two taps again.
void PainelDaMansao::Abrir(bool pronto) {
    m_PaginaCompra->setActive(!pronto);
    m_PaginaPronto->setActive(pronto);
    m_Confirmando = false;
    m_Aviso->setText("");
    MostrarATela();
    s_Aberto = true;
    if (!pronto) MostrarCompra();
    Log::info("[Casas] painel da mansao aberto ({}).", pronto ? "pronto" : "compra");
}

void PainelDaMansao::Fechar() {
    m_Confirmando = false;
    s_Aberto = false;
    EsconderATela();
}

// Redraws the figures and gives the button one of three looks: not enough money, waiting for the
// second tap, or ready to buy.
void PainelDaMansao::MostrarCompra() {
    const bool podePagar = Carteira::Tem(k_Preco);
    // If the balance fell below the price between the taps, the pending confirmation is dropped.
    m_Confirmando &= podePagar;
    m_Preco->setText(Carteira::Formatar(k_Preco));
    m_Saldo->setText("SEU SALDO: " + Carteira::Texto());
    m_Falta->setText(podePagar ? "" : "FALTAM " + OQueFalta());
    if (!podePagar)
        PintarBotao(m_Comprar, "SALDO INSUFICIENTE", T(k_Apagado), T(k_Cinza));
    else if (m_Confirmando)
        PintarBotao(m_Comprar, "TOQUE PARA CONFIRMAR", k_Dourado, k_Escuro);
    else
        PintarBotao(m_Comprar, "COMPRAR", k_Verde);
}

void PainelDaMansao::Comprar() {
    if (Travado()) return;
    if (!Carteira::Tem(k_Preco)) return Avisar(fmt::format("FALTAM {}: TRABALHE MAIS UM POUCO!", OQueFalta()));

    // The flag flips on each tap. The first turns it on, starts the time limit and returns; the
    // second turns it off and goes on to buy, so after a refusal two new taps are needed.
    m_Confirmando = !m_Confirmando;
    if (m_Confirmando) {
        m_ConfirmarAte = Time::unscaledNow() + k_TempoDeConfirmar;
        return MostrarCompra();
    }
    // A returned text is the reason for the refusal, and no value means that the mansion was
    // bought.
    if (const std::optional<std::string> recusa = CasasDoJogador::ComprarMansao()) {
        Avisar(*recusa);
        return MostrarCompra();
    }
    Som("ui.dinheiro");
    // Closed before celebrating, so the screen is free for the cut-scene.
    Fechar();
    if (const Ref<GerenteDasCasas> gerente = GerenteDasCasas::Instancia()) gerente->Comemorar();
}

void PainelDaMansao::TornarPrincipal() {
    if (Travado()) return;
    Fechar();
    if (const Ref<GerenteDasCasas> gerente = GerenteDasCasas::Instancia())
        gerente->Tornar(CasasDoJogador::Casa::Mansao);
}

// Leaves the main house as it is and tells him where he can still change it.
void PainelDaMansao::AgoraNao() {
    if (Travado()) return;
    Fechar();
    KelsaTrabalhos::AvisoDeAcao::Segurar("QUANDO QUISER, NA PORTA DA MANSÃO: TORNAR PRINCIPAL", k_TempoDoAviso);
}

void PainelDaMansao::Avisar(std::string_view texto) {
    Som("ui.erro");
    m_Aviso->setText(texto);
    m_AvisoAte = Time::unscaledNow() + k_TempoDoAviso;
}

void PainelDaMansao::onUpdate() {
    if (!EstaAberto()) return;
    // On the second page the back key acts as the "not now" button, notice included; on the sale
    // page it just closes.
    if (VoltouPelaTecla()) return m_PaginaPronto && m_PaginaPronto->activeSelf() ? AgoraNao() : Fechar();
    const bool desistiu = m_Confirmando && Time::unscaledNow() > m_ConfirmarAte;
    if (desistiu) m_Confirmando = false;
    // The figures are rewritten only when the balance changed or the confirmation ran out, and
    // only while the sale page is showing.
    if (m_PaginaCompra->activeSelf() && (SaldoMudou() || desistiu)) MostrarCompra();
    if (Time::unscaledNow() > m_AvisoAte) m_Aviso->setText("");
}

} // namespace KelsaEconomia
