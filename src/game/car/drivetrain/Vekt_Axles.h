#pragma once

#include "game/car/Vekt_Component.h"

class Vekt_Axle;

/// Lists the axles below it.
class Vekt_Axles : public Vekt_Component {
public:
    static constexpr int kOrder = -5;

    const std::vector<Ref<Vekt_Axle>>& Axles();
    /// Unless it is listed already.
    void Add(Ref<Vekt_Axle> axle);
    /// While assembling a car: with no axles yet, makes a steered front and a handbraked rear one, with their wheels.
    void Reset();

private:
    Ref<Vekt_Axle> CreateAxle(const char* name);

    std::vector<Ref<Vekt_Axle>> _axles;
};
