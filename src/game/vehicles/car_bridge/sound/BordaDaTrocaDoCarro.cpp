/*
 * Compares the gearbox's shifting flag between physics steps and, on the step where it turns on,
 * stores the frame number and the car's speed.
 */
#include "game/vehicles/car_bridge/sound/BordaDaTrocaDoCarro.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"

namespace KelsaCarIntegration {

void BordaDaTrocaDoCarro::onPhysicsStep() {
    const bool trocando = Carro && Carro->Gearbox() && Carro->Gearbox()->shiftingNow;
    if (trocando && !m_TrocavaNoPasso) {
        m_QuadroDaBorda = Time::frameCount();
        m_Velocidade = Carro->speed;
    }
    m_TrocavaNoPasso = trocando;
}

} // namespace KelsaCarIntegration
