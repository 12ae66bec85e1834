/*
 * Works out what one financed vehicle owes on a given day. No due date or fine is stored: they
 * follow from the signing day, the count of paid instalments and the day passed in. Callers first
 * ask `Hoje` for the day, pass it to the queries for amounts, and call `RegistrarParcela` or
 * `RegistrarQuitacao` to note a payment; the money itself is moved elsewhere.
 */
#include "game/economy/ContratoDeFinanciamento.h"

#include "engine/core/Json.h"

namespace KelsaEconomia {
namespace {

using Regras = RegrasDoFinanciamento;

} // namespace

ContratoDeFinanciamento ContratoDeFinanciamento::Novo(std::string veiculo, std::string nome, bool ehCarro,
                                                      const SimulacaoDoFinanciamento& s, DateTime agora) {
    // `date()` drops the time of day, so later differences come out in whole days. The counters
    // not named here start at zero.
    return {.Veiculo = std::move(veiculo),
            .Nome = std::move(nome),
            .EhCarro = ehCarro,
            .Preco = s.Preco,
            .Entrada = s.Entrada,
            .Parcela = s.Parcela,
            .Parcelas = s.Parcelas,
            .DiaDoContrato = agora.date().ticks(),
            .UltimoDiaVisto = agora.date().ticks()};
}

DateTime ContratoDeFinanciamento::Hoje(DateTime agora) {
    // This changes the contract, so it has to be saved afterwards for the day to hold after a
    // restart.
    UltimoDiaVisto = math::max(UltimoDiaVisto, agora.date().ticks());
    return DateTime::fromTicks(UltimoDiaVisto);
}

DateTime ContratoDeFinanciamento::DataDaParcela(int numero) const {
    return DateTime::fromTicks(DiaDoContrato).plusDays(numero);
}

int ContratoDeFinanciamento::DiasDesdeOContrato(DateTime hoje) const {
    // The signing day is day 0, and instalment n falls on day n.
    return math::max(0, (hoje.date() - DateTime::fromTicks(DiaDoContrato)).daysPart());
}

int ContratoDeFinanciamento::ACobrar(DateTime hoje) const {
    // With 10 instalments and 3 paid, day 5 gives 5 - 3 = 2 to charge.
    return Terminado() ? 0 : math::max(0, Vencidas(hoje) - Pagas);
}

int ContratoDeFinanciamento::Atrasadas(DateTime hoje) const {
    // One day is taken off because an instalment due today is not late yet: with 3 paid on day 5,
    // 4 - 3 = 1 is late.
    return Terminado() ? 0 : math::max(0, math::min(DiasDesdeOContrato(hoje) - 1, Parcelas) - Pagas);
}

bool ContratoDeFinanciamento::VenceHoje(DateTime hoje) const {
    const int dia = DiasDesdeOContrato(hoje);
    return !Terminado() && dia >= 1 && dia <= Parcelas && Pagas < dia;
}

int ContratoDeFinanciamento::DiasDeAtraso(DateTime hoje) const {
    // The oldest unpaid instalment is number `Pagas + 1`, due on that same day number: with 3 paid
    // on day 5, it is 5 - 4 = 1 day late.
    return Terminado() ? 0 : math::max(0, DiasDesdeOContrato(hoje) - (Pagas + 1));
}

int ContratoDeFinanciamento::MultaDaParcela(int numero, DateTime hoje) const {
    const int atraso = DiasDesdeOContrato(hoje) - numero;
    // No fine for an instalment already paid, outside the plan, or due today or later.
    if (numero <= Pagas || numero > Parcelas || atraso <= 0) return 0;
    const int percentual =
        math::min(Regras::TetoDaMultaPercentual, Regras::MultaPercentual + Regras::MoraPercentualAoDia * atraso);
    // Divided by 100.0 to keep the fraction, then rounded up: 3 percent of 1050 is 31.5, which
    // makes 32.
    return math::ceilToInt(percentual / 100.0 * Parcela);
}

int ContratoDeFinanciamento::MultasEmAberto(DateTime hoje) const {
    int soma = 0;
    // Stops at the instalment due yesterday. When nothing is late, this is below `Pagas + 1` and
    // the loop does not run.
    const int ultimaAtrasada = math::min(Parcelas, DiasDesdeOContrato(hoje) - 1);
    for (int numero = Pagas + 1; numero <= ultimaAtrasada; ++numero) soma += MultaDaParcela(numero, hoje);
    return soma;
}

int ContratoDeFinanciamento::ValorDaProxima(DateTime hoje) const {
    return ACobrar(hoje) < 1 ? 0 : Parcela + MultaDaParcela(Pagas + 1, hoje);
}

void ContratoDeFinanciamento::RegistrarParcela(DateTime hoje) {
    // Must come before `Pagas` goes up: once the instalment counts as paid, its fine is 0.
    MultasPagas += MultaDaParcela(Pagas + 1, hoje);
    PagoEmParcelas += Parcela;
    if (++Pagas >= Parcelas) DiaDoFim = hoje.date().ticks();
}

void ContratoDeFinanciamento::RegistrarQuitacao(DateTime hoje) {
    MultasPagas += MultasEmAberto(hoje);
    Quitado = true;
    DiaDoFim = hoje.date().ticks();
}

std::optional<std::string> ContratoDeFinanciamento::TextoDoDia(DateTime dia) const {
    // Late instalments win over one due today, so a day that has both speaks only of the late
    // ones.
    const int atrasadas = Atrasadas(dia);
    if (atrasadas == 1)
        return fmt::format(
            "1 parcela do financiamento da {} está atrasada. Pague no app do Vidiz Uvo: a multa aumenta todo dia.",
            Nome);
    if (atrasadas > 1)
        return fmt::format(
            "{} parcelas do financiamento da {} estão atrasadas. Pague no app do Vidiz Uvo: a multa aumenta todo dia.",
            atrasadas, Nome);
    if (!VenceHoje(dia)) return std::nullopt;
    // With none late and one due today, `Pagas` is the day number minus one, so the day number is
    // also the number of the instalment.
    return fmt::format("A parcela {}/{} da {} ({}) vence hoje. Pague no app do Vidiz Uvo.", DiasDesdeOContrato(dia),
                       Parcelas, Nome, Regras::Reais(Parcela));
}

std::vector<AvisoAgendado> ContratoDeFinanciamento::Lembretes(DateTime agora, int dias) {
    std::vector<AvisoAgendado> avisos;
    if (Terminado()) return avisos;
    const DateTime hoje = Hoje(agora);
    for (int adiante = 0; adiante <= dias; ++adiante) {
        // Today is included, but its reminder is left out once that hour has passed. With `dias`
        // at 7, up to eight days are looked at.
        const DateTime quando = hoje.plusDays(adiante).plusHours(Regras::HoraDoLembrete);
        if (const auto texto = TextoDoDia(quando); texto && quando > agora)
            avisos.push_back({quando, "Vidiz Uvo", *texto});
    }
    return avisos;
}

void ContratoDeFinanciamento::fields(JsonFields& field) {
    // These names are the keys of the saved text; a renamed one no longer matches contracts
    // already saved.
    field("Veiculo", Veiculo);
    field("Nome", Nome);
    field("EhCarro", EhCarro);
    field("Preco", Preco);
    field("Entrada", Entrada);
    field("Parcela", Parcela);
    field("Parcelas", Parcelas);
    field("Pagas", Pagas);
    field("PagoEmParcelas", PagoEmParcelas);
    field("MultasPagas", MultasPagas);
    field("DiaDoContrato", DiaDoContrato);
    field("UltimoDiaVisto", UltimoDiaVisto);
    field("Quitado", Quitado);
    field("DiaDoFim", DiaDoFim);
}

} // namespace KelsaEconomia
