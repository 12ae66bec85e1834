/*
 * Holds the dirty-money balance and the sum still pending from a robbery, both mirrored in
 * Settings. Income arrives under receipts that are marked as paid, and goes to the balance or to
 * the pending sum, which ConfirmarPendente moves over and PerderPendente drops. Lavar turns dirty
 * balance into clean money in the Carteira, less a fee. Amounts are whole centavos in int, so new
 * income is checked against the room left first. Balance changes go through Definir, which leaves
 * saving and AoMudar to its caller.
 */
#include "game/crime/DinheiroSujo.h"

#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"

#include <unordered_set>

namespace KelsaXJ6 {
namespace {

using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;

constexpr int64_t k_Limite = std::numeric_limits<int>::max();

std::string ChaveDe(std::string_view recibo) {
    return fmt::format("{}{}", DinheiroSujo::ChaveDoRecibo, recibo);
}

bool Pago(std::string_view recibo) {
    return Settings::getInt(ChaveDe(recibo)) == 1;
}

// Room left below the limit: with 2147483000 held, 647 more fit. Comparing an amount with this
// avoids an int addition that could overflow.
int64_t Folga(int64_t ocupado) {
    return k_Limite - ocupado;
}

// Written with the receipts or the balance it comes from or goes to, so that one save holds both.
void GuardarPendente(int centavos) {
    Settings::setInt(DinheiroSujo::ChaveDoPendente, centavos);
}

} // namespace

bool DinheiroSujo::Perseguido() {
    return ZavivuvAzuv::CoordenadorDaPolicia::Perseguindo() || ZavivuvAzuv::NivelDeProcura::Estrelas() > 0 ||
           ZavivuvAzuv::Captura::Prendendo();
}

// Loads the balance on first use and then does nothing until Reiniciar clears s_Carregado. A
// stored -500 becomes 0 both in memory and in Settings, so the warning does not come back.
void DinheiroSujo::Garantir() {
    if (*s_Carregado) return;
    const int lido = Settings::getInt(Chave);
    s_Saldo = std::max(0, lido);
    s_Carregado = true;
    if (lido < 0) {
        Log::warning("[XJ6] {} guardava {}, um saldo abaixo de zero: fica 0.", Chave, lido);
        Settings::setInt(Chave, 0);
    }
}

int DinheiroSujo::Centavos() {
    Garantir();
    return s_Saldo;
}

void DinheiroSujo::Definir(int centavos) {
    Garantir();
    s_Saldo = centavos;
    Settings::setInt(Chave, centavos);
}

int DinheiroSujo::Pendente() {
    return s_Pendente;
}

int DinheiroSujo::RestaurarPendente() {
    // A sum already pending in memory stays as it is, so a second call does not report the same
    // money as restored again.
    if (*s_Pendente > 0) return 0;
    const int lido = Settings::getInt(ChaveDoPendente);
    const int guardado = int(std::clamp<int64_t>(lido, 0, Folga(Centavos())));
    if (guardado != lido)
        Log::warning("[XJ6] {} guardava {}, fora do que cabe no saldo: fica {}.", ChaveDoPendente, lido, guardado);
    s_Pendente = guardado;
    if (guardado > 0)
        Log::info("[XJ6] dinheiro do roubo de um jogo interrompido: {} ainda na fuga.", Carteira::Formatar(guardado));
    return guardado;
}

// Rounds down, and Taxa takes the remainder, so the two add up to the whole: with a fee of 30,
// 1001 gives 1001 * 70 / 100 = 700 net and a fee of 301. The product needs 64 bits because it can
// exceed int.
int DinheiroSujo::Liquido(int centavos) {
    if (centavos < 1) return 0;
    return int(int64_t(centavos) * (100 - EconomiaDoCrime::TaxaDaLavagem) / 100);
}

int DinheiroSujo::Taxa(int centavos) {
    return std::max(0, centavos) - Liquido(centavos);
}

// False covers both a receipt already paid and a sum that does not fit. A caller that must tell
// them apart looks the receipt up, as RegistroDaXJ6::Vender does.
bool DinheiroSujo::CreditarUmaVez(std::string_view recibo, int centavos) {
    if (centavos < 1 || recibo.empty() || centavos > Folga(Centavos())) return false;
    if (Pago(recibo)) return false;
    Settings::setInt(ChaveDe(recibo), 1);
    Definir(Centavos() + centavos);
    Settings::save();
    AoMudar.raise();
    return true;
}

// Pays for each new receipt, all or nothing. At 5000 a bundle, the receipts a, a, an empty one and
// b, with b paid before, give a total of 5000. With no new receipt it still returns true, with
// total 0.
bool DinheiroSujo::Lote(const std::vector<std::string>& recibos, int centavosPorMaco, bool pendente, int& total) {
    total = 0;
    if (centavosPorMaco <= 0) return false;
    std::vector<std::string_view> novos;
    std::unordered_set<std::string_view> vistos;
    for (const std::string& recibo : recibos)
        if (!recibo.empty() && !Pago(recibo) && vistos.insert(recibo).second) novos.push_back(recibo);
    const int64_t soma = int64_t(centavosPorMaco) * int64_t(novos.size());
    // The pending sum takes up room too, since it may enter the balance later.
    if (soma > Folga(int64_t(Centavos()) + *s_Pendente)) return false;
    for (std::string_view recibo : novos) Settings::setInt(ChaveDe(recibo), 1);
    total = int(soma);
    if (pendente) {
        s_Pendente = *s_Pendente + total;
        GuardarPendente(s_Pendente);
        Settings::save();
        return true;
    }
    Definir(Centavos() + total);
    Settings::save();
    if (total > 0) AoMudar.raise();
    return true;
}

int DinheiroSujo::ConfirmarPendente() {
    // Emptied first, so a second call finds 0 and cannot pay the same robbery twice.
    const int valor = std::exchange(*s_Pendente, 0);
    if (valor < 1) return 0;
    const int movido = int(std::min<int64_t>(valor, Folga(Centavos())));
    Definir(Centavos() + movido);
    GuardarPendente(0);
    Settings::save();
    AoMudar.raise();
    Log::info("[XJ6] fuga do caixa concluida: {} entraram no dinheiro sujo.", Carteira::Formatar(movido));
    return movido;
}

int DinheiroSujo::PerderPendente(std::string_view motivo) {
    const int valor = std::exchange(*s_Pendente, 0);
    if (valor <= 0) return valor;
    GuardarPendente(0);
    Settings::save();
    Log::info("[XJ6] dinheiro do roubo perdido ({}): {}.", motivo, Carteira::Formatar(valor));
    return valor;
}

bool DinheiroSujo::Debitar(int centavos, bool salvar) {
    if (centavos < 1 || centavos > Centavos()) return false;
    Definir(Centavos() - centavos);
    if (salvar) Settings::save();
    AoMudar.raise();
    return true;
}

bool DinheiroSujo::Lavar(int centavos, std::string& mensagem, bool semTaxa) {
    mensagem.clear();
    if (Perseguido()) {
        mensagem = "DESPISTE A POLÍCIA ANTES DE LAVAR DINHEIRO.";
        return false;
    }
    if (centavos < 100 || *s_Trocando || centavos > Centavos()) {
        mensagem = "ESCOLHA UM VALOR ENTRE R$ 1,00 E SEU SALDO SUJO.";
        return false;
    }
    const int limpo = semTaxa ? centavos : Liquido(centavos);
    if (limpo > Folga(Carteira::Centavos())) {
        mensagem = "SEU SALDO LIMPO ATINGIU O LIMITE.";
        return false;
    }
    // Refuses a Lavar called from within this one; Fim clears the flag on either return.
    s_Trocando = true;
    struct Fim {
        ~Fim() { s_Trocando = false; }
    } fim;
    const int antes = Centavos();
    // Debited before the credit, so a save made by the wallet already holds the lower balance. If
    // the credit is refused, antes is put back and saved.
    Definir(antes - centavos);
    const std::string rotulo = semTaxa ? std::string("VozozuRovo - lavagem sem taxa (anúncio)")
                                       : fmt::format("VozozuRovo - lavagem (taxa {}%)", EconomiaDoCrime::TaxaDaLavagem);
    if (!Carteira::Creditar(limpo, rotulo, TipoDeLancamento::Missao)) {
        Definir(antes);
        Settings::save();
        return false;
    }
    AoMudar.raise();
    mensagem = semTaxa ? fmt::format("LAVAGEM SEM TAXA! +{} LIMPOS.", Carteira::Formatar(limpo))
                       : fmt::format("LAVAGEM CONCLUÍDA! +{} LIMPOS. TAXA: {}", Carteira::Formatar(limpo),
                                     Carteira::Formatar(centavos - limpo));
    return true;
}

// Drops the listeners and the state in memory but leaves Settings alone: the next Garantir reads
// the balance again, and the pending sum comes back through RestaurarPendente.
void DinheiroSujo::Reiniciar() {
    AoMudar.clear();
    s_Trocando = false;
    s_Pendente = 0;
    s_Carregado = false;
}

// Three models have a fixed value in centavos whatever their shop price, so an XRE gives R$
// 2.500,00; the others get a percentage of the price.
int EconomiaDoCrime::ValorDoDesmanche(std::string_view modelo, int precoDeLoja) {
    if (modelo == "XRE") return 250000;
    if (modelo == "Tiger") return 450000;
    if (modelo == "R1250") return 750000;
    return ValorDoDesmanche(precoDeLoja);
}

int EconomiaDoCrime::ValorDoDesmanche(int precoDeLoja) {
    if (precoDeLoja < 1) return 0;
    return int(int64_t(precoDeLoja) * PorcentagemDoDesmanche / 100);
}

} // namespace KelsaXJ6
