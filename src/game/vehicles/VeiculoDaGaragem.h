#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {

/// Marks a vehicle spawned for the player.
class VeiculoDaGaragem : public Behaviour {
public:
    /// Its id in the catalogue.
    std::string m_Id;
};

} // namespace KelsaVeiculos
