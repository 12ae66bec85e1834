#pragma once

#include "game/economy/Extrato.h"

#include <functional>

namespace KelsaEconomia {

/// The player's wallet, in centavos. All money moves through it; each movement is entered in the statement and saved
/// at once. A refusal is `false`, and the caller tells the player.
class Carteira {
public:
    static constexpr int k_SaldoDeFabrica = 25000;

    /// After every change of the balance. A listener may move money itself.
    static Static<Event<>> AoMudar;
    /// A finished service was paid: its source, the centavos credited and its label.
    static Static<Event<const std::string&, int, const std::string&>> AoPagarServico;

    static int Centavos();
    static float Reais();
    static std::string Texto() { return Formatar(Centavos()); }
    /// In the current language: "R$ 1.000,00", "$ 1.000,00" or "$1,000.00".
    static std::string Formatar(int centavos);
    static bool Tem(int centavos) { return Centavos() >= centavos; }

    /// Takes a positive amount. The balance stops at the largest `int`.
    static bool Creditar(int centavos, const std::string& rotulo, TipoDeLancamento tipo);
    /// Takes a positive amount that the balance covers.
    static bool Debitar(int centavos, const std::string& rotulo, TipoDeLancamento tipo);
    /// The same, running `junto` once the debit is certain and before the save that takes it: what the money buys
    /// reaches the disk with the payment, so a crash keeps both or neither. A refusal runs nothing.
    static bool Debitar(int centavos, const std::string& rotulo, TipoDeLancamento tipo,
                        const std::function<void()>& junto);
    /// Pays a job, up to its source's ceiling, unless it is the last one paid for that source.
    /// `concluir` raises `AoPagarServico`.
    static bool CreditarServico(const std::string& fonte, int idDoServico, int centavos, const std::string& rotulo,
                                bool concluir = true);

    /// Back to the starting balance and an empty statement.
    static void Reiniciar();

    static void LimparOuvintes();
};

} // namespace KelsaEconomia
