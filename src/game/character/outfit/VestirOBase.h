#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// Keeps the saved outfit's imported pictures on the base model's body, pieces and accessories.
class VestirOBase : public Behaviour {
public:
    void onEnable();
    void onDisable();

    void Vestir();
    void TrocouAsPecas();
    void VestirPecas();
};

} // namespace KelsaPersonagem
