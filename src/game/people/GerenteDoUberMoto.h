#pragma once

#include "engine/Prelude.h"

namespace KelsaUber {

/// Runs the ride-hailing job.
class GerenteDoUberMoto : public Behaviour {
public:
    /// A passenger is getting on or off, so the bike must stand still.
    static bool TravaAMoto();
};

} // namespace KelsaUber
