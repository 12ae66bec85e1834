#pragma once

#include "engine/Prelude.h"

/// The kinds of traffic vehicle, by which a lane may be closed to some.
struct Qzt_VehicleTypes : Resource {
    enum class VehicleType { Light, Medium, Heavy, Sedan, Taxi, Bus, Exotic, Van, Police };

    VehicleType vehicleType = VehicleType::Light;
};
