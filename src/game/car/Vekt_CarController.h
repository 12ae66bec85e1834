#pragma once

#include "game/car/Vekt_MainComponent.h"

/// The root component of a car.
class Vekt_CarController : public Vekt_MainComponent {
public:
    bool IsControllableByPlayer() const;
};
