/*
 * Scales the engine's top speed by level, or restores it, and tells the engine about the change.
 */
#include "game/car/customization/Vekt_VehicleUpgrade_Speed.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Engine.h"

bool Vekt_VehicleUpgrade_Speed::PartPresent() {
    const Ref<Vekt_CarController> car = CarController();
    return Require(
        car && car->Engine(),
        "Engine couldn't found in the vehicle. Vekt_VehicleUpgrade_Speed needs it to upgrade the speed level");
}

void Vekt_VehicleUpgrade_Speed::UpdateStats() {
    if (!PartPresent()) return;
    Vekt_Engine& engine = *CarController()->Engine();
    // With a stock of 200 and efficiency 1.1, level 3 gives 200 + 20 × 0.6 = 212.
    ScaleInto(engine.maximumSpeed, defMaxSpeed, efficiency, _speedLevel);
    // Must come after the write, so that the engine works from the new maximumSpeed.
    engine.UpdateMaximumSpeed();
}

void Vekt_VehicleUpgrade_Speed::Restore() {
    _speedLevel = 0;
    if (!PartPresent()) return;
    Vekt_Engine& engine = *CarController()->Engine();
    RestoreInto(engine.maximumSpeed, defMaxSpeed);
    engine.UpdateMaximumSpeed();
}
