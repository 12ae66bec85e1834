#pragma once

#include "engine/Prelude.h"

namespace content {

/// Parks the airliner and the helicopter out of sight; the game flies them.
void addAircraft(Ref<SceneObject> world);

} // namespace content
