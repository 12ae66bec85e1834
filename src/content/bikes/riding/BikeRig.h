#pragma once

#include "content/bikes/BikeDimensions.h"
#include "engine/Prelude.h"

namespace content {

/// Makes `root` a bike that rides: its body, the frames that turn, pitch and lean with the model under them, the
/// controller and its input, the hidden rider, sounds and cameras. At rest the root lies on the ground.
void rigBike(SceneObject& root, const BikeDimensions& size);

} // namespace content
