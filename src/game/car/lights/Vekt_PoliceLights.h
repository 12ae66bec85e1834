#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class Light;
}

/// A red and blue strobe: red in even seconds and blue in odd ones, each lit for one slot of 50 ms in three.
class Vekt_PoliceLights : public Vekt_Component {
public:
    enum class SirenMode { Off, On };

    SirenMode sirenMode = SirenMode::Off;
    std::vector<Ref<Light>> redLights, blueLights;

    void SetSiren(SirenMode mode) { sirenMode = mode; }

    void onUpdate();

private:
    float redTarget = 0, blueTarget = 0;
};
