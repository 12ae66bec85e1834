/*
 * Writes this component's shift settings into the car's gearbox and clutch at every physics step,
 * so a value set elsewhere lasts only until the next one.
 */
#include "game/vehicles/car_bridge/CambioDsgDoCarro.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Clutch.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"

namespace KelsaCarIntegration {

void CambioDsgDoCarro::onCreate() {
    if (!m_Carro) m_Carro = get<Vekt_CarController>();
    if (!m_Carro) setEnabled(false);
}

void CambioDsgDoCarro::onPhysicsStep() {
    constexpr float k_AbaixoDoMaximo = 200;
    if (!m_Carro) return;
    if (const Ref<Vekt_Gearbox> cambio = m_Carro->Gearbox()) {
        const Ref<Vekt_Engine> motor = m_Carro->Engine();
        cambio->shiftingTime = m_TempoDaTroca;
        // With the default 6200 and an engine limit of 6000, the shift comes at 5800, a speed the
        // engine can still reach.
        cambio->shiftUpRPM = motor ? math::min(m_SobeA, motor->maxEngineRPM - k_AbaixoDoMaximo) : m_SobeA;
        cambio->shiftThreshold = m_LimiarDeVelocidade;
    }
    if (const Ref<Vekt_Clutch> embreagem = m_Carro->Clutch())
        embreagem->pressClutchWhileShiftingGears = !m_SemEmbreagemNaTroca;
}

} // namespace KelsaCarIntegration
