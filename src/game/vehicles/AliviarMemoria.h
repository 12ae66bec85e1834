#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {

/// Frees what can be loaded again, when the device runs low on memory: cached adverts, spare traffic cars, the stolen
/// bike in store and unused resources.
class AliviarMemoria {
public:
    /// From any thread. Does nothing within 45 s of the last relief.
    static void Agora(std::string motivo);
    static int Vezes();

    /// Once the unused resources are gone.
    static void Terminar();
    static void Zerar();
    static void Armar();
};

} // namespace KelsaVeiculos
