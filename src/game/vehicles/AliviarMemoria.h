#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {

/// Frees what can be loaded again, when the device runs low on memory: cached adverts, the finest levels of streamed
/// textures, spare traffic cars, the stolen bike in store and unused resources.
class AliviarMemoria {
public:
    /// From any thread. Does nothing within 45 s of the last relief.
    static void Agora(std::string motivo);
    static int Vezes();

    /// Cuts the texture budget by 30 %, down to its floor; the next scene load gives back what the first cut took.
    static void Orcamento();
    static void RestaurarOrcamento(Scene cena, LoadMode modo);

    /// Once the unused resources are gone.
    static void Terminar();
    static void Zerar();
    static void Armar();
};

} // namespace KelsaVeiculos
