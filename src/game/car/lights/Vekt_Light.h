#pragma once

#include "game/car/Vekt_Component.h"

/// One lamp of a car or a trailer.
class Vekt_Light : public Vekt_Component {
public:
    bool isBreakable = true;
    /// Dark until the car is repaired.
    bool broken = false;

    /// From the car's damage part: lowers the lamp's strength, and breaks it once that is spent.
    void OnCollision(float impulse);
    /// Whole again, at full strength.
    void OnRepair();
};
