#pragma once

#include "game/car/customization/Vekt_UpgradeComponent.h"

class Vekt_VehicleUpgrade_Engine;
class Vekt_VehicleUpgrade_Brake;
class Vekt_VehicleUpgrade_Handling;
class Vekt_VehicleUpgrade_Speed;

/// The engine, brake, handling and top-speed levels of a car.
class Vekt_VehicleUpgrade_UpgradeManager : public Vekt_UpgradeComponent {
public:
    // Each is made as a child when the manager has none.
    Ref<Vekt_VehicleUpgrade_Engine> Engine();
    Ref<Vekt_VehicleUpgrade_Brake> Brake();
    Ref<Vekt_VehicleUpgrade_Handling> Handling();
    Ref<Vekt_VehicleUpgrade_Speed> Speed();

    int EngineLevel();
    int BrakeLevel();
    int HandlingLevel();
    int SpeedLevel();

    using Vekt_UpgradeComponent::Initialize;
    void Initialize();
    // One level up, stopping at 5.
    void UpgradeEngine();
    void UpgradeBrake();
    void UpgradeHandling();
    void UpgradeSpeed();
    // For previews: a level above 5 is ignored.
    void UpgradeEngineWithoutSave(int level);
    void UpgradeBrakeWithoutSave(int level);
    void UpgradeHandlingWithoutSave(int level);
    void UpgradeSpeedWithoutSave(int level);
    void Restore();

private:
    Ref<Vekt_VehicleUpgrade_Engine> engine;
    Ref<Vekt_VehicleUpgrade_Brake> brake;
    Ref<Vekt_VehicleUpgrade_Handling> handling;
    Ref<Vekt_VehicleUpgrade_Speed> speed;
};
