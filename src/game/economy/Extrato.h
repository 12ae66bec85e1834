#pragma once

#include "engine/Prelude.h"

namespace engine {
class JsonFields;
}

namespace KelsaEconomia {

/// The number is stored.
enum class TipoDeLancamento { Entrega, Gorjeta, Compra, Multa, Missao, Financiamento };

/// One movement of money.
struct Lancamento {
    int Centavos = 0; ///< Negative for a debit.
    std::string Rotulo;
    TipoDeLancamento Tipo = TipoDeLancamento::Entrega;
    int64_t Quando = 0; ///< Unix seconds.

    void fields(JsonFields& field);
};

/// The player's statement: the latest movements of the wallet, newest first.
class Extrato {
public:
    static constexpr int Capacidade = 50;

    static Static<Event<>> AoMudar;

    static int Quantidade();
    /// An empty entry when there is none at that index.
    static Lancamento Ler(int indice);
    /// How long ago, in Portuguese: "agora", "há 5 min", "ontem".
    static std::string Quando(const Lancamento& lancamento);

    /// For the wallet only, which saves the settings right after.
    static void Registrar(int centavos, const std::string& rotulo, TipoDeLancamento tipo);
    static void Limpar();

    static void LimparOuvintes();
};

} // namespace KelsaEconomia
