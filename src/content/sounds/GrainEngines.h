#pragma once

#include "content/sounds/grains/EngineVoice.h"
#include "engine/core/Asset.h"

#include <string>

namespace KelsaBikeIntegration {
class PacoteDeRonco;
class RoncoGranular;
} // namespace KelsaBikeIntegration

namespace content::sounds {

/// The ids of the exhaust options that sound unlike the factory's.
inline constexpr const char* kSportExhaustId = "esportivo";
inline constexpr const char* kStraightPipeId = "cano_direto";

/// The resource path of a vehicle's sound pack.
std::string grainPackPath(std::string_view vehicleId, Exhaust exhaust = Exhaust::Stock);
void defineGrainPacks();

/// Starts making that vehicle's factory bank on a worker, for one that will surely be created: the vehicle's own
/// preparation then finds it begun. Hold the pack until the vehicle does. Null for a vehicle that has no pack.
engine::Asset<KelsaBikeIntegration::PacoteDeRonco> prepareGrainPackAhead(std::string_view vehicleId);
/// Gives the component that vehicle's packs and tuning. No bank is made until a vehicle that plays it is created.
void fitGrainEngine(KelsaBikeIntegration::RoncoGranular& sound, std::string_view vehicleId);

} // namespace content::sounds
