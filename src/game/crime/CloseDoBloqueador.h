#pragma once

#include "engine/Prelude.h"
#include "game/crime/CloseContado.h"

namespace KelsaBloqueador {

/// The close-up over the player's shoulder onto the jammer while it is on. The main camera is silenced while it
/// shows, not destroyed, and comes back however the close-up ends.
class CloseDoBloqueador : public KelsaXJ6::CloseContado<CloseDoBloqueador> {
public:
    /// After the jammer has posed the device in the same frame.
    static constexpr int kOrder = 32600;
    static constexpr float k_Entrada = 0.6f;

    /// Null without a main camera, a device or a player.
    static Ref<CloseDoBloqueador> Ligar(Ref<Transform> aparelho, Ref<Transform> jogador);

    void onLateUpdate();

private:
    void Posicionar();

    Ref<Transform> m_Aparelho;
    Ref<Transform> m_Jogador;
    float m_Desde = 0;
};

} // namespace KelsaBloqueador
