#pragma once

#include "game/car/customization/Vekt_VehicleUpgrade_Level.h"

/// Raises every axle's brake torque with its level.
class Vekt_VehicleUpgrade_Brake : public Vekt_VehicleUpgrade_Level {
public:
    int _brakeLevel = 0;
    float defBrake = -1; ///< The car's own value; 0 or less until it is known.
    float efficiency = 1.2f;

    int BrakeLevel() const { return _brakeLevel; }
    void SetBrakeLevel(int level) { SetLevel(_brakeLevel, level); }

    using Vekt_Component::Initialize;
    void Initialize() { UpdateStats(); }
    void UpdateStats();
    void Restore();

private:
    bool PartPresent();
};
