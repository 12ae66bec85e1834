#pragma once

#include "engine/Prelude.h"

/// The settings that all cars share.
class Vekt_Settings : public Resource {
public:
    enum class MobileController { TouchScreen, Gyro, SteeringWheel, Joystick };

    /// Null when the resource is missing.
    static Asset<Vekt_Settings> Instance();

    MobileController mobileController = MobileController::TouchScreen;
};
