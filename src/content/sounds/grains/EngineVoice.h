#pragma once

#include "content/sounds/kit/EngineModel.h"

#include <string_view>

namespace content::sounds {

/// One vehicle's engine. Its pitch is true when the vehicle idles at `model.idleRpm` and tops out at `model.limitRpm`.
struct EngineVoice {
    std::string_view id; ///< The vehicle's.
    EngineModel model;
    float airboxHertz; ///< The honk of the intake.
    float rasp;        ///< Turbulence in the exhaust, 0..1.
    float whine;       ///< Gears and chains, 0..1.
    float imbalance;   ///< How much the cylinders' headers differ, 0..1: the burble under the note.
    float loudnessDb;
};

enum class Exhaust { Stock, Sport, Straight };

/// The bikes, then the cars that can be driven.
std::span<const EngineVoice> allEngineVoices();
/// Throws for an unknown id.
const EngineVoice& engineVoice(std::string_view id);
/// The same engine breathing through a freer exhaust.
EngineVoice withExhaust(EngineVoice voice, Exhaust exhaust);

} // namespace content::sounds
