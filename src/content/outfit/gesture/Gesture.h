#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {
class PoseDoCapacete;
}

namespace content::outfit {

/// The two-handed helmet gesture, acted out on the reference body and kept as muscles.
Asset<KelsaPersonagem::PoseDoCapacete> recordHelmetGesture();
/// The knitted balaclava, its nineteen rolls and its material.
void defineBalaclava();

} // namespace content::outfit
