#pragma once

#include "engine/Prelude.h"
#include "game/phone/photo/CameraEmprestada.h"

namespace engine {
class Camera;
}

namespace KelsaBloqueador {

/// The close-up over the player's shoulder onto the jammer while it is on. The main camera is silenced while it
/// shows, not destroyed, and comes back however the close-up ends.
class CloseDoBloqueador : public Behaviour {
public:
    /// After the jammer has posed the device in the same frame.
    static constexpr int kOrder = 32600;
    static constexpr float k_Entrada = 0.6f;

    /// Any close-up is alive; first person then counts the body as seen from outside.
    static bool Ativo();
    static void Zerar();
    /// Null without a main camera, a device or a player.
    static Ref<CloseDoBloqueador> Ligar(Ref<Transform> aparelho, Ref<Transform> jogador);

    void Desligar();
    void Devolver();

    Ref<Camera> CameraDoClose() const { return m_Camera; }
    Ref<Camera> Principal() const { return m_Principal; }
    bool Calou() const { return m_Calou; }

    void onCreate();
    void onLateUpdate();
    void onDestroy();

private:
    void Montar(const Ref<Camera>& principal);
    void Posicionar();

    static inline Static<int> s_Vivas;

    Ref<Camera> m_Camera;
    Ref<Camera> m_Principal;
    KelsaCelular::CameraEmprestada m_Emprestada;
    bool m_Calou = false;
    Ref<Transform> m_Aparelho;
    Ref<Transform> m_Jogador;
    float m_Desde = 0;
};

} // namespace KelsaBloqueador
