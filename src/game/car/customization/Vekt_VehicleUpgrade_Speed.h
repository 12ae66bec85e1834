#pragma once

#include "game/car/Vekt_Component.h"

/// Raises a car's top speed.
class Vekt_VehicleUpgrade_Speed : public Vekt_Component {
public:
    float defMaxSpeed = -1; ///< km/h before any upgrade; 0 or less until it is known.
};
