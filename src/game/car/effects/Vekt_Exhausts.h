#pragma once

#include "game/car/Vekt_Component.h"

/// Holds a car's tail pipes.
class Vekt_Exhausts : public Vekt_Component {
public:
    static constexpr int kOrder = -5;
};
