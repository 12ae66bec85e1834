#pragma once

#include "content/sounds/grains/EngineVoice.h"

namespace content::sounds {

/// What two microphones heard, one at the airbox and one at the tailpipe. Their levels are arbitrary.
struct EngineRun {
    std::vector<float> engine, exhaust;
};

/// Runs a model of the engine for one cycle of each given length, in frames. Every cycle starts at the same crank
/// angle, a little before a firing, so that any two can be spliced.
EngineRun runOnDynamometer(const EngineVoice& voice, std::span<const int> cycleFrames, float load, uint32_t seed);

} // namespace content::sounds
