/*
 * Draws the financing card and carries out its payments. Criar builds two alternative panels, one
 * for a running contract and one that points to the branch, and RefazerFinanciamento shows the one
 * that fits Financiamento's active contract. Updates call it at will, because a signature of the
 * displayed state skips needless redraws; user actions and contract changes force it. Payment
 * results pass through Recado, which shows them on the card for a few seconds. Timers use unscaled
 * time.
 */
#include "game/phone/apps/CartaoDeFinanciamento.h"

#include "engine/core/Text.h"
#include "game/boot/sound/Som.h"
#include "game/economy/Carteira.h"
#include "game/economy/Financiamento.h"
#include "game/economy/GerenteDoBanco.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace KelsaEconomia;
using namespace PecasDoMolejo;
using enum TextAlign;
using KelsaSom::Som;
using KelsaTrabalhos::AvisoDeAcao;

constexpr Color k_FinCartao = Color::hex(0x1F222A);
constexpr Color k_FinTexto = Color::hex(0xF2F3F5);
constexpr Color k_FinFraco = Color::hex(0x8A8F99);
constexpr Color k_FinVerde = Color::hex(0x2EC75F);
constexpr Color k_FinVermelho = Color::hex(0xE63028);
constexpr Color k_FinLaranja = Color::hex(0xF57C00);
constexpr Color k_FinAzul = Color::hex(0x2E6BE0);
constexpr Color k_FinApagado = Color::hex(0x2A2D34);
constexpr Color k_FinNoLaranja = Color::hex(0x1C1307);

constexpr float k_FinTopo = 266;
constexpr float k_FinAlturaComContrato = 236;
constexpr float k_FinAlturaSemContrato = 120;
constexpr float k_TempoDoRecado = 3;
constexpr float k_TempoParaConfirmar = 3;

// The gravest state is tested first, since a blocked contract may also have late instalments. What
// remains at the end is an instalment that is due but not late.
std::pair<const char*, Color> Selo(const ContratoDeFinanciamento& contrato, DateTime hoje) {
    if (contrato.Bloqueado(hoje)) return {"BLOQUEADO", k_FinVermelho};
    if (contrato.Atrasadas(hoje) >= 1) return {"ATRASADO", k_FinLaranja};
    if (contrato.ACobrar(hoje) < 1) return {"EM DIA", k_FinVerde};
    return {"VENCE HOJE", k_FinAzul};
}

std::string LinhaDaParcela(const ContratoDeFinanciamento& contrato, DateTime hoje) {
    const int vencidas = contrato.ACobrar(hoje);
    // Several due instalments are shown as one sum, with a remark if there are fines; a single one
    // is called late or due today.
    if (vencidas > 1)
        return std::to_string(vencidas) + " parcelas para pagar" +
               (contrato.MultasEmAberto(hoje) >= 1 ? " (com multa)" : "") + ": " +
               Carteira::Formatar(contrato.ValorDoQueVenceu(hoje));
    if (vencidas == 1)
        return (contrato.Atrasadas(hoje) >= 1 ? "Parcela atrasada: " : "Parcela de hoje: ") +
               Carteira::Formatar(contrato.ValorDaProxima(hoje));
    // Nothing is due, so the next instalment is announced at its plain value. Instalments are
    // numbered from one: with 3 paid, the next is number 4.
    return "Próxima em " + RegrasDoFinanciamento::Data(contrato.DataDaParcela(contrato.Pagas + 1)) + ": " +
           Carteira::Formatar(contrato.Parcela);
}

std::string DuasLinhas(const std::string& verbo, const std::string& valor) {
    return verbo + "\n<size=80%>" + valor + "</size>";
}

} // namespace

void CartaoDeFinanciamento::Etiqueta::Mostrar(std::string_view texto, Color fundo, Color cor) const {
    Escrever(Texto, texto);
    Cor(Fundo, fundo);
    Cor(Texto, cor);
}

Ref<CartaoDeFinanciamento> CartaoDeFinanciamento::Criar(const SceneEntity* app, Asset<Font> fonte,
                                                        Callback<float> aoMedir) {
    const auto cartao = Imagem("Financiamento", app, 26, k_FinTopo, 468, k_FinAlturaComContrato, k_FinCartao, 18)
                            ->add<CartaoDeFinanciamento>();
    // Must be set before the first redraw, which calls it. Both panels must exist by then too,
    // because that redraw switches between them.
    cartao->m_AoMedir = std::move(aoMedir);
    cartao->MontarComContrato(fonte);
    cartao->MontarSemContrato(fonte);
    Financiamento::AoMudar.add(cartao, &CartaoDeFinanciamento::AoMudarOFinanciamento);
    cartao->RefazerFinanciamento(true);
    return cartao;
}

void CartaoDeFinanciamento::MontarComContrato(const Asset<Font>& fonte) {
    m_FinCom = ui::node(this, "Com contrato");
    Texto(fonte, "Titulo", m_FinCom, 18, 12, 250, 32, "FINANCIAMENTO", 23, k_FinFraco, TopLeft);
    const Ref<Picture> selo = Imagem("Selo", m_FinCom, 260, 12, 190, 34, k_FinVerde, 17);
    m_FinSelo = {selo, Encolher(Texto(fonte, "Texto", selo, 0, 0, 190, 34, "", 21, Color::white(), Center), 14)};
    m_FinNome = Encolher(Texto(fonte, "Veiculo", m_FinCom, 18, 50, 432, 46, "", 38, k_FinTexto, TopLeft), 24);
    m_FinLinha = Encolher(Texto(fonte, "Parcela", m_FinCom, 18, 102, 432, 36, "", 26, k_FinFraco, TopLeft), 16);

    // Makes one of the two action buttons. Each is 212 wide: the first spans 18 to 230, the second
    // 238 to 450.
    const auto botao = [&](const char* nome, float x, Callback<> acao) -> Etiqueta {
        const Ref<Picture> fundo = Imagem(nome, m_FinCom, x, 152, 212, 66, k_FinVerde, 14);
        Botao(fundo, std::move(acao));
        return {fundo, Encolher(Texto(fonte, "Rotulo", fundo, 8, 0, 196, 66, "", 26, Color::white(), Center), 14)};
    };
    m_FinPagar = botao("Pagar", 18, {this, &CartaoDeFinanciamento::PagarPeloApp});
    m_FinQuitar = botao("Quitar", 238, {this, &CartaoDeFinanciamento::QuitarPeloApp});
}

void CartaoDeFinanciamento::MontarSemContrato(const Asset<Font>& fonte) {
    m_FinSem = ui::node(this, "Sem contrato");
    Encolher(Texto(fonte, "Titulo", m_FinSem, 18, 14, 300, 36, "FINANCIE MOTO OU CARRO", 28, k_FinTexto, TopLeft), 18);
    Quebrar(Texto(fonte, "Como", m_FinSem, 18, 52, 300, 56,
                  "Vá até a agência do Vidiz Uvo (ícone laranja no mapa). Precisa de CNH.", 21, k_FinFraco, TopLeft));
    const Ref<Picture> rota = Imagem("Rota", m_FinSem, 330, 30, 120, 60, k_FinLaranja, 14);
    Botao(rota, {this, &CartaoDeFinanciamento::RotaAteOBanco});
    Texto(fonte, "Rotulo", rota, 0, 0, 120, 60, "ROTA", 28, k_FinNoLaranja, Center);
}

void CartaoDeFinanciamento::AoAbrir() {
    // A confirmation left pending from an earlier visit must not let a single press settle the
    // contract.
    m_FinConfirmandoQuitar = false;
    RefazerFinanciamento(true);
}

void CartaoDeFinanciamento::Atualizar() {
    // An unanswered confirmation lapses after three seconds, and the redraw below restores the
    // button.
    if (Time::unscaledNow() > m_FinConfirmarAte) m_FinConfirmandoQuitar = false;
    RefazerFinanciamento(false);
}

void CartaoDeFinanciamento::RefazerFinanciamento(bool forcar) {
    const std::shared_ptr<Contrato> contrato = Financiamento::Ativo();
    // With a contract, the day comes from the contract itself, so that all due dates are judged
    // against the same date.
    const DateTime hoje = contrato ? contrato->Hoje(DateTime::localNow()) : DateTime::today();
    // Once its time is over the notice counts as empty. That changes the signature, so the
    // instalment line returns without a forced redraw.
    const std::string recado = Time::unscaledNow() < m_FinRecadoAte ? m_FinRecado : "";
    // Holds the values that can change the card's look: vehicle, instalments paid, day, balance,
    // pending confirmation and notice. Anything new that is drawn and can change by itself belongs
    // here too, or updates will leave it stale.
    const std::string assinatura =
        contrato ? text::format("{0}|{1}|{2}|{3}|{4}|{5}", contrato->Veiculo, contrato->Pagas, hoje.ticks(),
                                Carteira::Centavos(), m_FinConfirmandoQuitar, recado)
                 : "-";
    // The exchange stands first so that the new signature is stored even when the redraw is
    // forced.
    if (std::exchange(m_FinAssinatura, assinatura) == assinatura && !forcar) return;

    Ligar(m_FinCom, bool(contrato));
    Ligar(m_FinSem, !contrato);
    const float altura = contrato ? k_FinAlturaComContrato : k_FinAlturaSemContrato;
    get<UiRect>()->setHeight(altura);
    // Reports the card's lower edge: 266 + 236 = 502 with a contract, 266 + 120 = 386 without.
    m_AoMedir(k_FinTopo + altura);
    if (!contrato) return;

    const auto [selo, corDoSelo] = Selo(*contrato, hoje);
    m_FinSelo.Mostrar(selo, corDoSelo, Color::white());
    Escrever(m_FinNome,
             text::format("{0}  <size=70%>{1}/{2} PAGAS</size>", contrato->Nome, contrato->Pagas, contrato->Parcelas));
    Escrever(m_FinLinha, recado.empty() ? LinhaDaParcela(*contrato, hoje) : recado);
    Cor(m_FinLinha, recado.empty() ? k_FinFraco : m_FinCorDoRecado);
    EscreverBotoes(*contrato, hoje);
}

void CartaoDeFinanciamento::EscreverBotoes(const Contrato& contrato, DateTime hoje) const {
    const int proxima = contrato.ValorDaProxima(hoje);
    const bool emDia = contrato.ACobrar(hoje) < 1;
    // Affects only the colours. The button can still be pressed, and PagarParcela then supplies
    // the message to show.
    const bool podePagar = !emDia && Carteira::Tem(proxima);
    m_FinPagar.Mostrar(emDia ? "EM DIA" : DuasLinhas("PAGAR", Carteira::Formatar(proxima)),
                       podePagar ? k_FinVerde : k_FinApagado, podePagar ? Color::white() : k_FinFraco);

    const int resto = contrato.ValorParaQuitar(hoje);
    const std::string valor = Carteira::Formatar(resto);
    // A pending confirmation comes before the balance check, so the question stays visible until
    // it is answered or lapses.
    if (m_FinConfirmandoQuitar)
        m_FinQuitar.Mostrar(DuasLinhas("CONFIRMAR?", valor), k_FinVerde, Color::white());
    else if (!Carteira::Tem(resto))
        m_FinQuitar.Mostrar(DuasLinhas("QUITAR", valor), k_FinApagado, k_FinFraco);
    else
        m_FinQuitar.Mostrar(DuasLinhas("QUITAR", resto == 0 ? "SEM CUSTO" : valor), k_FinLaranja, k_FinNoLaranja);
}

void CartaoDeFinanciamento::Recado(std::string texto, bool deuCerto) {
    m_FinRecado = std::move(texto);
    m_FinCorDoRecado = deuCerto ? k_FinVerde : k_FinVermelho;
    // Text, colour and time limit must be set before the redraw, which reads all three.
    m_FinRecadoAte = Time::unscaledNow() + k_TempoDoRecado;
    RefazerFinanciamento(true);
    Som::Tocar(deuCerto ? "ui.notificacao" : "ui.erro");
}

void CartaoDeFinanciamento::PagarPeloApp() {
    // Paying an instalment changes what is left to settle, so a pending confirmation is withdrawn.
    m_FinConfirmandoQuitar = false;
    // Taken before the payment, because the last instalment ends the contract; the shared pointer
    // keeps it alive for the check below.
    const std::shared_ptr<Contrato> contrato = Financiamento::Ativo();
    std::string mensagem;
    const bool pagou = Financiamento::PagarParcela(mensagem);
    Recado(mensagem, pagou);
    // The last instalment takes the contract off the card, and the notice with it.
    if (pagou && contrato && contrato->Terminado()) AvisoDeAcao::Segurar(mensagem, k_TempoDoRecado);
}

void CartaoDeFinanciamento::QuitarPeloApp() {
    const std::shared_ptr<Contrato> contrato = Financiamento::Ativo();
    if (!contrato) return;
    // Recomputed at each press, so the second press also checks the current amount against the
    // balance. Owing 5000 cents with 3200 in the wallet reports 1800 missing.
    const int resto = contrato->ValorParaQuitar(contrato->Hoje(DateTime::localNow()));
    if (!Carteira::Tem(resto))
        return Recado("SALDO INSUFICIENTE: FALTAM " + Carteira::Formatar(resto - Carteira::Centavos()), false);
    // The first press turns this on and returns after asking; a second within the time limit turns
    // it off and goes on to settle. After a lapse, the next press asks again.
    m_FinConfirmandoQuitar = !m_FinConfirmandoQuitar;
    if (m_FinConfirmandoQuitar) {
        m_FinConfirmarAte = Time::unscaledNow() + k_TempoParaConfirmar;
        return RefazerFinanciamento(true);
    }
    std::string mensagem;
    const bool quitou = Financiamento::Quitar(mensagem);
    Recado(mensagem, quitou);
    // A settled contract leaves the card, so the message is also shown outside it.
    if (quitou) AvisoDeAcao::Segurar(mensagem, k_TempoDoRecado);
}

void CartaoDeFinanciamento::RotaAteOBanco() {
    // If no route can be set, only the error sound plays and the phone stays open.
    if (!GerenteDoBanco::RotaAteOBanco()) return Som::Tocar("ui.erro");
    Som::Tocar("ui.clique");
    if (const Ref<Celular> celular = Celular::Instancia()) celular->Fechar();
    AvisoDeAcao::Segurar("ROTA ATÉ O VIDIZ UVO NO GPS", 2.5f);
}

} // namespace KelsaCelular
