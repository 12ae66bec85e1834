// The second and third steps: choosing a plan, then reading and signing.

#include "engine/core/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/boot/language/Idioma.h"
#include "game/economy/Carteira.h"
#include "game/economy/Financiamento.h"
#include "game/economy/GerenteDoBanco.h"
#include "game/economy/bank/PainelDoBanco.h"

namespace KelsaEconomia {
namespace {

using enum TextAlign;
using Regras = RegrasDoFinanciamento;

// The card's width plus the gap is the step from one plan to the next, 720 units. MontarParcelas
// also uses both to centre the row.
constexpr float k_LarguraDoPlano = 660;
constexpr float k_EntrePlanos = 60;

// The fine and the daily rate come from Regras, so this text follows the rules when they change.
// Each rule is one paragraph, and MontarConfirmar relies on those line breaks for its paragraph
// spacing.
std::string ComoFunciona() {
    return text::join(
        {"<b>1. TODO DIA UMA PARCELA.</b> Entre no jogo e pague pelo app do Vidiz Uvo no celular (ou aqui na agência).",
         fmt::format("<b>2. ATRASOU?</b> Multa de {}% mais {}% por dia de atraso em cada parcela atrasada.",
                     Regras::MultaPercentual, Regras::MoraPercentualAoDia),
         "<b>3. ATRASO ACUMULA:</b> o veículo continua com você, mas as parcelas atrasadas se acumulam, cada uma com a sua multa. Pego numa blitz com parcela atrasada, ele vai para o pátio até você pagar.",
         "<b>4. QUITAR:</b> a qualquer hora, pagando só o que falta do preço do veículo. Os juros que ainda não venceram saem de graça.",
         "<b>5. UM POR VEZ:</b> outro financiamento só depois de quitar ou pagar a última parcela.",
         "<b>6. AVISOS:</b> o banco avisa no celular do jogo e no seu celular quando a parcela vence ou atrasa."},
        "\n");
}

// Counts from the day Financiamento gives, not from a clock of its own. Installments fall one a
// day from tomorrow, so DaquiA(1) is the date of the first and DaquiA(15) that of the last in a
// plan of 15.
std::string DaquiA(int dias) {
    return Regras::Data(Financiamento::Hoje().plusDays(dias));
}

} // namespace

// Builds one card for each entry of Regras::Planos, so a new plan there needs no change here as
// long as the row still fits the page. The amounts stay empty until MostrarParcelas knows the
// vehicle.
void PainelDoBanco::MontarParcelas() {
    const Ref<UiRect> pagina = Pagina_(Pagina::Parcelas, "Pagina parcelas");
    m_Resumo = Texto("Resumo", pagina, "", 46, T(k_Tinta), TopLeft, {60, 188, 2080, 70});

    const float passo = k_LarguraDoPlano + k_EntrePlanos;
    // The row's width is a step for each plan less the gap after the last one: three plans would
    // take 3 * 720 - 60 = 2100 units. Half of what remains of the reference width goes to the
    // left.
    float x = (ui::kReferenceSize.x - (float(Regras::Planos.size()) * passo - k_EntrePlanos)) / 2;
    for (const int parcelas : Regras::Planos) {
        MontarPlano(pagina, parcelas, x);
        x += passo;
    }
    Paragrafo(
        "Texto", Cartao("Explicacao", pagina, {60, 770, 1500, 250}),
        "Uma parcela por dia: a 1ª vence amanhã. QUANTO MAIS PARCELAS, menor o valor por dia, mas o total fica maior e você demora mais para poder FINANCIAR OUTRO VEÍCULO (só um financiamento por vez). Dá para quitar antes, pagando só o que falta do preço.",
        36, T(k_Cinza), TopLeft, {36, 26, 1428, 200});
    // No check for a chosen plan is needed, because m_Plano starts with a value and EscolherPlano
    // only replaces it.
    NovoBotao("Continuar", pagina, {1600, 840, 540, 130}, k_Laranja, "CONTINUAR",
              ComTrava([this] { Ir(Pagina::Confirmar); }));
}

// The button keeps its own copy of parcelas, so each card chooses its plan long after the loop
// that built it has ended.
void PainelDoBanco::MontarPlano(const SceneEntity* pagina, int parcelas, float x) {
    const Ref<Picture> borda = Cartao(fmt::format("Plano {}", parcelas), pagina, {x, 270, k_LarguraDoPlano, 470});
    const Ref<Button> botao = ui::makeButton(borda, ComTrava([this, parcelas] { EscolherPlano(parcelas); }));
    botao->tints.pressed = Color::grey(0.85f);
    botao->tints.selected = Color::white();

    // The inner card leaves 8 units of the outer one visible on each side: 660 - 16 = 644 and 470
    // - 16 = 454. That rim is what MostrarParcelas colours to mark the choice.
    const Ref<Picture> dentro = Cartao("Dentro", borda, {8, 8, 644, 454});
    // The named fields have to stay in the order in which CartaoDoPlano declares them, or this
    // does not compile. The texts are also created in that order.
    m_Planos.push_back(
        {.Parcelas = parcelas,
         .Fundo = dentro,
         .Borda = borda,
         .Titulo = Texto("Titulo", dentro, fmt::format("{} PARCELAS", parcelas), 64, k_Tinta, Top, {0, 26, 644, 86}),
         .PorDia = Texto("Por dia", dentro, "", 70, k_Laranja, Top, {0, 112, 644, 96}),
         .Total = Texto("Total", dentro, "", 40, k_Tinta, Top, {0, 222, 644, 60}),
         .Juros = Texto("Juros", dentro, "", 34, k_Cinza, Top, {0, 276, 644, 54}),
         .Ultima = Texto("Ultima", dentro, "", 34, k_Cinza, Top, {0, 326, 644, 54}),
         .Proximo = Paragrafo("Proximo", dentro, "", 30, k_Cinza, Top, {20, 384, 604, 60})});
}

// Simulates every plan again for the vehicle in m_Vendo, both on entering the page and after each
// choice. A vehicle that is no longer found sends him back to the catalogue.
void PainelDoBanco::MostrarParcelas() {
    const Veiculo* v = Achar(m_Vendo);
    if (!v) return Ir(Pagina::Catalogo);
    m_Resumo->setText(fmt::format("{}  -  PREÇO {}  -  ENTRADA HOJE {} ({}%)", v->Nome, Carteira::Formatar(v->Preco()),
                                  Carteira::Formatar(Regras::Entrada(v->Preco())), Regras::EntradaPercentual));
    for (const CartaoDoPlano& plano : m_Planos) {
        const SimulacaoDoFinanciamento s = Regras::Simular(v->Preco(), plano.Parcelas);
        plano.PorDia->setText(Carteira::Formatar(s.Parcela) + " <size=60%>POR DIA</size>");
        plano.Total->setText("TOTAL  " + Carteira::Formatar(s.Total));
        // The rate is first written with one decimal and a point, whatever the language, and only
        // then given to Idioma::Decimal. A rate of 12.5 reaches it as "12.5".
        plano.Juros->setText(
            fmt::format("JUROS  {}%  ({})",
                        KelsaIdioma::Idioma::Decimal(text::number(s.JurosPercentual, "0.0", text::Culture::English)),
                        Carteira::Formatar(s.Juros)));
        // The first installment falls tomorrow and the rest follow daily, so the number of
        // installments is also the number of days to the last.
        plano.Ultima->setText("ÚLTIMA PARCELA  " + DaquiA(s.Parcelas));
        plano.Proximo->setText(
            fmt::format("NOVO FINANCIAMENTO SÓ DEPOIS DE {}  ({} DIAS)", DaquiA(s.Parcelas), s.Parcelas));

        // The chosen card is light in both themes, so its texts are not themed.
        const bool escolhido = plano.Parcelas == m_Plano;
        plano.Fundo->setColor(escolhido ? k_LaranjaClaro : T(k_Cartao));
        plano.Borda->setColor(escolhido ? k_Laranja : T(k_Apagado));
        plano.Titulo->setColor(escolhido ? k_Laranja : T(k_Tinta));
        plano.Total->setColor(escolhido ? k_Tinta : T(k_Tinta));
        plano.Juros->setColor(escolhido ? k_Cinza : T(k_Cinza));
        // Copies the colour just given to Juros, so it has to come after that line.
        plano.Ultima->setColor(plano.Juros->color());
        plano.Proximo->setColor(escolhido ? k_Marinho : T(k_Cinza));
    }
}

// Redraws all the cards, because the one chosen before has to lose its highlight. It does so
// without Ir, so the page's touch lock does not start again.
void PainelDoBanco::EscolherPlano(int parcelas) {
    Solte();
    m_Plano = parcelas;
    Som("ui.clique");
    MostrarParcelas();
}

// The rules are the same for every vehicle and are written once here. Only the proposal and the
// signing button change, and MostrarConfirmar fills them.
void PainelDoBanco::MontarConfirmar() {
    const Ref<UiRect> pagina = Pagina_(Pagina::Confirmar, "Pagina contrato");
    const Ref<Picture> contrato = Cartao("Contrato", pagina, {50, 186, 1000, 850});
    Texto("Titulo", contrato, "CONTRATO", 64, k_Laranja, TopLeft, {44, 28, 900, 90});
    m_Proposta = Paragrafo("Linhas", contrato, "", 40, T(k_Tinta), TopLeft, {44, 128, 920, 520});
    m_Proposta->setLineSpacing(6);
    m_Assinar = NovoBotao("Assinar", contrato, {44, 690, 912, 124}, k_Verde, "ASSINAR",
                          ComTrava({this, &PainelDoBanco::Assinar}));

    const Ref<Picture> regras = Cartao("Regras", pagina, {1090, 186, 1060, 850});
    Texto("Titulo", regras, "COMO FUNCIONA", 64, k_Marinho, TopLeft, {44, 28, 900, 90});
    const Ref<Label> texto = Paragrafo("Texto", regras, ComoFunciona(), 33, T(k_Tinta), TopLeft, {44, 128, 972, 700});
    texto->setLineSpacing(4);
    texto->setParagraphSpacing(14);
}

// Runs on entering the page, after a refused signing and from onUpdate when the balance changes,
// so the button turns usable while he looks at it.
void PainelDoBanco::MostrarConfirmar() {
    const Veiculo* v = Achar(m_Vendo);
    if (!v) return Ir(Pagina::Catalogo);
    const SimulacaoDoFinanciamento s = Regras::Simular(v->Preco(), m_Plano);
    // The amounts all come from one simulation, so they agree with each other. The last line shows
    // only the financed part, since settling early leaves out interest that has not fallen due.
    m_Proposta->setText(
        text::join({fmt::format("VEÍCULO  <b>{}</b>  ({})", v->Nome, v->Tipo), "PREÇO  " + Carteira::Formatar(s.Preco),
                    "ENTRADA HOJE  " + Colorido(s.Entrada, k_Laranja),
                    fmt::format("{} PARCELAS DE  {}  (UMA POR DIA)", s.Parcelas, Colorido(s.Parcela, k_Laranja)),
                    fmt::format("TOTAL  {}  (JUROS {})", Carteira::Formatar(s.Total), Carteira::Formatar(s.Juros)),
                    fmt::format("1ª PARCELA  {}  -  ÚLTIMA  {}", DaquiA(1), DaquiA(s.Parcelas)),
                    "QUITAR LOGO DEPOIS  " + Carteira::Formatar(s.Financiado)},
                   "\n"));

    // What is missing for the down payment, in centavos: 20000 with a balance of 15000 leaves
    // 5000. Zero or less means that he can pay, so an exact balance is enough.
    const int falta = s.Entrada - Carteira::Centavos();
    PintarSePode(m_Assinar,
                 falta > 0 ? fmt::format("SALDO INSUFICIENTE  <size=75%>FALTAM {}</size>", Carteira::Formatar(falta))
                           : ComValor("ASSINAR E PAGAR A ENTRADA", s.Entrada),
                 k_Verde, falta <= 0);
}

// The button can be pressed while greyed, so the decision rests with Contratar and not with how
// the button was painted. Only after it accepts is the vehicle delivered.
void PainelDoBanco::Assinar() {
    const Veiculo* v = Achar(m_Vendo);
    // Contratar writes the reason for a refusal into mensagem, which lives only as long as this
    // branch. The page is then redrawn, with the notice still above it.
    if (std::string mensagem; !Financiamento::Contratar(v, m_Plano, mensagem)) {
        Recusar(mensagem);
        return MostrarConfirmar();
    }
    Som("ui.notificacao");
    const std::string entrega = GerenteDoBanco::EntregarNaGaragem(v);
    // The new contract is looked up again for its installment and first date. Should none be
    // found, the text is still built, with a zero amount and no date.
    const auto contrato = Financiamento::DoVeiculo(v->Id);
    const std::string texto = fmt::format(
        "A {} é sua (financiada). {}\n\nA 1ª parcela de {} vence amanhã, {}. Pague todo dia pelo app do Vidiz Uvo no celular. O banco avisa quando a parcela vencer.",
        v->Nome, entrega, Carteira::Formatar(contrato ? contrato->Parcela : 0),
        contrato ? Regras::Data(contrato->DataDaParcela(1)) : "");
    // The main button sets the route and then closes the counter, so he can follow it. The second
    // one only closes.
    MostrarPronto("CONTRATO ASSINADO!", texto, "ROTA ATÉ A GARAGEM",
                  {this,
                   [this] {
                       GerenteDoBanco::RotaAteAGaragem();
                       Fechar();
                   }},
                  "FECHAR", {this, &PainelDoBanco::Fechar});
}

} // namespace KelsaEconomia
