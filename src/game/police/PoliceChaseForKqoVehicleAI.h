#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Drives a police car in a chase.
class PoliceChaseForKqoVehicleAI : public Behaviour {
public:
    static const std::vector<Ref<PoliceChaseForKqoVehicleAI>>& Ativas();
};

} // namespace ZavivuvAzuv
