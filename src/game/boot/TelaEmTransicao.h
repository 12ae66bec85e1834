#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// The transition lock. While an object or component holds it, the HUD, toasts and prompts stay hidden.
class TelaEmTransicao {
public:
    static void Ligar(SceneEntity* dono);
    static void Desligar(SceneEntity* dono);
    /// An owner that was destroyed no longer holds it.
    static bool Ativa();

    static void NoBoot();
};

} // namespace KelsaUI
