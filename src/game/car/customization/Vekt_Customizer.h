#pragma once

#include "game/car/Vekt_Component.h"

/// Holds a car's upgrades and its looks.
class Vekt_Customizer : public Vekt_Component {
public:
    static constexpr int kOrder = 10;
};
