#pragma once

#include "engine/Prelude.h"
#include "game/car/damage/deformation/Vekt_DeformationTier.h"

#include <cstdint>

class Vekt_DeformationSolver;
class Vekt_SceneManager;

/// One registered car as the allocation sees it.
struct Vekt_DeformationCandidate {
    float score = 0;
    int awakeParticles = 0;
    Vekt_DeformationTier currentTier = Vekt_DeformationTier::Full;
    bool exempt = false; ///< The player's car.
    bool onScreen = false;
    float secondsAtCurrentTier = 0;
};

/// Shares a number of milliseconds a physics step, and a cap on island memory, among every car with a soft body.
/// Once a physics time stamp it scores the cars (on screen, near, recently hit), prices each one's solve at each tier
/// from a running fit of measured solves, and hands out tiers. The player's car is never degraded by time alone, and
/// a car under repair never goes below `Softened`. It also caps the islands built a step over all cars.
class Vekt_DeformationBudget {
public:
    enum class TierReasonKind { Disabled, ExemptPlayer, RepairFloored, RankedOnScreen, RankedOffScreen, MemoryCap };

    struct TierState {
        Vekt_DeformationTier tier = Vekt_DeformationTier::Full;
        float since = 0;
        TierReasonKind reason = TierReasonKind::Disabled;
        int rank = 0;
        int rankTotal = 0;
        float lastImpactEnergy = 0;
        float lastImpactTime = 0;
        int64_t releasedBytes = 0;
    };

    static constexpr float PromoteFraction = 0.75f;
    static constexpr float PromoteDwellSeconds = 0.5f;
    static constexpr float TierCostMultiplier[4] = {1, 0.368f, 0, 0};
    static constexpr int GreedyFloorTier = 2;
    static constexpr float DormantDwellSeconds = 5;
    static constexpr float MemoryReleaseFraction = 0.75f;
    static constexpr float MemoryReleaseIntervalSeconds = 1;
    static constexpr float OnScreenScoreBonus = 1000;
    static constexpr float ProximityScoreScale = 1000;
    static constexpr float MaxRecencyBonus = 10;
    static constexpr float RecencyWindowSeconds = 2;
    static constexpr float VehicleBoundsExtentMeters = 3;
    static constexpr float SceneManagerProbeIntervalSeconds = 1;
    static constexpr float SeedFixedOverheadMs = 1.2f;
    static constexpr float SeedMarginalCostPerParticleMs = 0.00027f;
    static constexpr float MinMarginalCostPerParticleMs = 2e-6f, MaxMarginalCostPerParticleMs = 0.005f;
    static constexpr float MinFixedOverheadMs = 0, MaxFixedOverheadMs = 5;
    static constexpr int CalibrationParticleFloor = 500;
    static constexpr float CalibrationSmoothing = 0.02f;
    static constexpr float CalibrationMinSamples = 8;
    static constexpr float MinRelativeXVariance = 0.001f;

    static bool IsEnabled();
    static float EffectiveBudgetMs();
    static int64_t MemoryCapBytes();
    static bool OverMemoryCapWithNothingToRelease();
    static int RegisteredCount();
    static int AwakeIslandCount();
    static int AwakeParticleCount();
    static float LastMeasuredSolveMs();
    static int64_t TotalIslandBytes();
    static bool OverBudgetWithNothingToDemote();
    static bool ExemptCostExceedsBudget();
    static float FixedOverheadMs();
    static float MarginalCostPerParticleMs();
    static int TrackedTierEntryCount();

    static void Register(Ref<Vekt_DeformationSolver> solver);
    static void Deregister(Ref<Vekt_DeformationSolver> solver);
    static Vekt_DeformationTier GetTier(Ref<Vekt_DeformationSolver> solver);
    static std::string GetTierReason(Ref<Vekt_DeformationSolver> solver);
    static int TierCount(int tier);
    /// The first call of each physics time stamp recomputes.
    static void TickIfNeeded();
    static void RecomputeNow();
    static int TryClaimBuildSlots(int requested);
    /// Negative clears it.
    static void SetBudgetOverride(float milliseconds);
    static void SetMemoryCapOverride(float megabytes);
    static void SetEnabledOverride(std::optional<bool> enabled);
    static void SubmitSolveSample(float milliseconds, int awakeParticles, Vekt_DeformationTier tier);
    static float CandidateCostMs(int awakeParticles, Vekt_DeformationTier tier, float fixedMs, float marginalMs);
    static void Allocate(std::span<const Vekt_DeformationCandidate> candidates, int count, float budget, float fixedMs,
                         float marginalMs, std::span<Vekt_DeformationTier> results);
    static void ResetStatics();

private:
    static void Recompute();
    static Ref<Vekt_SceneManager> ResolveSceneManager(float now);
    static void RunMemoryPass(float now, int count);
};
