#pragma once

#include "game/car/customization/Vekt_VehicleUpgrade_Level.h"

/// Raises the engine's top speed with its level.
class Vekt_VehicleUpgrade_Speed : public Vekt_VehicleUpgrade_Level {
public:
    int _speedLevel = 0;
    float defMaxSpeed = -1; ///< The car's own value; 0 or less until it is known.
    float efficiency = 1.1f;

    int SpeedLevel() const { return _speedLevel; }
    void SetSpeedLevel(int level) { SetLevel(_speedLevel, level); }

    using Vekt_Component::Initialize;
    void Initialize() { UpdateStats(); }
    void UpdateStats();
    void Restore();

private:
    bool PartPresent();
};
