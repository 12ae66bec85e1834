#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Drives a police car in a chase.
class PoliceChaseForKqoVehicleAI : public Behaviour {
public:
    static const std::vector<Ref<PoliceChaseForKqoVehicleAI>>& Ativas();
    Ref<Behaviour> Motorista() const;
    /// It has lost sight of the player.
    bool Procurando() const;
};

} // namespace ZavivuvAzuv
