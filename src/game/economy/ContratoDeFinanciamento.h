#pragma once

#include "engine/Prelude.h"
#include "engine/core/DateTime.h"
#include "game/economy/RegrasDoFinanciamento.h"

namespace engine {
class JsonFields;
}

namespace KelsaEconomia {

struct AvisoAgendado {
    DateTime Quando; ///< Local.
    std::string Titulo;
    std::string Texto;
};

/// One financed vehicle. Instalment n falls due n days after signing, and they are paid in order.
/// Amounts are in centavos, days are local, and `hoje` is what `Hoje` gave.
struct ContratoDeFinanciamento {
    std::string Veiculo; ///< Its id in the catalogue.
    std::string Nome;
    bool EhCarro = false;
    int Preco = 0;
    int Entrada = 0;
    int Parcela = 0;
    int Parcelas = 0;
    int Pagas = 0;
    int PagoEmParcelas = 0; ///< Without the fines.
    int MultasPagas = 0;
    // Midnights, in ticks.
    int64_t DiaDoContrato = 0;
    int64_t UltimoDiaVisto = 0;
    bool Quitado = false; ///< Settled early.
    int64_t DiaDoFim = 0; ///< 0 while it runs.

    static ContratoDeFinanciamento Novo(std::string veiculo, std::string nome, bool ehCarro,
                                        const SimulacaoDoFinanciamento& s, DateTime agora);

    bool Terminado() const { return Quitado || Pagas >= Parcelas; }
    /// Never before the latest day seen, so that turning the clock back undoes no debt.
    DateTime Hoje(DateTime agora = DateTime::localNow());
    DateTime DataDaParcela(int numero) const;
    DateTime DataDaUltima() const { return DataDaParcela(Parcelas); }
    int DiasDesdeOContrato(DateTime hoje) const;

    // Counts of instalments: those whose day has come, those of them unpaid, and those unpaid since before today.
    int Vencidas(DateTime hoje) const { return math::min(Parcelas, DiasDesdeOContrato(hoje)); }
    int ACobrar(DateTime hoje) const;
    int Atrasadas(DateTime hoje) const;
    bool VenceHoje(DateTime hoje) const;
    /// Of the oldest unpaid instalment.
    int DiasDeAtraso(DateTime hoje) const;
    /// The bank fines, but never withholds a vehicle.
    bool Bloqueado(DateTime) const { return false; }

    int MultaDaParcela(int numero, DateTime hoje) const;
    int MultasEmAberto(DateTime hoje) const;
    int ValorDaProxima(DateTime hoje) const;
    int ValorDoQueVenceu(DateTime hoje) const { return Parcela * ACobrar(hoje) + MultasEmAberto(hoje); }
    int PagoDoPreco() const { return Entrada + PagoEmParcelas; }
    int RestoDoPreco() const { return math::max(0, Preco - PagoDoPreco()); }
    /// The rest of the price and the open fines: interest still to come is not charged.
    int ValorParaQuitar(DateTime hoje) const { return Terminado() ? 0 : RestoDoPreco() + MultasEmAberto(hoje); }

    void RegistrarParcela(DateTime hoje);
    void RegistrarQuitacao(DateTime hoje);

    /// What to remind the player of on that day, if he pays nothing until then.
    std::optional<std::string> TextoDoDia(DateTime dia) const;
    std::vector<AvisoAgendado> Lembretes(DateTime agora, int dias);

    void fields(JsonFields& field);
};

} // namespace KelsaEconomia
