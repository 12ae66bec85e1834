#pragma once

#include "content/bikes/BikeDimensions.h"
#include "content/sounds/kit/EngineModel.h"

#include <vector>

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace content {

/// What makes one bike ride unlike another.
struct BikeTuning {
    std::string_view id;
    sounds::EngineKind engine;
    float topKmh;
    float acceleration;       ///< m/s² from rest.
    float braking;            ///< m/s²
    float agility;            ///< Times the standard turn rates.
    float maxLean;            ///< Degrees.
    float lift;               ///< deg/s² with which the wheelie control pulls the front up.
    float hangOff;            ///< 0 rides upright over the bike, 1 slides off the seat into the bend.
    std::vector<int> shiftAt; ///< m/s at which second gear, third and so on come in.
};

/// Throws for an unknown id.
const BikeTuning& bikeTuning(std::string_view id);

/// Writes the geometry, suspension, drive, steering and wheelie settings.
void tuneBike(Brivo_Pro::BrivoBikeController& bike, const BikeDimensions& size);

} // namespace content
