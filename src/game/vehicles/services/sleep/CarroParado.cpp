/*
 * Puts a parked car to sleep by making its body kinematic and switching off its drivetrain, wheels
 * and controller, and restores them in an order of its own. The constructor gathers the parts
 * once; the base class then decides when Dormir and Acordar run, from what Quieto and
 * PrecisaAcordar answer. What the sleep changed is recorded in two lists and two flags, so that
 * Acordar restores just that, even after a sleep that failed halfway.
 */
#include "game/vehicles/services/sleep/CarroParado.h"

#include "game/vehicles/services/SonoPorDistancia.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Clutch.h"
#include "game/car/drivetrain/Vekt_Differential.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/effects/Vekt_Particles.h"
#include "game/car/handling/Vekt_AeroDynamics.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/police/AutoEscolaManager.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/car_bridge/VektEngineSound.h"
#include "game/workshop/PincaDeFreio.h"

namespace KelsaVeiculos {
namespace {

// Metres. Between the two a car stays as it is: at 110, one that sleeps goes on sleeping and one
// that is awake stays awake.
constexpr float k_CarroDorme = 120;
constexpr float k_CarroAcorda = 100;
constexpr float k_Parado = 0.1f; ///< m/s, and rad/s.

/// Its components of these kinds, without those of a car that it carries.
template <class... Tipos> std::vector<Ref<Component>> PecasDe(const Ref<Vekt_CarController>& carro) {
    std::vector<Ref<Component>> pecas;
    for (const Ref<Component>& peca : carro->getAllInChildren<Component>(Inactive::Include))
        if ((dynamic_cast<Tipos*>(peca.get()) || ...) &&
            peca->getInParent<Vekt_CarController>(Inactive::Include) == carro)
            pecas.push_back(peca);
    return pecas;
}

bool Aceso(const Ref<Vekt_Lights>& luzes) {
    return luzes && (luzes->lowBeamHeadlights || luzes->highBeamHeadlights || luzes->indicatorsAll ||
                     luzes->indicatorsLeft || luzes->indicatorsRight);
}

bool Ligado(const Ref<Vekt_Engine>& motor) {
    return motor && (motor->engineRunning || motor->engineStarting);
}

} // namespace

CarroParado::CarroParado(Ref<Vekt_CarController> carro)
    : Dorminhoco(carro->object(), k_CarroDorme, k_CarroAcorda), m_Carro(carro), m_Corpo(carro->get<RigidBody>()),
      m_Ponte(carro->get<KelsaCarIntegration::VektDriveSource>()),
      m_Pecas(PecasDe<Vekt_Engine, Vekt_Clutch, Vekt_Gearbox, Vekt_Differential, Vekt_Axle, Vekt_WheelCollider,
                      Vekt_AeroDynamics, Vekt_Stability, Vekt_Input, Vekt_Audio, Vekt_Lights, Vekt_Particles,
                      KelsaCarIntegration::VektEngineSound, KelsaRodas::PincaDeFreio>(carro)),
      m_Rodas(PecasDe<WheelCollider>(carro)) {}

bool CarroParado::EmUso() const {
    if (m_Ponte && m_Ponte->Dirigindo()) return true;
    const auto autoescola = KelsaAutoEscola::AutoEscolaManager::Instancia();
    return autoescola && Raiz()->name() == k_DaAutoescola && autoescola->UsandoOCarro();
}

// A lit or running car stays awake, because sleep would switch off its lights, engine and sound. A
// car without a body never passes, so Dormir can use m_Corpo unchecked. Nor does one whose body is
// already kinematic, so Acordar can make it dynamic again without having stored what it was.
bool CarroParado::Quieto() const {
    return m_Carro->isActiveAndEnabled() && m_Corpo && !m_Corpo->isKinematic() && !EmUso() &&
           m_Corpo->velocity().length() < k_Parado && m_Corpo->angularVelocity().length() < k_Parado &&
           !Aceso(m_Carro->Lights()) && !Ligado(m_Carro->Engine());
}

// Sleep leaves the body kinematic, so a dynamic one means that other code has taken the car over.
bool CarroParado::PrecisaAcordar() const {
    return !Raiz()->activeInHierarchy() || (m_Corpo && !m_Corpo->isKinematic()) || MudouDeLugar() || EmUso();
}

void CarroParado::Dormir() {
    m_Corpo->setVelocity({});
    m_Corpo->setAngularVelocity({});
    m_Corpo->setKinematic(true);
    m_FizCinematico = true;
    for (const Ref<Component>& peca : m_Pecas) m_PecasDesligadas.Desligar(peca);
    for (const Ref<Component>& roda : m_Rodas) m_RodasDesligadas.Desligar(roda);
    m_ControladorDesligado = true;
    m_Carro->setEnabled(false);
}

void CarroParado::Acordar() {
    // The wheels come back before the controller and the parts, and the body turns dynamic last,
    // so that physics does not move a car that is only partly switched on.
    m_RodasDesligadas.Religar();
    // The flag is cleared as it is read, so a second call does nothing here.
    if (std::exchange(m_ControladorDesligado, false) && m_Carro) {
        // Waking must not make it the player's car.
        const bool comoEstava = std::exchange(m_Carro->neverAutoRegister, true);
        m_Carro->setEnabled(true);
        m_Carro->neverAutoRegister = comoEstava;
    }
    m_PecasDesligadas.Religar();
    if (std::exchange(m_FizCinematico, false) && m_Corpo) m_Corpo->setKinematic(false);
}

bool CarroParado::ChaveLigada() const {
    return SonoPorDistancia::k_Carros;
}

} // namespace KelsaVeiculos
