#pragma once

#include "engine/core/Event.h"

/// What one part of the drivetrain hands to the next in each step.
struct Vekt_Output {
    float NM = 0; ///< Negative drives backwards.
    float RPM = 0;
};

/// A car's template links engine, clutch, gearbox and differentials with persistent listeners.
using Vekt_Event_Output = engine::Event<const Vekt_Output&>;
