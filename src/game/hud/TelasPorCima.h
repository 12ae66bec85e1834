#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {
class GaragemDoJogador;
class PainelDaGaragem;
} // namespace KelsaVeiculos

namespace KelsaHud {

/// Watches every screen that covers the game, and so hides the HUD.
class TelasPorCima {
public:
    static bool CelularAberto();
    static bool ConfiguracoesAbertas();

    bool TelaPorCima();

private:
    bool GaragemAberta();
    bool ViaturaAberta();

    // These two screens have to be searched for.
    Ref<KelsaVeiculos::GaragemDoJogador> m_GaragemVista;
    Ref<KelsaVeiculos::PainelDaGaragem> m_PainelDaGaragem;
    float m_ProximaGaragem = 0;
};

} // namespace KelsaHud
