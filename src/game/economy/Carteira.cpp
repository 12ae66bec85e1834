/*
 * Holds the balance in one static integer, read from the settings on first use, and changes it
 * only in credits, debits and the reset. A credit or debit first checks the amount, then changes
 * the balance, stores it with its statement entry in one save, and raises `AoMudar` last. Job pay
 * goes through the same credit after a check against the last job paid for its source and a cut to
 * that source's ceiling.
 */
#include "game/economy/Carteira.h"

#include "engine/platform/Settings.h"
#include "game/boot/language/Dinheiro.h"
#include "game/economy/TabelaDeGanhos.h"

#include <limits>

namespace KelsaEconomia {

using KelsaIdioma::Idioma;

namespace {

constexpr std::string_view k_ChaveDoSaldo = "KelsaEconomia.saldo";
constexpr std::string_view k_ChaveDoUltimo = "KelsaEconomia.ultimo.";
constexpr int k_CentavosPorReal = 100;

Static<int> s_Saldo;
Static<bool> s_Carregado;

void Garantir() {
    if (s_Carregado) return;
    s_Carregado = true;
    // The balance must not be negative: `QueCabe` subtracts it from the largest `int`, and taking
    // away a negative number there would overflow.
    s_Saldo = Settings::getIntWithin(k_ChaveDoSaldo, Carteira::k_SaldoDeFabrica, 0, std::numeric_limits<int>::max());
}

/// What of a credit fits below the largest balance: a full wallet keeps only that.
int QueCabe(int centavos) {
    Garantir();
    // With room for 300 left, a credit of 500 gives 300.
    return std::min(centavos, std::numeric_limits<int>::max() - s_Saldo);
}

void Salvar() {
    Settings::setInt(k_ChaveDoSaldo, s_Saldo);
    Settings::save();
}

/// The balance and its entry reach the disk in one save.
void GravarComOExtrato(int centavos, const std::string& rotulo, TipoDeLancamento tipo) {
    Settings::setInt(k_ChaveDoSaldo, s_Saldo);
    // Runs as the scope ends, so the save comes after `Registrar` has put the new statement into
    // the settings.
    const Finally gravar(Settings::save);
    Extrato::Registrar(centavos, rotulo, tipo);
}

} // namespace

Static<Event<>> Carteira::AoMudar;
Static<Event<const std::string&, int, const std::string&>> Carteira::AoPagarServico;

int Carteira::Centavos() {
    Garantir();
    return s_Saldo;
}

float Carteira::Reais() {
    // The cast comes before the division to keep the cents: 25050 gives 250.5, not 250.
    return float(Centavos()) / k_CentavosPorReal;
}

std::string Carteira::Formatar(int centavos) {
    return KelsaIdioma::EscreverDinheiro(centavos, Idioma::Atual());
}

bool Carteira::Creditar(int centavos, const std::string& rotulo, TipoDeLancamento tipo) {
    if (centavos <= 0) return false;
    const int creditado = QueCabe(centavos);
    s_Saldo += creditado;
    GravarComOExtrato(creditado, rotulo, tipo);
    AoMudar.raise();
    return true;
}

bool Carteira::Debitar(int centavos, const std::string& rotulo, TipoDeLancamento tipo) {
    return Debitar(centavos, rotulo, tipo, [] {});
}

bool Carteira::Debitar(int centavos, const std::string& rotulo, TipoDeLancamento tipo,
                       const std::function<void()>& junto) {
    if (centavos <= 0 || !Tem(centavos)) return false;
    // While this runs, `Centavos` still gives the balance before the debit.
    junto();
    s_Saldo -= centavos;
    GravarComOExtrato(-centavos, rotulo, tipo);
    AoMudar.raise();
    return true;
}

bool Carteira::CreditarServico(const std::string& fonte, int idDoServico, int centavos, const std::string& rotulo,
                               bool concluir) {
    if (idDoServico < 0 || fonte.empty()) return false;
    const std::string chaveDoUltimo = std::string(k_ChaveDoUltimo) + fonte;
    // Ids below zero were refused above, so the default -1 matches no job and a source's first one
    // is paid.
    if (Settings::getInt(chaveDoUltimo, -1) == idDoServico) return false;

    const int pago = std::min(centavos, TabelaDeGanhos::TetoPorServico(fonte));
    // Worked out before the credit: afterwards the balance is higher and `QueCabe` could give less
    // than was really credited.
    const int creditado = QueCabe(pago);
    {
        // The job paid and its money reach the disk in one save: closed at any moment, the game neither pays a job
        // twice nor loses its pay.
        const Settings::OneSave juntos;
        Settings::setInt(chaveDoUltimo, idDoServico);
        if (!Creditar(pago, rotulo, TipoDeLancamento::Entrega)) return false;
    }
    if (concluir) AoPagarServico.raise(fonte, creditado, rotulo);
    return true;
}

void Carteira::Reiniciar() {
    // The stored balance is about to be replaced, so it counts as loaded without being read.
    s_Carregado = true;
    s_Saldo = k_SaldoDeFabrica;
    Salvar();
    Extrato::Limpar();
    AoMudar.raise();
}

void Carteira::LimparOuvintes() {
    AoMudar.clear();
    AoPagarServico.clear();
}

} // namespace KelsaEconomia
