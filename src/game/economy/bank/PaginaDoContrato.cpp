// The running contract: how it stands, and paying it.

#include "engine/core/Text.h"
#include "engine/ui/Ui.h"
#include "game/economy/Carteira.h"
#include "game/economy/Financiamento.h"
#include "game/economy/bank/PainelDoBanco.h"

namespace KelsaEconomia {
namespace {

using enum TextAlign;
using Regras = RegrasDoFinanciamento;

// MontarContrato draws the track at this width and MostrarContrato scales the fill from it, so
// both have to read the same constants. A full bar is 1140 - 2 * 4 = 1132 units wide.
constexpr float k_LarguraDaBarra = 1140;
constexpr float k_BordaDaBarra = 4;

} // namespace

// Builds the page once, with its changing texts left empty. MostrarContrato fills them through the
// handles kept in m_Situacao, so this has to run before the page is first shown.
void PainelDoBanco::MontarContrato() {
    const Ref<UiRect> pagina = Pagina_(Pagina::Contrato, "Pagina situacao");
    const Ref<Picture> situacao = Cartao("Situacao", pagina, {50, 186, 1240, 850});
    m_Situacao.Nome = Texto("Nome", situacao, "", 84, T(k_Tinta), TopLeft, {50, 26, 1140, 110});
    Texto("Banco", situacao, "FINANCIADO NO VIDIZ UVO", 34, T(k_Cinza), TopLeft, {54, 126, 900, 50});
    m_Situacao.Selo = ui::panel(situacao, "Selo", Pos({50, 190, 400, 72}), k_Verde, k_Raio);
    m_Situacao.TextoDoSelo = Texto("Texto do selo", m_Situacao.Selo, "", 40, Color::white(), Center, {});
    m_Situacao.TextoDoSelo->uiRect()->stretch();
    const Ref<Picture> trilho =
        ui::panel(situacao, "Barra (trilho)", Pos({50, 292, k_LarguraDaBarra, 36}), T(k_Apagado), k_Raio);
    // The fill starts with no width and grows to the right. Its height of 28 is the track's 36
    // less the border above and below.
    m_Situacao.Barra = ui::panel(trilho, "Barra", Pos({k_BordaDaBarra, k_BordaDaBarra, 0, 28}), k_Laranja, k_Raio);
    m_Situacao.Linhas = Texto("Linhas", situacao, "", 40, T(k_Tinta), TopLeft, {54, 356, 1140, 460});
    m_Situacao.Linhas->setLineSpacing(8);

    const Ref<Picture> acoes = Cartao("Acoes", pagina, {1330, 186, 820, 850});
    // Both payments share Pagar and differ only in the operation handed to it. Quitar has a method
    // of its own because it asks for a second press.
    m_Situacao.Pagar = NovoBotao("Pagar parcela", acoes, {40, 40, 740, 124}, k_Verde, "PAGAR PARCELA",
                                 ComTrava([this] { Pagar(Financiamento::PagarParcela); }));
    m_Situacao.PagarTudo = NovoBotao("Pagar tudo", acoes, {40, 184, 740, 124}, k_Marinho, "PAGAR TUDO",
                                     ComTrava([this] { Pagar(Financiamento::PagarTudo); }));
    m_Situacao.Quitar =
        NovoBotao("Quitar", acoes, {40, 328, 740, 124}, k_Laranja, "QUITAR", ComTrava({this, &PainelDoBanco::Quitar}));
    m_Situacao.Explica = Paragrafo("Explica", acoes, "", 31, T(k_Cinza), TopLeft, {44, 480, 732, 350});
}

// Redraws the whole page from the active contract. With none, it leaves for the first page, so the
// code below can read the contract freely.
void PainelDoBanco::MostrarContrato() {
    const auto contrato = Financiamento::Ativo();
    if (!contrato) return Ir(Pagina::Cnh);
    // The day is read once and handed to all three parts, so the stamp, the lines and the buttons
    // agree even if the date turns in between.
    const DateTime hoje = contrato->Hoje();
    m_Situacao.Nome->setText(contrato->Nome);
    // The test avoids a division by zero and leaves the bar empty. With 3 of 15 paid the share is
    // 0.2, and the fill is 1132 * 0.2 = 226.4 units wide.
    const float pago = contrato->Parcelas > 0 ? float(contrato->Pagas) / float(contrato->Parcelas) : 0;
    m_Situacao.Barra->uiRect()->setWidth((k_LarguraDaBarra - 2 * k_BordaDaBarra) * pago);
    MostrarSelo(*contrato, hoje);
    MostrarLinhas(*contrato, hoje);
    MostrarAcoes(*contrato, hoje);
}

void PainelDoBanco::MostrarSelo(const ContratoDeFinanciamento& contrato, DateTime hoje) {
    // The text is set before the width is taken, because the width is measured from it. A text 150
    // units wide asks for 220 and gets the minimum of 300; a long one stops at 1100.
    const auto selar = [this](std::string_view texto, Color cor) {
        m_Situacao.TextoDoSelo->setText(texto);
        m_Situacao.Selo->setColor(cor);
        m_Situacao.Selo->uiRect()->setWidth(math::clamp(m_Situacao.TextoDoSelo->preferredWidth() + 70, 300, 1100));
    };
    const int dias = contrato.DiasDeAtraso(hoje);
    // Overdue is tested first, so a contract that is late never shows the milder stamp for a
    // payment due today.
    if (contrato.Atrasadas(hoje) >= 1)
        selar(dias == 1 ? "ATRASADO HÁ 1 DIA" : fmt::format("ATRASADO HÁ {} DIAS", dias), k_Laranja);
    else if (contrato.VenceHoje(hoje))
        selar("PARCELA VENCE HOJE", k_Marinho);
    else
        selar("EM DIA", k_Verde);
}

void PainelDoBanco::MostrarLinhas(const ContratoDeFinanciamento& contrato, DateTime hoje) {
    // Installments are numbered from 1, so with 4 paid the next is number 5. Its date serves both
    // the line for a coming payment and the line for a late one.
    const int proxima = contrato.Pagas + 1;
    const std::string vencimento = Regras::Data(contrato.DataDaParcela(proxima));
    std::vector<std::string> linhas{fmt::format("PARCELAS PAGAS  <b>{} DE {}</b>", contrato.Pagas, contrato.Parcelas),
                                    fmt::format("VALOR DA PARCELA  {} POR DIA", Carteira::Formatar(contrato.Parcela))};
    // ACobrar below 1 means that nothing is due yet. With something due but nothing overdue, the
    // installment falls today; otherwise the line gives the date since which it has been late.
    if (contrato.ACobrar(hoje) < 1)
        linhas.push_back(fmt::format("PRÓXIMA PARCELA  {}/{}  EM  {}", proxima, contrato.Parcelas, vencimento));
    else if (contrato.Atrasadas(hoje) < 1)
        linhas.push_back(fmt::format("PARCELA {}/{}  VENCE HOJE", proxima, contrato.Parcelas));
    else
        linhas.push_back(fmt::format("PARCELA {}/{}  ATRASADA DESDE {}", proxima, contrato.Parcelas, vencimento));
    // The fines get a line only from one centavo up, so a contract without fines shows one line
    // less.
    if (const int multas = contrato.MultasEmAberto(hoje); multas >= 1)
        linhas.push_back("MULTAS CORRENDO  " + Colorido(multas, k_Vermelho));
    linhas.push_back(fmt::format("JÁ PAGO DO PREÇO  {} DE {}", Carteira::Formatar(contrato.PagoDoPreco()),
                                 Carteira::Formatar(contrato.Preco)));
    linhas.push_back("ÚLTIMA PARCELA  " + Regras::Data(contrato.DataDaUltima()));
    m_Situacao.Linhas->setText(text::join(linhas, "\n"));
}

void PainelDoBanco::MostrarAcoes(const ContratoDeFinanciamento& contrato, DateTime hoje) {
    const int aCobrar = contrato.ACobrar(hoje);
    const int proxima = contrato.ValorDaProxima(hoje);
    // Paying needs both something due and the balance for it. PintarSePode then greys the button
    // for either reason, and the label tells which one it is.
    const bool podePagar = aCobrar >= 1 && Carteira::Tem(proxima);
    PintarSePode(m_Situacao.Pagar,
                 aCobrar < 1 ? "TUDO PAGO ATÉ HOJE" : ComValor(podePagar ? "PAGAR PARCELA" : "SEM SALDO", proxima),
                 k_Verde, podePagar);

    const int vencido = contrato.ValorDoQueVenceu(hoje);
    // Shown from two due installments up, as with one the button above already pays it. The label
    // is painted even while the button is hidden, so it is right when it appears.
    m_Situacao.PagarTudo.Fundo->object()->setActive(aCobrar > 1);
    PintarSePode(m_Situacao.PagarTudo, ComValor(fmt::format("PAGAR AS {} QUE VENCERAM", aCobrar), vencido), k_Marinho,
                 Carteira::Tem(vencido));

    const int quitacao = contrato.ValorParaQuitar(hoje);
    // The question is painted in full colour without looking at the balance, since Quitar checked
    // that before it set the flag and checks again on the second press.
    if (m_ConfirmandoQuitar)
        PintarBotao(m_Situacao.Quitar, ComValor("CONFIRMAR QUITAÇÃO?", quitacao), k_Verde);
    else
        PintarSePode(m_Situacao.Quitar, quitacao < 1 ? "QUITAR SEM CUSTO" : ComValor("QUITAR", quitacao), k_Laranja,
                     Carteira::Tem(quitacao));

    // The text is put together in order: an optional warning that ends in a space, the amount, an
    // optional mention of the fines, and then the part that begins with a colon. Moving a piece
    // breaks the sentence.
    std::string explica;
    if (contrato.Atrasadas(hoje) >= 1)
        explica = "Pague logo: as parcelas atrasadas se acumulam e a multa aumenta todo dia. ";
    explica +=
        fmt::format("QUITAR paga só o que falta do preço do veículo ({})", Carteira::Formatar(contrato.RestoDoPreco()));
    if (contrato.MultasEmAberto(hoje) >= 1) explica += " mais as multas";
    explica +=
        ": os juros das parcelas que ainda não venceram saem de graça. Um financiamento por vez: quitando ou pagando a última, você pode financiar outro veículo.";
    m_Situacao.Explica->setText(explica);
}

// Runs one of the operations of Financiamento and hands its result to Depois. Any payment drops a
// pending confirmation first, so the page is redrawn with the normal QUITAR button.
void PainelDoBanco::Pagar(bool (*operacao)(std::string& mensagem)) {
    m_ConfirmandoQuitar = false;
    // Taken before the operation, because Depois needs this contract's name and final state even
    // if the payment ends it and none is active any more.
    const auto antes = Financiamento::Ativo();
    std::string mensagem;
    const bool aceito = operacao(mensagem);
    Depois(aceito, mensagem, antes);
}

// Settling takes two presses. The first sets the flag and its deadline, and the second, if it
// comes before onUpdate clears the flag, pays through Pagar. The balance is checked on both.
void PainelDoBanco::Quitar() {
    const auto contrato = Financiamento::Ativo();
    if (!contrato) return;
    // Short of money there is nothing to confirm.
    if (const int valor = contrato->ValorParaQuitar(contrato->Hoje()); valor > 0 && !Carteira::Tem(valor))
        return Recusar("SALDO INSUFICIENTE: FALTAM " + Carteira::Formatar(valor - Carteira::Centavos()));
    if (m_ConfirmandoQuitar) return Pagar(Financiamento::Quitar);
    m_ConfirmandoQuitar = true;
    // The deadline uses the same unscaled clock that onUpdate compares it with. The page is then
    // redrawn without Ir, so the touch lock does not start again and delay the second press.
    m_ConfirmarQuitarAte = Time::unscaledNow() + k_TempoDeConfirmar;
    MostrarContrato();
}

// A refusal, or a payment that leaves the contract running, gives a notice and redraws this page.
// Only an accepted payment that ends the contract goes on to the closing message.
void PainelDoBanco::Depois(bool aceito, std::string_view mensagem,
                           const std::shared_ptr<ContratoDeFinanciamento>& antes) {
    Som(aceito ? "ui.notificacao" : "ui.erro");
    // The order matters: antes is tested for null before Terminado is asked of it.
    if (!aceito || !antes || !antes->Terminado()) {
        Avisar(mensagem, aceito ? k_Verde : k_Vermelho);
        return MostrarContrato();
    }
    const ContratoDeFinanciamento& fim = *antes;
    const int total = fim.MultasPagas + fim.PagoDoPreco() + (fim.Quitado ? fim.RestoDoPreco() : 0);
    // MostrarPronto changes the page itself, so nothing is redrawn here. Its main button starts
    // again from the licence question.
    MostrarPronto(
        fim.Quitado ? "QUITADO!" : "ÚLTIMA PARCELA PAGA!",
        fmt::format(
            "A {} agora é 100% sua: não tem mais parcela nem bloqueio.\n\nTotal pago: {}. Você já pode financiar outro veículo aqui no Vidiz Uvo.",
            fim.Nome, Carteira::Formatar(total)),
        "FINANCIAR OUTRO", {this, [this] { Ir(Pagina::Cnh); }}, "FECHAR", {this, &PainelDoBanco::Fechar});
}

} // namespace KelsaEconomia
