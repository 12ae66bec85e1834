/*
 * Lays the axles out as a flat wheel list, left before right, and follows the base tick with an
 * overturn check while the car is on.
 */
#include "game/police/cars/CarController.h"

namespace KqoTPS::VehicleSystem {

void CarController::UpdateWheelsData() {
    // Cleared first so that it can be rebuilt; two axles give four entries.
    WheelsData.clear();
    for (const WheelAxle& axle : _wheelAxles) {
        WheelsData.emplace_back(axle.LeftWheelCollider, axle.LeftWheelMesh, false, axle.ThrottleInfluence,
                                axle.BrakeInfluence, axle.MaxSteerAngle);
        WheelsData.emplace_back(axle.RightWheelCollider, axle.RightWheelMesh, false, axle.ThrottleInfluence,
                                axle.BrakeInfluence, axle.MaxSteerAngle);
    }
}

void CarController::Tick() {
    if (!RigidBody) return;
    KqoWheeledVehicle::Tick();
    if (IsOn) OverturnCheck.Check(*transform());
}

} // namespace KqoTPS::VehicleSystem
