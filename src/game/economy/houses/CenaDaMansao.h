#pragma once

#include "engine/Prelude.h"

namespace KelsaEconomia {

/// The flight around the mansion after it is bought.
class CenaDaMansao : public Behaviour {
public:
    static bool Rodando();
};

} // namespace KelsaEconomia
