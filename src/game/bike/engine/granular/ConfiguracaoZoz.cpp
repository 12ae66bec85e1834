/*
 * Supplies ready-made engine settings for a bank that has none; the fields left out keep their
 * header default of zero.
 */
#include "game/bike/engine/granular/ConfiguracaoZoz.h"

namespace KelsaBikeIntegration {

// The initialisers must follow the order in which the struct declares its fields, or this does not
// compile. The levels stay within the 10,000 millibels that a valid bank may use: MasterVolume of
// 900 is 9 dB.
ConfiguracaoZoz ConfiguracaoZoz::ModeloKc() {
    return {.Flags = 0xAAAAA955,
            .MasterVolume = 900,
            .EngineVolume_PostSubmix = 300,
            .ExhaustVolume_PostSubmix = 400,
            .ExhaustMaxConeAttenuation = 300,
            .ExhaustRevsVolume_PostSubmix = 200,
            .ExhaustThrottleVolume_PostSubmix = 300,
            .ExhaustProximityVolume_PostSubmix = 600,
            .StartupRevsVolumeBoostEngine_PostSubmix = 500,
            .StartupRevsVolumeBoostExhaust_PostSubmix = 500,
            .GearChangeWobbleLength = 25,
            .GearChangeWobbleLengthVariance = 0.2f,
            .GearChangeWobbleSpeed = 0.15f,
            .GearChangeWobbleSpeedVariance = 0.05f,
            .GearChangeWobblePitch = 0.1f,
            .GearChangeWobblePitchVariance = 0.05f,
            .GearChangeWobbleVolumeVariance = 0.2f,
            .RevLimiterGrainsToPlay = 3,
            .RevLimiterGrainsToSkip = 3,
            .RevLimiterApplyType = 1,
            .RevLimiterVolumeCut = 0.2f,
            .LoopRandomisationChangeRate = 0.01f,
            .LoopRandomisationPitchFraction = 0.05f};
}

} // namespace KelsaBikeIntegration
