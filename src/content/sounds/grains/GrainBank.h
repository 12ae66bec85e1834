#pragma once

#include "content/sounds/grains/EngineVoice.h"
#include "game/bike/engine/granular/BancoGranular.h"

namespace content::sounds {

/// Runs the engine up under load, down off load and at idle, and adds its starter, shut-off and pops.
KelsaBikeIntegration::BancoGranular makeGrainBank(const EngineVoice& voice);

} // namespace content::sounds
