#pragma once

#include "engine/Prelude.h"

namespace KelsaLods {

/// Gives levels of detail to whatever can be ridden without being a bike, in every scene that loads.
class LodsNaCena {
public:
    static void Ligar();

private:
    static void AoCarregar(Scene, LoadMode) { Procurar(); }
    static void Procurar();
};

} // namespace KelsaLods
