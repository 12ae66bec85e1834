#pragma once

#include "engine/Prelude.h"

namespace KelsaAnuncios {

/// The permission to track for advertising. Only iOS asks for one; everywhere else it counts as given.
class RastreamentoIOS {
public:
    static constexpr int k_Autorizado = 3;

    static Routine Pedir() { co_return; }
    static int Status() { return k_Autorizado; }
};

} // namespace KelsaAnuncios
