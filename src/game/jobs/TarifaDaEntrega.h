#pragma once

namespace KelsaDelivery {

/// The fare of a delivery-style job, in reais.
struct TarifaDaEntrega {
    float Base = 0;
    float PorKm = 0;
    float Minimo = 0;          ///< Unless the job's place sets its own.
    float Maximo = 0;          ///< Likewise.
    float VelocidadeMedia = 0; ///< km/h, for the estimate of the trip's time.
};

} // namespace KelsaDelivery
