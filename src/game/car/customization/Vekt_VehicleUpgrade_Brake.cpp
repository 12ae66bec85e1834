/*
 * Scales brake torque by level. The front axle supplies the stock value, which then serves for the
 * other axles too.
 */
#include "game/car/customization/Vekt_VehicleUpgrade_Brake.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"

bool Vekt_VehicleUpgrade_Brake::PartPresent() {
    const Ref<Vekt_CarController> car = CarController();
    const bool present = car && !car->AllAxles().empty() && car->FrontAxle();
    // clang-format off
    return Require(present, "Axles couldn't found in your vehicle. Vekt_VehicleUpgrade_Brake needs it to upgrade the brake level."); // not translated
    // clang-format on
}

void Vekt_VehicleUpgrade_Brake::UpdateStats() {
    if (!PartPresent()) return;
    const Ref<Vekt_CarController> car = CarController();
    // Taken only while unknown; reading it again later would scale an already scaled torque.
    if (defBrake <= 0) defBrake = car->FrontAxle()->maxBrakeTorque;
    // With a stock of 3000 and efficiency 1.2, level 2 gives 3000 + 600 × 0.4 = 3240.
    for (const Ref<Vekt_Axle>& axle : car->AllAxles())
        if (axle) axle->maxBrakeTorque = Scaled(defBrake, efficiency, _brakeLevel);
}

void Vekt_VehicleUpgrade_Brake::Restore() {
    _brakeLevel = 0;
    if (!PartPresent()) return;
    const Ref<Vekt_CarController> car = CarController();
    RestoreInto(car->FrontAxle()->maxBrakeTorque, defBrake);
    // Has to follow RestoreInto, which may only now have filled defBrake.
    if (const Ref<Vekt_Axle> rear = car->RearAxle()) rear->maxBrakeTorque = defBrake;
}
