#pragma once

#include "content/bikes/BikeDimensions.h"
#include "engine/scene/SceneObject.h"

namespace content {

/// Gives a bike its workshop parts: what each paints, what comes off, the fronts it can wear and the R1250's dash.
void fitBikeParts(engine::SceneObject& root, const BikeDimensions& size);

} // namespace content
