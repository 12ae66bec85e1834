/*
 * Computes the down payment, the level instalment and a whole quote in centavos, and formats
 * amounts and dates for display.
 */
#include "game/economy/RegrasDoFinanciamento.h"

#include "engine/Prelude.h"
#include "engine/core/Text.h"

namespace KelsaEconomia {

int RegrasDoFinanciamento::Entrada(int preco) {
    return preco < 1 ? 0 : math::ceilToInt(preco * (EntradaPercentual / 100.0));
}

int RegrasDoFinanciamento::Parcela(int financiado, int parcelas) {
    if (financiado < 1 || parcelas < 1) return 0;
    // Standard annuity factor. For 80000 over 7 days it is about 0.14863, giving 11890.26, rounded
    // up to 11891.
    const double fator = JurosAoDia / (1 - std::pow(1 + JurosAoDia, -parcelas));
    return math::ceilToInt(fator * financiado);
}

SimulacaoDoFinanciamento RegrasDoFinanciamento::Simular(int preco, int parcelas) {
    SimulacaoDoFinanciamento s{.Preco = preco, .Parcelas = parcelas, .Entrada = Entrada(preco)};
    s.Financiado = math::max(0, preco - s.Entrada);
    s.Parcela = Parcela(s.Financiado, parcelas);
    // Multiplied as double, so a large plan cannot overflow an int here. A price of 100000 in 7
    // gives 20000 + 83237 = 103237, so 3237 of interest.
    s.Total = math::toInt(s.Entrada + double(parcelas) * s.Parcela);
    s.Juros = math::max(0, s.Total - preco);
    s.JurosPercentual = preco < 1 ? 0 : s.Juros * 100.0 / preco;
    return s;
}

std::string RegrasDoFinanciamento::Reais(int centavos) {
    // Widened first, because the lowest int has no positive counterpart.
    const int64_t valor = math::abs(int64_t(centavos));
    return fmt::format("{}R$ {},{:02}", centavos < 0 ? "-" : "", // not translated
                       text::number(valor / 100, "N0", text::Culture::Portuguese), valor % 100);
}

std::string RegrasDoFinanciamento::Data(DateTime dia) {
    return fmt::format("{:02}/{:02}", dia.day(), dia.month());
}

} // namespace KelsaEconomia
