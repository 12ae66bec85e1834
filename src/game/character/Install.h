#pragma once

namespace KelsaPersonagem {

/// Registers the start-up hooks of the player's systems and the emotes.
void install();

} // namespace KelsaPersonagem
