#pragma once

#include "content/bikes/BikeDimensions.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace content {

/// Seats a bare skeleton on the bike's model, with the constraints, targets and pose sources that move it.
void addRiderRig(Brivo_Pro::BrivoBikeController& bike, const BikeDimensions& size);

} // namespace content
