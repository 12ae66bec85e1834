#pragma once

#include "engine/Prelude.h"

/// Which of a car's lights are on.
class Vekt_Lights : public Behaviour {
public:
    bool lowBeamHeadlights = false;
    bool highBeamHeadlights = false;
    bool brakeLights = false;
    bool reverseLights = false;
    bool indicatorsLeft = false;
    bool indicatorsRight = false;
    bool indicatorsAll = false;
    float indicatorTimer = 0;
};
