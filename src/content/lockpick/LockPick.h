#pragma once

#include "engine/Prelude.h"

namespace content {

/// The lock-pick T: its model "T/T" with the markers the game seats it by, its material and its five sounds.
void installLockPick();

} // namespace content
