#pragma once

#include "engine/math/Vec.h"

/// One set of a driver's commands. All run from 0 to 1, but for the steering, which is -1 at full left.
struct Vekt_Inputs {
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;
    float clutchInput = 0;
    float nosInput = 0;
    engine::Vec2 mouseInput; ///< How far the camera is turned in this frame.

    void Clear() { *this = {}; }
};
