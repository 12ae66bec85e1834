#pragma once

#include "content/sounds/grains/EngineVoice.h"

#include <string>

namespace KelsaBikeIntegration {
class RoncoGranular;
}

namespace content::sounds {

/// The ids of the exhaust options that sound unlike the factory's.
inline constexpr const char* kSportExhaustId = "esportivo";
inline constexpr const char* kStraightPipeId = "cano_direto";

/// The resource path of a vehicle's sound pack.
std::string grainPackPath(std::string_view vehicleId, Exhaust exhaust = Exhaust::Stock);
void defineGrainPacks();

/// Gives the component that vehicle's packs and tuning. No bank is made until a vehicle that plays it is created.
void fitGrainEngine(KelsaBikeIntegration::RoncoGranular& sound, std::string_view vehicleId);

} // namespace content::sounds
