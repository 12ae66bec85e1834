#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
class Collider;
class Label;
} // namespace engine

class Vekt_CarController;

/// A page of rows with the player's car's numbers, wheel by wheel and whole, refreshed every frame. It only reads.
class Vekt_Telemetry : public Vekt_GenericComponent {
public:
    struct WheelInfo {
        Ref<Label> wheelName, RPM_Wheel, Torque_Wheel, Brake_Wheel, Force_Wheel, Angle_Wheel, Sideways_Wheel,
            Forward_Wheel, GroundHit_Wheel;
    };

    Ref<Vekt_CarController> carController;
    std::vector<WheelInfo> wheelInfos; ///< Four are shown.
    Ref<Label> ABS, ESP, TCS, wheelSpeed, physicalSpeed, engineRPM, gear, finalTorque, controllable;
    Ref<Label> throttle_P, steer_P, brake_P, handbrake_P, clutch_P;
    Ref<Label> throttle_V, steer_V, brake_V, handbrake_V, clutch_V;

    void onUpdate();

private:
    void ClearCaches();

    // Built when the car or the ground under a wheel changes, not in every frame.
    Ref<Vekt_CarController> cachedTelemetryController;
    std::array<std::string, 4> cachedWheelNameText;
    std::array<Ref<Collider>, 4> cachedHitColliders;
    std::array<std::string, 4> cachedHitText;
};
