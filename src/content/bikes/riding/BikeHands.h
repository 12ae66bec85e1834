#pragma once

#include "engine/Prelude.h"

namespace content {

/// The rear brake pedal and the gear lever, each turning about its own pivot.
void fitBikePedals(SceneObject& root);
/// The rear shock's body and rod, kept on one line as the swing arm moves.
void fitBikeShock(SceneObject& root);

} // namespace content
