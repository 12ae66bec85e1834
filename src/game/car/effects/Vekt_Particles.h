#pragma once

#include "game/car/Vekt_Component.h"

/// A car's sparks and tyre smoke.
class Vekt_Particles : public Vekt_Component {
public:
    // From the car, when a contact begins, lasts and ends.
    void OnCollision(const Contact& contact);
    void OnStay(const Contact& contact);
    void OnExit(const Contact& contact);
};
