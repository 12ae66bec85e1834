#pragma once

#include "game/car/Vekt_Component.h"

/// Dents and breaks its car in collisions.
class Vekt_Damage : public Vekt_Component {
public:
    /// Set it, and the car is repaired in the next update.
    bool repairNow = false;

    void MarkDamaged();
    /// From the car, when a contact begins.
    void OnCollision(const Contact& contact);
};
