#pragma once

#include <cstdint>

namespace KelsaBikeIntegration {

/// The engine settings that come with a bank. Levels are millibels; "PreSubmix" ones act on channels and "PostSubmix"
/// ones on a whole bus. Revs, throttle and idle levels are multiplied by the revs ratio, the load and the idle weight.
struct ConfiguracaoZoz {
    uint32_t Flags = 0;
    int MasterVolume = 0;

    int EngineVolume_PreSubmix = 0;
    int ExhaustVolume_PreSubmix = 0;
    int AccelVolume_PreSubmix = 0;
    int DecelVolume_PreSubmix = 0;
    int IdleVolume_PreSubmix = 0;
    int EngineRevsVolume_PreSubmix = 0;
    int ExhaustRevsVolume_PreSubmix = 0;
    int EngineThrottleVolume_PreSubmix = 0;
    int ExhaustThrottleVolume_PreSubmix = 0;

    int EngineVolume_PostSubmix = 0;
    int ExhaustVolume_PostSubmix = 0;
    int EngineMaxConeAttenuation = 0;  ///< Straight behind the vehicle.
    int ExhaustMaxConeAttenuation = 0; ///< Straight in front of it.
    int EngineRevsVolume_PostSubmix = 0;
    int ExhaustRevsVolume_PostSubmix = 0;
    int EngineThrottleVolume_PostSubmix = 0;
    int ExhaustThrottleVolume_PostSubmix = 0;
    int EngineIdleVolume_PostSubmix = 0;
    int ExhaustIdleVolume_PostSubmix = 0;
    int EngineClutchAttenuation_PostSubmix = 0;
    int ExhaustClutchAttenuation_PostSubmix = 0;
    int ExhaustProximityVolume_PostSubmix = 0;
    int StartupRevsVolumeBoostEngine_PostSubmix = 0;
    int StartupRevsVolumeBoostExhaust_PostSubmix = 0;

    int GearChangeWobbleLength = 0; ///< Frames.
    float GearChangeWobbleLengthVariance = 0;
    float GearChangeWobbleSpeed = 0; ///< Cycles a frame.
    float GearChangeWobbleSpeedVariance = 0;
    float GearChangeWobblePitch = 0;
    float GearChangeWobblePitchVariance = 0;
    float GearChangeWobbleVolume = 0;
    float GearChangeWobbleVolumeVariance = 0;

    int MinRPMOverride = 0;
    int MaxRPMOverride = 0;
    int RevLimiterGrainsToPlay = 0; ///< 0 or less means 3.
    int RevLimiterGrainsToSkip = 0; ///< 0 or less means 3.
    int RevLimiterApplyType = 0;    ///< With 1 or 2 a cut cycle plays at RevLimiterVolumeCut; else it is silent.
    float RevLimiterVolumeCut = 0;

    /// Hz. Above 0, Relogio0Max is the top of the rpm map.
    float Relogio0Min = 0, Relogio0Max = 0;
    float Relogio1Min = 0, Relogio1Max = 0;
    float LoopRandomisationChangeRate = 0;
    float LoopRandomisationPitchFraction = 0;
    uint32_t HashDoMotorGranular = 0, HashDoSomGranular = 0;

    /// Settings that suit any engine, for a bank that brings none of its own.
    static ConfiguracaoZoz ModeloKc();
};

} // namespace KelsaBikeIntegration
