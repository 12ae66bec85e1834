#pragma once

#include "game/boot/language/Idioma.h"
#include "game/jobs/delivery/DeliveryRestaurant.h"

namespace KelsaDelivery {

/// One offer, which becomes the running job once it is accepted.
struct CorridaDeEntrega {
    int Id = 0;
    Ref<DeliveryRestaurant> Restaurante;
    Ref<DeliveryDestination> Destino;
    std::string Cliente;
    int m_Centavos = 0;
    float MetrosAteRetirada = 0; ///< From where the player was when it was offered.
    float MetrosDaEntrega = 0;
    int Minutos = 0;

    int Centavos() const { return m_Centavos; }
    std::string Pagamento() const;
    bool Valida() const { return Restaurante && Destino; }
    // Places' and streets' names go into texts as names: no language translates them.
    std::string NomeDoRestaurante() const {
        return Restaurante ? KelsaIdioma::Idioma::Nome(Restaurante->Nome()) : "Estabelecimento";
    }
    std::string EnderecoDaRetirada() const {
        return Restaurante ? KelsaIdioma::Idioma::Nome(Restaurante->Endereco()) : "";
    }
    std::string EnderecoDoCliente() const { return Destino ? KelsaIdioma::Idioma::Nome(Destino->Endereco()) : ""; }
    float RetiradaKm() const { return MetrosAteRetirada / 1000; }
    float TotalKm() const { return (MetrosAteRetirada + MetrosDaEntrega) / 1000; }

    /// The customer with the order in hand, else the restaurant.
    Vec3 Alvo(bool comPedido) const;
    float RaioDoAlvo(bool comPedido) const;
};

} // namespace KelsaDelivery
