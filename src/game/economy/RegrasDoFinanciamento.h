#pragma once

#include "engine/core/DateTime.h"

#include <array>
#include <string>

namespace KelsaEconomia {

/// A quote for one vehicle and plan, in centavos.
struct SimulacaoDoFinanciamento {
    int Preco = 0;
    int Parcelas = 0; ///< How many.
    int Entrada = 0;
    int Financiado = 0;
    int Parcela = 0; ///< Each.
    int Total = 0;
    int Juros = 0;
    double JurosPercentual = 0;
};

/// The bank's terms: a down payment, then one instalment a day. Amounts are in centavos, rounded up.
class RegrasDoFinanciamento {
public:
    static constexpr int EntradaPercentual = 20;
    static constexpr std::array<int, 3> Planos{7, 15, 30};
    static constexpr double JurosAoDia = 0.01;
    // The fine on a late instalment: a base, a share for each day, and a ceiling.
    static constexpr int MultaPercentual = 2;
    static constexpr int MoraPercentualAoDia = 1;
    static constexpr int TetoDaMultaPercentual = 20;
    static constexpr int DiasParaBloquear = 3; ///< Not enforced.
    static constexpr int MaximoDeContratos = 1;
    static constexpr int HoraDoLembrete = 12;

    static int Entrada(int preco);
    /// The level payment of the loan.
    static int Parcela(int financiado, int parcelas);
    static SimulacaoDoFinanciamento Simular(int preco, int parcelas);
    /// In the Brazilian form, whatever the language.
    static std::string Reais(int centavos);
    /// Day and month: "05/03".
    static std::string Data(engine::DateTime dia);
};

} // namespace KelsaEconomia
