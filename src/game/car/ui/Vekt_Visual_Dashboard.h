#pragma once

#include "game/car/Vekt_Component.h"

/// Moves the dials and the steering wheel in a car's cabin.
class Vekt_Visual_Dashboard : public Vekt_Component {
public:
    Ref<Transform> steeringWheel;
};
