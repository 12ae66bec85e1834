#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

/// A steering wheel on the screen.
class Vekt_UI_SteeringWheelController : public Vekt_UIComponent {
public:
    float input = 0; ///< -1..1
};
