#pragma once

#include "game/car/Vekt_Component.h"

/// Nitrous: a few seconds of extra torque, which come back after a rest.
class Vekt_Nos : public Vekt_Component {
public:
    bool nosInUse = false;
    float torqueMultiplier = 2.5f;
    float amount = 1;         ///< The charge, 0..1.
    float durationTime = 3;   ///< Seconds of boost in a full charge.
    float timer = 3;          ///< Seconds of boost left.
    float regenerateTime = 2; ///< Seconds of rest before it recharges.
    float regenerateTimer = 1;
    float regenerateRate = 1; ///< Seconds of boost regained in a second.

    void Reload() override;
    void onUpdate();

private:
    bool _nosEmptyFired = false;
};
