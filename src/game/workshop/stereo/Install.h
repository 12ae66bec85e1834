#pragma once

namespace KelsaSomAutomotivo {

/// The car stereo, the player's music and the sound equipment of tuned cars.
void install();

} // namespace KelsaSomAutomotivo
