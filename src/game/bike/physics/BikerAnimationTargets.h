#pragma once

#include "game/bike/physics/rider_rig/RiderRecords.h"

namespace Brivo_Pro {

/// Names a bike's pose sources, for those who reach them from its controller.
class BikerAnimationTargets : public Behaviour, public RiderPoseSources {};

} // namespace Brivo_Pro
