#pragma once

#include "engine/Prelude.h"

/// The player's input for cars.
class Vekt_InputManager : public Behaviour {
public:
    static inline Static<Event<>> OnPressedIndicatorLights;
};
