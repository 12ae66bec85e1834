#pragma once

#include "game/car/customization/Vekt_VehicleUpgrade_Level.h"

/// Raises the engine's torque with its level.
class Vekt_VehicleUpgrade_Engine : public Vekt_VehicleUpgrade_Level {
public:
    int _engineLevel = 0;
    float defEngine = -1; ///< The car's own value; 0 or less until it is known.
    float efficiency = 1.15f;

    int EngineLevel() const { return _engineLevel; }
    void SetEngineLevel(int level) { SetLevel(_engineLevel, level); }

    using Vekt_Component::Initialize;
    void Initialize() { UpdateStats(); }
    void UpdateStats();
    void Restore();
    void onUpdate();

private:
    bool PartPresent();
};
