#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// Takes the game from the city back to the menu.
class VoltarAoMenu : public Behaviour {
public:
    static bool Voltando();
};

} // namespace KelsaUI
