/*
 * Declares the sleeper for one parked car, which holds references to the car's parts and a record
 * of what its sleep changed.
 */
#pragma once

#include "game/vehicles/services/sleep/Dorminhoco.h"

class Vekt_CarController;

namespace engine {
class RigidBody;
}
namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaVeiculos {

/// A car that the scene parked. Asleep, its drivetrain and wheels are off and its body is kinematic.
class CarroParado final : public Dorminhoco {
public:
    static constexpr const char* k_DaAutoescola = "CarroAutoEscola";

    explicit CarroParado(Ref<Vekt_CarController> carro);
    bool Valido() const override { return bool(m_Carro); }
    bool ChaveLigada() const override;

private:
    bool Quieto() const override;
    bool PrecisaAcordar() const override;
    void Dormir() override;
    void Acordar() override;
    bool EmUso() const;

    Ref<Vekt_CarController> m_Carro;
    Ref<RigidBody> m_Corpo;
    Ref<KelsaCarIntegration::VektDriveSource> m_Ponte;
    // Gathered once, at construction; a part added to the car later is not switched off.
    std::vector<Ref<Component>> m_Pecas;
    std::vector<Ref<Component>> m_Rodas;
    PecasDesligadas m_PecasDesligadas;
    // Kept apart from the other parts because waking restores the wheels before the controller and
    // the rest after it.
    PecasDesligadas m_RodasDesligadas;
    bool m_ControladorDesligado = false;
    bool m_FizCinematico = false;
};

} // namespace KelsaVeiculos
