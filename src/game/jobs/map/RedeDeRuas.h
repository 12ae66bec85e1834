#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// The road graph that routes are found on.
class RedeDeRuas {
public:
    /// Builds it now, so that the first search does not stall.
    static void Aquecer();
};

} // namespace KelsaTrabalhos
