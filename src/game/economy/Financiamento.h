#pragma once

#include "engine/Prelude.h"
#include "engine/core/DateTime.h"

namespace KelsaEconomia {

/// The terms of the bank's loans.
class RegrasDoFinanciamento {
public:
    static std::string Data(DateTime dia) { return dia.format("dd/MM"); }
};

/// One vehicle being paid off, a day at a time. Amounts are in centavos.
struct ContratoDeFinanciamento {
    std::string Veiculo;
    std::string Nome;
    int Parcela = 0;
    int Parcelas = 0;
    int Pagas = 0;

    bool Terminado() const;
    /// Never earlier than the last day that the contract has seen.
    DateTime Hoje(DateTime agora);
    DateTime DataDaParcela(int numero) const;
    int ACobrar(DateTime hoje) const;
    int Atrasadas(DateTime hoje) const;
    bool Bloqueado(DateTime hoje) const;
    int MultasEmAberto(DateTime hoje) const;
    int ValorDaProxima(DateTime hoje) const;
    int ValorDoQueVenceu(DateTime hoje) const;
    int ValorParaQuitar(DateTime hoje) const;
};

/// Vehicles bought in instalments.
class Financiamento {
public:
    /// Whether the bank holds the vehicle for unpaid instalments.
    static bool Bloqueado(std::string_view id);
    static bool Financiado(std::string_view id);

    static inline Static<Event<>> AoMudar;

    /// The first running contract, or null.
    static std::shared_ptr<ContratoDeFinanciamento> Ativo();
    static bool TemCobranca();
    // Both say what happened, or why not, in `mensagem`.
    static bool PagarParcela(std::string& mensagem);
    static bool Quitar(std::string& mensagem);
};

} // namespace KelsaEconomia
