#pragma once

#include "game/car/Vekt_Component.h"

/// Crumples a car's body.
class Vekt_DeformationSolver : public Vekt_Component {
public:
    static constexpr int kOrder = 10;
};
