#pragma once

#include "engine/Prelude.h"

namespace engine {
class Camera;
}

namespace KelsaDelivery {

/// Keeps the minimap following the active player, and the indicators the camera that draws the screen.
class HmkCameraAtiva : public Behaviour {
public:
    static constexpr int kOrder = 18000; // After the cameras, and before the minimap.

    /// When set beforehand, it is never replaced.
    Ref<Transform> m_Jogador;
    bool m_GirarPelaCamera = true;
    float m_Intervalo = 0.25f;

    void onStart();
    void onUpdate();
    void onLateUpdate() { Seguir(); }

private:
    void Seguir();
    void Conferir();

    Ref<Camera> m_Ultima;
    bool m_FixoNoInspetor = false;
    float m_Proxima = 0;
    Ref<Transform> m_Referencia;
};

} // namespace KelsaDelivery
