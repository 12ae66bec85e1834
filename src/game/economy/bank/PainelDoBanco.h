#pragma once

#include "engine/Prelude.h"

namespace KelsaEconomia {

/// The bank's screen.
class PainelDoBanco : public Behaviour {
public:
    static bool Aberto();
};

} // namespace KelsaEconomia
