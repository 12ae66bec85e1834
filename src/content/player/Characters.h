#pragma once

namespace content {

/// The catalogue of playable characters, and the look of the emote panel.
void installCharacters();

} // namespace content
