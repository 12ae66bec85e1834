#pragma once

#include "game/car/Vekt_Component.h"

class Vekt_Light;

/// The switches that a car's lamps follow.
class Vekt_Lights : public Vekt_Component {
public:
    static constexpr int kOrder = -5;

    /// The lamps that registered, in the order they did.
    std::vector<Ref<Vekt_Light>> lights;

    bool lowBeamHeadlights = false;
    bool highBeamHeadlights = false;
    bool brakeLights = false;
    bool reverseLights = false;
    bool indicatorsLeft = false;
    bool indicatorsRight = false;
    bool indicatorsAll = false;
    float indicatorTimer = 0;

    void RegisterLight(Ref<Vekt_Light> light);
};
