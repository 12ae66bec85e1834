#pragma once

namespace content::sounds {

/// Defines the sound library and every clip that is loaded by path. Nothing is synthesised until it is played.
void install();

} // namespace content::sounds
