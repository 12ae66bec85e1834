/*
 * Picks the place and the radius that matter at each stage of a job.
 */
#include "game/jobs/delivery/CorridaDeEntrega.h"

#include "game/economy/Carteira.h"

namespace KelsaDelivery {

std::string CorridaDeEntrega::Pagamento() const {
    return KelsaEconomia::Carteira::Formatar(m_Centavos);
}

Vec3 CorridaDeEntrega::Alvo(bool comPedido) const {
    // A missing place gives the origin, which is a real position, so EntregaManager checks
    // Valida() before measuring against it.
    if (comPedido) return Destino ? Destino->Posicao() : Vec3();
    return Restaurante ? Restaurante->Posicao() : Vec3();
}

float CorridaDeEntrega::RaioDoAlvo(bool comPedido) const {
    constexpr float k_RaioPadrao = 6;
    if (comPedido) return Destino ? Destino->Raio() : k_RaioPadrao;
    return Restaurante ? Restaurante->Raio() : k_RaioPadrao;
}

} // namespace KelsaDelivery
