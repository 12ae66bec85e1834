#pragma once

#include "engine/Prelude.h"

namespace content {

struct BikeDimensions;

/// The rider's hands on the bars: both levers on their pivots, their blades and the two grips, measured from the model.
void fitBikeHands(SceneObject& root, const BikeDimensions& size);
/// The rear brake pedal and the gear lever, each turning about its own pivot.
void fitBikePedals(SceneObject& root);
/// The rear shock's body and rod, kept on one line as the swing arm moves.
void fitBikeShock(SceneObject& root);

} // namespace content
