#pragma once

#include "game/jobs/delivery/DeliveryDestination.h"

namespace KelsaDelivery {

/// Turns the city's markers into restaurants and addresses, each with a name, a street and a number.
class PontosDoDelivery {
public:
    static constexpr const char* PaiDosPontos = "PointEntregas";
    static constexpr const char* PrefixoDaRetirada = "RetiradaDelivery";
    static constexpr const char* PrefixoDoDestino = "EntregaDelivery";

    /// Once for each loaded city.
    static void Montar();
    /// Whether the parcel and fruit jobs leave this address out.
    static bool ForaDasEncomendasEFrutas(Ref<DeliveryDestination> destino);

    static void Zerar();
    static void NoBoot();
};

} // namespace KelsaDelivery
