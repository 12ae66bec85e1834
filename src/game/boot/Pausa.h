#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {
class TelaConfiguracoes;
}

namespace KelsaControles {

/// The game's one pause: it freezes time and every sound but the interface's. Nothing else may pause, so that the
/// time scale is restored exactly once.
class Pausa {
public:
    static bool Pausado();
    /// Opens the pause screen, or `configuracoes` where there is none. Refused during an arrest.
    static void Pausar(Ref<KelsaUI::TelaConfiguracoes> configuracoes = nullptr);
    static void Despausar();
    /// For the owners of pause buttons, every frame: ends a pause that neither screen is holding any more.
    static void VigiarOFechamento(Ref<KelsaUI::TelaConfiguracoes> configuracoes);
};

} // namespace KelsaControles
