#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// The pause screen. Closing it ends the pause.
class TelaDePause : public Behaviour {
public:
    static bool Existe();
    static bool Aberta();
    static void AbrirTela();
};

} // namespace KelsaUI
