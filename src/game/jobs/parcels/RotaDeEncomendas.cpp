/*
 * Tracks a parcel round as one index into parallel lists of stops, customers and delivered flags.
 * Marcar ticks off the current stop and lets Avancar choose the next open one. An Indice of -1
 * means that no stop is current, and the lookups then fall back to null, "Cliente" or "-".
 */
#include "game/economy/Carteira.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/parcels/VanDeEncomendas.h"

namespace KelsaEncomendas {

int RotaDeEncomendas::Total() const {
    return int(Paradas.size());
}

int RotaDeEncomendas::Feitas() const {
    return int(std::count(Entregues.begin(), Entregues.end(), true));
}

std::string RotaDeEncomendas::Pagamento() const {
    return KelsaEconomia::Carteira::Formatar(Centavos());
}

Ref<KelsaDelivery::DeliveryDestination> RotaDeEncomendas::Atual() const {
    return Indice >= 0 && Indice < Total() ? Paradas[size_t(Indice)] : nullptr;
}

std::string RotaDeEncomendas::ClienteAtual() const {
    if (Indice < 0 || Indice >= int(Clientes.size()) || Clientes[size_t(Indice)].empty()) return "Cliente";
    return Clientes[size_t(Indice)];
}

std::string RotaDeEncomendas::EnderecoAtual() const {
    const Ref<KelsaDelivery::DeliveryDestination> atual = Atual();
    return atual ? atual->m_Endereco : "-";
}

bool RotaDeEncomendas::Valida() const {
    // A route without a current stop still counts as valid, but an index past the end of the stops
    // does not.
    return Galpao && Van && Total() > 0 && (Indice < 0 || Atual());
}

std::string RotaDeEncomendas::Progresso() const {
    return std::to_string(Feitas()) + " de " + std::to_string(Total());
}

bool RotaDeEncomendas::Marcar() {
    if (Indice < 0 || Indice >= int(Entregues.size())) return false;
    Entregues[size_t(Indice)] = true;
    return Avancar();
}

bool RotaDeEncomendas::Avancar() {
    const int total = int(Entregues.size());
    for (int passo = 1; passo <= total; ++passo) {
        // The search starts after the current stop and wraps, so stops left behind come up again.
        // With 4 entries and Indice 2 it tries 3, 0, 1 and then 2; with Indice -1 it starts at 0.
        const int i = ((Indice < 0 ? -1 : Indice) + passo) % total;
        if (!Entregues[size_t(i)]) {
            Indice = i;
            return true;
        }
    }
    Indice = -1;
    return false;
}

} // namespace KelsaEncomendas
