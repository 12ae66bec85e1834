#pragma once

#include "game/car/Vekt_Component.h"

/// Holds each gear to a top speed, by cutting the fuel and by braking downhill.
class Vekt_Limiter : public Vekt_Component {
public:
    static constexpr int kOrder = -8;

    std::vector<float> limitSpeedAtGear; ///< km/h; 0 or less is no limit.
    bool autoSet = false;                ///< The limits are the gearbox's own speeds.
    bool limitingNow = false;
    bool applyDownhillForce = true;
    float downhillForceStrength = 20; ///< m/s²

    void ApplyDownhillForce(float limitKmh);
    /// While assembling a car: one entry for each gear, with no limit.
    void Reset();

    void Reload() override { limitingNow = false; }
    void onPhysicsStep();
};
