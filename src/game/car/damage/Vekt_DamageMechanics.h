#pragma once

#include "game/car/Vekt_Component.h"

/// Makes a damaged car drive worse.
class Vekt_DamageMechanics : public Vekt_Component {
public:
    static constexpr int kOrder = -8;
};
