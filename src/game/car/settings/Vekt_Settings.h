#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundClip;
class SoundGroup;
} // namespace engine

/// The settings that all cars share.
class Vekt_Settings : public Resource {
public:
    enum class MobileController { TouchScreen, Gyro, SteeringWheel, Joystick };

    /// Null when the resource is missing.
    static Asset<Vekt_Settings> Instance();

    MobileController mobileController = MobileController::TouchScreen;
    /// Every car sound plays through it. Its parameter "volume" follows the effects level.
    Asset<SoundGroup> audioMixer;
    Asset<SoundClip> indicatorClip;
    /// The look of a lamp's flare.
    Asset<Resource> lensFlareData;
};
