#pragma once

#include "engine/Prelude.h"

class Vekt_CarController;

namespace KelsaCarIntegration {

/// Notes the shifts that begin in a physics step, which are the gearbox's own decisions.
class BordaDaTrocaDoCarro : public Behaviour {
public:
    /// Right after the gearbox.
    static constexpr int kOrder = -4;

    Ref<Vekt_CarController> Carro;

    /// The frame in which the last shift began, and the signed km/h then.
    int QuadroDaBorda() const { return m_QuadroDaBorda; }
    float Velocidade() const { return m_Velocidade; }

    void onPhysicsStep();

private:
    int m_QuadroDaBorda = -1;
    float m_Velocidade = 0;
    bool m_TrocavaNoPasso = false;
};

} // namespace KelsaCarIntegration
