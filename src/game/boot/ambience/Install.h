#pragma once

namespace KelsaSom {

/// Registers the start-up hooks of the ambience, the footsteps and what flies over the town.
void installAmbience();

} // namespace KelsaSom
