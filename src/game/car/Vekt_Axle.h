#pragma once

#include "engine/Prelude.h"

/// A pair of wheels.
class Vekt_Axle : public Behaviour {
public:
    bool isSteer = false;
    float steerSpeed = 1;
    float maxSteerAngle = 40; ///< Degrees.
};
