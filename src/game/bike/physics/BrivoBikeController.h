#pragma once

#include "engine/Prelude.h"

/// The physics of a bike.
class BrivoBikeController : public Behaviour {
public:
    struct BikeSettings {
        float maxTurnAngle = 20; ///< Degrees.
        bool useLerpTurning = false;
        float turnLerpSpeed = 5; ///< Smoothing of the steering, 1/s.
    };

    struct BikeWheelie {
        float steerResponse = 14; ///< Takes the place of `turnLerpSpeed` in a wheelie.
    };

    BikeSettings bikeSettings;
    BikeWheelie bikeWheelie;
};
