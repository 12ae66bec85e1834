/*
 * Describes a car as a list of axles, each pairing two wheels that share throttle, brake and
 * steering settings.
 */
#pragma once

#include "game/police/cars/KqoWheeledVehicle.h"

namespace KqoTPS::VehicleSystem {

struct WheelAxle {
    float ThrottleInfluence = 1;
    float BrakeInfluence = 1;
    float MaxSteerAngle = 0;
    Ref<engine::WheelCollider> LeftWheelCollider;
    Ref<Transform> LeftWheelMesh;
    Ref<engine::WheelCollider> RightWheelCollider;
    Ref<Transform> RightWheelMesh;
};

/// A four-wheeled car of the package: the police chase car's vehicle.
class CarController : public KqoWheeledVehicle {
public:
    std::vector<WheelAxle>& WheelAxles() { return _wheelAxles; }
    const std::vector<WheelAxle>& WheelAxles() const { return _wheelAxles; }
    // WheelsData keeps the old wheels until UpdateWheelsData runs again.
    void SetWheelAxles(std::vector<WheelAxle> axles) { _wheelAxles = std::move(axles); }

    VehicleOverturnCheck OverturnCheck;

protected:
    void Tick() override;
    void UpdateWheelsData() override;

private:
    // Both default axles drive and brake fully, but only the first steers. Their wheels stay null
    // until assigned.
    std::vector<WheelAxle> _wheelAxles{{1, 1, 35}, {1, 1, 0}};
};

} // namespace KqoTPS::VehicleSystem
