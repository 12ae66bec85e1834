#pragma once

#include "game/car/Vekt_Singleton.h"

class Vekt_CarController;

/// Shows a hard crash in slow motion.
class Vekt_CrashCamera : public Vekt_Singleton<Vekt_CrashCamera> {
public:
    float crashFOV = 21;

    static bool IsActive();
    /// False when it did not start.
    bool BeginSequence(Ref<Vekt_CarController> car, Vec3 impactPoint, Vec3 impactNormal);
    void EndSequence();
};
