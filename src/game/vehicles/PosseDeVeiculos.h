#pragma once

#include "game/vehicles/CatalogoDeVeiculos.h"

namespace KelsaVeiculos {

/// What the player may do with each vehicle. Every change is saved at once; a null record is a no-op.
/// Stolen bikes are neither bought nor rented: their registry answers for them.
class PosseDeVeiculos {
public:
    using Veiculo = CatalogoDeVeiculos::Veiculo;

    static Static<Event<>> AoMudar;

    static bool Comprado(const Veiculo* v);
    static bool Alugado(const Veiculo* v);
    static bool Financiado(const Veiculo* v);
    /// The bank fines late instalments, but never withholds a vehicle.
    static bool BloqueadoPeloBanco(const Veiculo*) { return false; }
    static bool PodeUsar(const Veiculo* v);
    static bool Desbloqueado(const Veiculo* v);
    /// Usable, unlocked and not stolen.
    static bool PodeEscolher(const Veiculo* v);

    /// True when it is his afterwards. The payment and the vehicle reach the disk in one save.
    static bool Comprar(const Veiculo* v);
    /// Any fee or advert is the caller's business.
    static void Alugar(const Veiculo* v);
    /// The bank has opened a contract for it.
    static void Financiou(const Veiculo* v);
    /// Gives it without payment.
    static void TornarDele(const Veiculo* v);
    /// The same by id, left for the caller to save together with a change of its own, and to announce.
    static void AnotarComoDele(std::string_view id);
    static void Devolver(const Veiculo* v);
    static void Desbloquear(const Veiculo* v);
    /// For whoever changes something that ownership depends on.
    static void AvisarMudanca() { AoMudar.raise(); }
    /// Gives the name of the last rental returned.
    static std::optional<std::string> DevolverAlugueisExceto(const CatalogoDeVeiculos* catalogo,
                                                             std::string_view idEscolhido);
    /// Wipes all ownership.
    static void Esquecer(const CatalogoDeVeiculos* catalogo);
};

} // namespace KelsaVeiculos
