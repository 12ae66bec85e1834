#pragma once

#include "game/car/Vekt_Component.h"

/// Burns fuel by throttle and revs.
class Vekt_FuelTank : public Vekt_Component {
public:
    float fuelTankCapacity = 60;        ///< The litres left; before the start, the tank's size.
    float fuelTankCapacityDefault = 60; ///< The litres in a full tank.
    float fuelTankFillAmount = 1;       ///< 0..1
    bool stopEngine = true;             ///< When it runs dry.
    float baseLitersPerHour = 1;
    float maxLitersPerHour = 25;
    float minimalIdleThrottle = 0.05f;
    float currentLitersPerHour = 0;

    void Refill();
    /// For one frame.
    void Refill(float litersPerSecond);

    void onStart();
    void onUpdate();

private:
    float m_unbilledLiters = 0;
    bool _fuelEmptyFired = false;
};
