#pragma once

namespace KelsaDelivery {

/// The fare of a delivery-style job, in reais.
struct TarifaDaEntrega {
    float Base = 0;
    float PorKm = 0;
    float Minimo = 0;          ///< Unless the job's place sets its own.
    float Maximo = 0;          ///< Likewise.
    float VelocidadeMedia = 0; ///< km/h, for the estimate of the trip's time.

    static constexpr TarifaDaEntrega Padrao() { return {7, 2.5f, 6, 45, 34}; }

    /// In centavos. A floor or ceiling of 0 means the fare's own.
    int Calcular(float metros, float pisoDoLugar = 0, float tetoDoLugar = 0) const;
    /// At least 1.
    int Minutos(float metros) const;
};

} // namespace KelsaDelivery
