#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {

/// Frees what can be loaded again, when the device runs low on memory.
class AliviarMemoria {
public:
    static void Agora(std::string motivo);
};

} // namespace KelsaVeiculos
