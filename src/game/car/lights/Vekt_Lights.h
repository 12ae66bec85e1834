#pragma once

#include "game/car/Vekt_Component.h"

class Vekt_Light;

/// The switches that a car's lamps follow, and the blink of its indicators. The beams and the indicators are set by
/// the car's input and by the game's lamps; the brake and reverse switches follow the car.
class Vekt_Lights : public Vekt_Component {
public:
    static constexpr int kOrder = -5;

    /// The lamps that registered, in the order they did.
    std::vector<Ref<Vekt_Light>> lights;

    bool lowBeamHeadlights = false; ///< With the tail lamps.
    bool highBeamHeadlights = false;
    bool brakeLights = false;
    bool reverseLights = false;
    bool indicatorsLeft = false;
    bool indicatorsRight = false;
    bool indicatorsAll = false;
    /// 0..1 s; the indicators are lit in its first half.
    float indicatorTimer = 0;
    bool tailLightFound = false;
    bool highBeamLightFound = false;
    bool highBeamWithLowBeamOnly = false;

    std::vector<Ref<Vekt_Light>> Headlights() const;
    std::vector<Ref<Vekt_Light>> Brakelights() const;
    std::vector<Ref<Vekt_Light>> Reverselights() const;
    std::vector<Ref<Vekt_Light>> Indicatorlights() const;
    /// Every lamp under this part, inactive ones too.
    void GetAllLights();
    void RegisterLight(Ref<Vekt_Light> light);
    void Reload() { indicatorTimer = 0; }

    void onUpdate();
};
