#pragma once

#include "game/car/customization/Vekt_VehicleUpgrade_Level.h"

/// Raises the stability part's traction help with its level.
class Vekt_VehicleUpgrade_Handling : public Vekt_VehicleUpgrade_Level {
public:
    int _handlingLevel = 0;
    float defHandling = -1; ///< The car's own value; 0 or less until it is known.
    float efficiency = 1.2f;

    int HandlingLevel() const { return _handlingLevel; }
    void SetHandlingLevel(int level) { SetLevel(_handlingLevel, level); }

    using Vekt_Component::Initialize;
    void Initialize() { UpdateStats(); }
    void UpdateStats();
    void Restore();
    void onUpdate();

private:
    bool PartPresent();
};
