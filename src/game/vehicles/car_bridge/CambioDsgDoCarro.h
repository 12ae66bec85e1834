#pragma once

#include "engine/Prelude.h"

class Vekt_CarController;

namespace KelsaCarIntegration {

/// Gives the car on its object the quick shifts of a dual clutch, whatever else writes to its gearbox.
class CambioDsgDoCarro : public Behaviour {
public:
    /// Before the car's own parts.
    static constexpr int kOrder = -100;

    Ref<Vekt_CarController> m_Carro;
    float m_TempoDaTroca = 0.08f;
    float m_SobeA = 6200; ///< rpm; kept under the engine's maximum.
    float m_LimiarDeVelocidade = 0.6f;
    bool m_SemEmbreagemNaTroca = true;

    void onCreate();
    void onPhysicsStep();
};

} // namespace KelsaCarIntegration
