#pragma once

#include "game/controls/DonoDeBotao.h"

namespace KelsaControles {

/// A tap moves to the vehicle's next view; a long hold asks for the view from the police car.
class BotaoDeCamera : public DonoDeBotao {
public:
    static void CriarSozinho();

    void onUpdate();

private:
    static void ProximaVista();

    Ref<BotaoDeToque> m_Botao;
    bool m_LongoJaAgiu = false;
};

} // namespace KelsaControles
