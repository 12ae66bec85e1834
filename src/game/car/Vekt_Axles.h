#pragma once

#include "engine/Prelude.h"

class Vekt_Axle;

/// Holds a car's axles.
class Vekt_Axles : public Behaviour {
public:
    std::vector<Ref<Vekt_Axle>> Axles();
};
