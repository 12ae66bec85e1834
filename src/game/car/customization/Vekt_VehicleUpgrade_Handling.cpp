/*
 * Scales the stability part's traction helper strength by level and puts the stock value back on
 * Restore.
 */
#include "game/car/customization/Vekt_VehicleUpgrade_Handling.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/handling/Vekt_Stability.h"

bool Vekt_VehicleUpgrade_Handling::PartPresent() {
    const Ref<Vekt_CarController> car = CarController();
    return Require(
        car && car->Stability(),
        "Stability component couldn't found in the vehicle. Vekt_VehicleUpgrade_Handling needs it to upgrade handling."); // not translated
}

void Vekt_VehicleUpgrade_Handling::UpdateStats() {
    // With a stock of 0.5 and efficiency 1.2, level 3 gives 0.5 + 0.1 × 0.6 = 0.56.
    if (PartPresent())
        ScaleInto(CarController()->Stability()->tractionHelperStrength, defHandling, efficiency, _handlingLevel);
}

void Vekt_VehicleUpgrade_Handling::Restore() {
    // Reset before the check, so the level returns to 0 even without a stability part.
    _handlingLevel = 0;
    if (PartPresent()) RestoreInto(CarController()->Stability()->tractionHelperStrength, defHandling);
}

void Vekt_VehicleUpgrade_Handling::onUpdate() {
    PartPresent();
}
