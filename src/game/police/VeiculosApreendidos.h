#pragma once

#include "engine/Prelude.h"

namespace KelsaCnh {

/// The player's vehicles in the impound yard.
class VeiculosApreendidos {
public:
    static bool NoPatio(std::string_view id);
    static void Soltar(std::string_view id);
};

} // namespace KelsaCnh
