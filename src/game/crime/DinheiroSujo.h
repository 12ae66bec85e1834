#pragma once

#include "engine/Prelude.h"

#include <string>
#include <string_view>
#include <vector>

namespace KelsaXJ6 {

/// The money of crime, which the wallet never sees: the dirty balance, the robbery money not yet safe from the
/// police, and the receipts that make every payment happen at most once.
class DinheiroSujo {
public:
    static constexpr std::string_view Chave = "KelsaMercado.sujo";
    static constexpr std::string_view ChaveDoRecibo = "KelsaMercado.recibo.";
    /// The robbery money still pending, saved with each change so that a killed game comes back with it.
    static constexpr std::string_view ChaveDoPendente = "KelsaMercado.pendente";

    /// In memory; the stored copy is read only by `RestaurarPendente`. Tests set it directly.
    static inline Static<int> s_Pendente{0};

    /// After the balance changes.
    static inline Static<Event<>> AoMudar;

    /// The police are after the player: a pursuit, a star, or an arrest.
    static bool Perseguido();

    static int Centavos();
    static void Garantir();
    /// Writes without saving; the caller keeps it from going negative, and saves.
    static void Definir(int centavos);

    /// Centavos of a getaway still in progress.
    static int Pendente();
    /// After a game killed in a getaway: the stored robbery money is pending again, and returned. Nothing while some
    /// is pending already.
    static int RestaurarPendente();
    /// Clean money a laundering with the fee gives.
    static int Liquido(int centavos);
    static int Taxa(int centavos);

    static bool CreditarUmaVez(std::string_view recibo, int centavos);
    static bool Lote(const std::vector<std::string>& recibos, int centavosPorMaco, bool pendente, int& total);
    static bool CreditarLote(const std::vector<std::string>& recibos, int centavosPorMaco, int& total) {
        return Lote(recibos, centavosPorMaco, false, total);
    }
    static bool GuardarLote(const std::vector<std::string>& recibos, int centavosPorMaco, int& total) {
        return Lote(recibos, centavosPorMaco, true, total);
    }
    /// The escape succeeded: the pending money joins the balance. Returns what moved.
    static int ConfirmarPendente();
    /// The escape failed. Returns what was lost.
    static int PerderPendente(std::string_view motivo);
    static bool Debitar(int centavos, bool salvar);
    static bool Lavar(int centavos, std::string& mensagem, bool semTaxa);

    /// The start-up hook.
    static void Reiniciar();

private:
    static inline Static<int> s_Saldo{0};
    static inline Static<bool> s_Carregado{false};
    static inline Static<bool> s_Trocando{false};
};

/// The constants of the crime economy, and what a stolen bike fetches at the chop shop.
class EconomiaDoCrime {
public:
    static constexpr int PorcentagemDoDesmanche = 28;
    static constexpr int TaxaDaLavagem = 25;
    static constexpr int MinutosParaEsfriar = 3;
    static constexpr int CentavosPorMacoDoCaixa = 17000;
    static constexpr int MinutosParaReporOCaixa = 10;
    static constexpr int MultaDaMotoRoubada = 300000;

    /// The fixed values of "XRE", "Tiger" and "R1250", else the share of the shop price.
    static int ValorDoDesmanche(std::string_view modelo, int precoDeLoja);
    static int ValorDoDesmanche(int precoDeLoja);
};

} // namespace KelsaXJ6
