/*
 * Scales the engine's maximum torque by level and puts the stock value back on Restore.
 */
#include "game/car/customization/Vekt_VehicleUpgrade_Engine.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Engine.h"

bool Vekt_VehicleUpgrade_Engine::PartPresent() {
    const Ref<Vekt_CarController> car = CarController();
    return Require(
        car && car->Engine(),
        "Engine couldn't found in the vehicle. Vekt_VehicleUpgrade_Engine needs it to upgrade the engine level");
}

void Vekt_VehicleUpgrade_Engine::UpdateStats() {
    // With a stock of 300 and efficiency 1.15, level 2 gives 300 + 45 × 0.4 = 318.
    if (PartPresent()) ScaleInto(CarController()->Engine()->maximumTorqueAsNM, defEngine, efficiency, _engineLevel);
}

void Vekt_VehicleUpgrade_Engine::Restore() {
    _engineLevel = 0;
    if (PartPresent()) RestoreInto(CarController()->Engine()->maximumTorqueAsNM, defEngine);
}

void Vekt_VehicleUpgrade_Engine::onUpdate() {
    // Called for its side effect: it switches the component off once the engine is gone.
    PartPresent();
}
