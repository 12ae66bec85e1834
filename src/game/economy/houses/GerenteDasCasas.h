#pragma once

#include "engine/Prelude.h"

namespace KelsaEconomia {

/// Runs the player's houses and their screens.
class GerenteDasCasas : public Behaviour {
public:
    static bool TelaAberta();
};

} // namespace KelsaEconomia
