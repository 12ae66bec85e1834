#pragma once

#include "engine/Prelude.h"

/// One car's input.
class Vekt_Input : public Behaviour {
public:
    float steeringDeadzone = 0.05f;
};
