/*
 * Turns a distance in metres into a fare in centavos and a time in whole minutes, both finite and
 * within their lower bounds.
 */
#include "game/jobs/dispatch/TarifaDaEntrega.h"

#include "engine/Prelude.h"

namespace KelsaDelivery {

int TarifaDaEntrega::Calcular(float metros, float pisoDoLugar, float tetoDoLugar) const {
    const float piso = pisoDoLugar > 0 ? pisoDoLugar : Minimo;
    const float teto = tetoDoLugar > 0 ? tetoDoLugar : Maximo;
    float reais = Base + math::max(metros, 0) / 1000 * PorKm;
    if (piso > 0) reais = math::max(reais, piso);
    // A ceiling below the floor gives way to it: floor 50 and ceiling 45 charge 50.
    if (teto > 0) reais = math::min(reais, math::max(teto, piso));
    const float centavos = reais * 100;
    return std::isfinite(centavos) ? math::max(math::roundToInt(centavos), 0) : 0;
}

int TarifaDaEntrega::Minutos(float metros) const {
    constexpr float k_VelocidadeDeReserva = 30;
    const float kmh = VelocidadeMedia > 1 ? VelocidadeMedia : k_VelocidadeDeReserva;
    // At 34 km/h, 3400 m take 6 minutes.
    const float minutos = math::max(metros, 0) / 1000 / kmh * 60;
    return std::isfinite(minutos) ? math::max(math::roundToInt(minutos), 1) : 1;
}

} // namespace KelsaDelivery
