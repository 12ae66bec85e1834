#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// The settings screen. Its object is active while it is open.
class TelaConfiguracoes : public Behaviour {
public:
    void Abrir();
};

} // namespace KelsaUI
