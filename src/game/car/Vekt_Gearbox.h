/*
 * Holds two gearbox settings and no logic: the transmission type and a speed threshold.
 */
#pragma once

#include "engine/Prelude.h"

/// A car's gearbox.
class Vekt_Gearbox : public Behaviour {
public:
    enum class TransmissionType { Manual, Automatic, Automatic_DNRP };

    TransmissionType transmissionType = TransmissionType::Automatic;
    float maxSpeedToShiftReverse = 20; ///< km/h.
};
