#pragma once

#include "game/controls/DonoDeBotao.h"

namespace KelsaControles {

/// The strike button, shown while the player has an item in hand. It stands in for the gamepad's right trigger.
class BotaoDeBater : public DonoDeBotao {
public:
    static void CriarSozinho();
    static bool ItemNaMao();

    void onUpdate();

private:
    void Construir();

    Ref<SceneObject> m_Botao;
    float m_ProximaConferencia = 0;
};

} // namespace KelsaControles
