/*
 * Shares soft-body solve time and island memory among the registered cars. A recompute refills the
 * build slots, scores each car, lets Allocate turn scores into tiers within the millisecond
 * budget, stores those tiers with their reasons, and ends with a memory pass that can release or
 * readmit islands. Prices come from a line fitted to the times given to SubmitSolveSample, so they
 * follow the measured speed. Callers read the outcome through GetTier, GetTierReason and the
 * counters. The functions share one state and take no lock, so calls must not overlap.
 */
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/settings/Vekt_Settings.h"

#include <cmath>

namespace {

using Budget = Vekt_DeformationBudget;
using Tier = Vekt_DeformationTier;
using Solver = Ref<Vekt_DeformationSolver>;

// Holds what ResetStatics puts back to its starting values by assigning a fresh object. A new
// field therefore needs an initialiser that is right for an empty registry.
struct BudgetState {
    // Fading sums for the line fit, where X is the awake particle count and Y the solve time in
    // milliseconds.
    float sN = 0, sX = 0, sY = 0, sXX = 0, sXY = 0;
    float fixedOverheadMs = Budget::SeedFixedOverheadMs;
    float marginalCostPerParticleMs = Budget::SeedMarginalCostPerParticleMs;
    float lastMeasuredSolveMs = 0;
    // A negative value means no override. Zero is a real override: a budget of 0 ms, or no memory
    // cap.
    float budgetOverrideMs = -1, memoryCapOverrideMB = -1;
    std::optional<bool> enabledOverride;
    std::vector<Solver> registered = [] {
        std::vector<Solver> list;
        list.reserve(16);
        return list;
    }();
    std::unordered_map<Solver, Budget::TierState> tiers = [] {
        std::unordered_map<Solver, Budget::TierState> map;
        map.reserve(16);
        return map;
    }();
    // Starts below zero so that a first tick at physics time 0 still recomputes.
    float lastRecomputeTime = -1;
    Ref<Vekt_SceneManager> sceneManager;
    float nextSceneManagerProbeTime = -1;
    std::optional<Frustum> frustumPlanes;
    // Allocate sorts in this shared buffer, so it must not be entered again while it runs.
    std::vector<int> rankScratch = std::vector<int>(32);
    std::vector<Vekt_DeformationCandidate> candidateScratch = std::vector<Vekt_DeformationCandidate>(32);
    std::vector<Tier> resultScratch = std::vector<Tier>(32);
    std::array<int, 4> tierCounts{};
    int awakeIslandCount = 0, awakeParticleCount = 0;
    bool overBudgetWithNothingToDemote = false, exemptCostExceedsBudget = false;
    int64_t totalIslandBytes = 0;
    float nextMemoryReleaseTime = -1;
    // What this recompute found of each registered car, by registry index.
    std::vector<uint8_t> exemptScratch = std::vector<uint8_t>(32), onScreenScratch = std::vector<uint8_t>(32);
};

Static<BudgetState> s_state;
// Kept outside BudgetState, so resetting that state doesn't hand out a second set of slots within
// the same step.
Static<int> buildSlotsRemaining;

BudgetState& state() {
    return *s_state;
}

Asset<Vekt_Settings> settings() {
    return Vekt_Settings::Instance();
}

int tierIndex(Tier tier) {
    return int(tier);
}

// Gives 1 for 0 and 1, and 64 for 33. Growing scratch buffers this way spares a resize for each
// car that joins.
size_t nextPowerOfTwoAtLeast(size_t value) {
    size_t power = 1;
    while (power < value) power <<= 1;
    return power;
}

} // namespace

// The override wins over the settings asset. With neither present the budget counts as disabled.
bool Budget::IsEnabled() {
    if (state().enabledOverride) return *state().enabledOverride;
    return settings() && settings()->deformationBudgetEnabled;
}

float Budget::EffectiveBudgetMs() {
    if (state().budgetOverrideMs >= 0) return state().budgetOverrideMs;
    return settings() ? settings()->deformationBudgetMs : 6;
}

// Returns 0 for "no cap", which is why the callers test for cap >= 1 before comparing.
int64_t Budget::MemoryCapBytes() {
    const float megabytes = state().memoryCapOverrideMB >= 0 ? state().memoryCapOverrideMB
                            : settings()                     ? settings()->deformationMemoryCapMB
                                                             : 0;
    if (megabytes <= 0) return 0;
    return int64_t(megabytes * 1024.0f * 1024.0f);
}

// Compares the total left by the last memory pass with the cap as it stands now. That pass has
// already released what it could, so an excess that remains had no eligible car.
bool Budget::OverMemoryCapWithNothingToRelease() {
    const int64_t cap = MemoryCapBytes();
    return cap >= 1 && state().totalIslandBytes > cap;
}

int Budget::RegisteredCount() {
    return int(state().registered.size());
}
int Budget::AwakeIslandCount() {
    return state().awakeIslandCount;
}
int Budget::AwakeParticleCount() {
    return state().awakeParticleCount;
}
float Budget::LastMeasuredSolveMs() {
    return state().lastMeasuredSolveMs;
}
int64_t Budget::TotalIslandBytes() {
    return state().totalIslandBytes;
}
bool Budget::OverBudgetWithNothingToDemote() {
    return state().overBudgetWithNothingToDemote;
}
bool Budget::ExemptCostExceedsBudget() {
    return state().exemptCostExceedsBudget;
}
float Budget::FixedOverheadMs() {
    return state().fixedOverheadMs;
}
float Budget::MarginalCostPerParticleMs() {
    return state().marginalCostPerParticleMs;
}
int Budget::TrackedTierEntryCount() {
    return int(state().tiers.size());
}

// Null and repeated registrations are ignored. The tier entry is only made by the next recompute,
// and until then GetTier answers Full.
void Budget::Register(Solver solver) {
    if (!solver || std::ranges::find(state().registered, solver) != state().registered.end()) return;
    state().registered.push_back(solver);
}

// Drops the tier entry as well, so a car that registers again starts at Full with new dwell and
// impact times.
void Budget::Deregister(Solver solver) {
    if (!solver) return;
    std::erase(state().registered, solver);
    state().tiers.erase(solver);
}

Tier Budget::GetTier(Solver solver) {
    if (!solver) return Tier::Full;
    const auto found = state().tiers.find(solver);
    return found == state().tiers.end() ? Tier::Full : found->second.tier;
}

std::string Budget::GetTierReason(Solver solver) {
    if (!IsEnabled()) return "budget disabled";
    const auto found = solver ? state().tiers.find(solver) : state().tiers.end();
    if (found == state().tiers.end()) return "not registered";
    const TierState& tier = found->second;
    switch (tier.reason) {
    case TierReasonKind::ExemptPlayer: return "player vehicle — never degraded";
    case TierReasonKind::RepairFloored: return "repair in flight — floored at softened";
    case TierReasonKind::RankedOnScreen: return fmt::format("rank {} of {}, on screen", tier.rank, tier.rankTotal);
    case TierReasonKind::RankedOffScreen: return fmt::format("rank {} of {}, off screen", tier.rank, tier.rankTotal);
    case TierReasonKind::MemoryCap: return "memory cap — islands released";
    case TierReasonKind::Disabled: return "budget disabled";
    }
    return "budget disabled";
}

int Budget::TierCount(int tier) {
    return tier >= 0 && tier < 4 ? state().tierCounts[size_t(tier)] : 0;
}

// The strict comparison makes later calls with the same time stamp free. The stamp is stored
// before the recompute, while RecomputeNow leaves it alone, so a tick after a forced recompute can
// still run another.
void Budget::TickIfNeeded() {
    const float now = Time::physicsNow();
    if (now > state().lastRecomputeTime) {
        state().lastRecomputeTime = now;
        Recompute();
    }
}

void Budget::RecomputeNow() {
    Recompute();
}

// Grants up to what is left of the step's slots and takes it off the pool. With a build budget of
// 4, two requests for 3 get 3 and 1, and the next gets 0. Without settings, or with a build budget
// below 1, requests are granted in full.
int Budget::TryClaimBuildSlots(int requested) {
    if (requested < 1) return 0;
    if (!settings() || settings()->deformationBuildBudget < 1) return requested;
    // The tick must come before the pool is read, or the first claim of a step would see the slots
    // left over from the step before.
    TickIfNeeded();
    const int granted = std::min(requested, *buildSlotsRemaining);
    *buildSlotsRemaining -= granted;
    return granted;
}

// Any negative input is stored as -1, while 0 is kept as a budget of no time at all.
void Budget::SetBudgetOverride(float milliseconds) {
    state().budgetOverrideMs = milliseconds < 0 ? -1 : milliseconds;
}

void Budget::SetMemoryCapOverride(float megabytes) {
    state().memoryCapOverrideMB = megabytes < 0 ? -1 : megabytes;
}

void Budget::SetEnabledOverride(std::optional<bool> enabled) {
    state().enabledOverride = enabled;
}

// Feeds one measured solve into a least-squares line, time = overhead + particles * marginal cost.
// Older samples fade by 2% with each accepted one, so the fit follows changing conditions.
void Budget::SubmitSolveSample(float milliseconds, int awakeParticles, Tier tier) {
    BudgetState& s = state();
    s.lastMeasuredSolveMs = milliseconds;
    // The negated test also turns away a time that is not a number. Only Full solves count,
    // because the other tiers are priced as a fraction of the Full cost, and small islands say
    // little about the slope.
    if (!(milliseconds > 0) || awakeParticles < CalibrationParticleFloor || tier != Tier::Full) return;
    const float particles = float(awakeParticles);
    // Drops spikes above the dearest line the clamps allow: for 1000 particles, 1000 * 0.005 + 5 =
    // 10 ms.
    if (milliseconds > particles * MaxMarginalCostPerParticleMs + MaxFixedOverheadMs) return;
    const float keep = 1 - CalibrationSmoothing;
    // The weight grows towards 1 / 0.02 = 50. It first passes the minimum of 8 on the ninth
    // accepted sample, as eight fading samples only add up to about 7.5.
    s.sN = s.sN * keep + 1;
    s.sX = s.sX * keep + particles;
    s.sY = s.sY * keep + milliseconds;
    s.sXX = s.sXX * keep + particles * particles;
    s.sXY = s.sXY * keep + particles * milliseconds;
    // D is the squared weight times the variance of the particle counts. If the samples have
    // nearly the same count, D is close to zero and the slope would be noise, so the last
    // published costs stay.
    const float D = s.sN * s.sXX - s.sX * s.sX;
    if (D <= MinRelativeXVariance * s.sX * s.sX || s.sN < CalibrationMinSamples) return;
    // Unfaded samples of 1000 particles in 2 ms and 2000 in 3 ms give D = 1e6, slope 0.001 and
    // intercept 1.
    const float slope = (s.sN * s.sXY - s.sX * s.sY) / D;
    const float intercept = (s.sY - s.sX * slope) / s.sN;
    // Only the published costs are clamped. The sums keep the raw samples, so a later fit can move
    // back inside the range by itself.
    s.fixedOverheadMs = math::clamp(intercept, MinFixedOverheadMs, MaxFixedOverheadMs);
    s.marginalCostPerParticleMs = math::clamp(slope, MinMarginalCostPerParticleMs, MaxMarginalCostPerParticleMs);
}

// With the seed costs, 10000 particles take 10000 * 0.00027 + 1.2 = 3.9 ms at index 0 and 3.9 *
// 0.368, about 1.44 ms, at index 1. A car with nothing awake is free, and so are indices 2 and 3.
float Budget::CandidateCostMs(int awakeParticles, Tier tier, float fixedMs, float marginalMs) {
    const int index = tierIndex(tier);
    if (awakeParticles <= 0 || index < 0 || index > 3) return 0;
    return (float(awakeParticles) * marginalMs + fixedMs) * TierCostMultiplier[index];
}

// Spends the budget in order of privilege: exempt cars first, then awake cars by falling score,
// and last a single return for a settled car. A lower tier index means more work, and results
// beyond the clipped count are left untouched.
void Budget::Allocate(std::span<const Vekt_DeformationCandidate> candidates, int count, float budget, float fixedMs,
                      float marginalMs, std::span<Tier> results) {
    if (candidates.empty() || results.empty() || count < 1) return;
    const int n = std::min({count, int(candidates.size()), int(results.size())});
    float remaining = budget;
    const auto cost = [&](int i, Tier tier) {
        return CandidateCostMs(candidates[size_t(i)].awakeParticles, tier, fixedMs, marginalMs);
    };
    for (int i = 0; i < n; ++i) results[size_t(i)] = Tier::Full;

    // Exempt cars are charged whether or not they fit, so the remainder can go negative before any
    // other car is looked at.
    for (int i = 0; i < n; ++i) {
        const Vekt_DeformationCandidate& candidate = candidates[size_t(i)];
        if (!candidate.exempt) continue;
        // A released player car first rebuilds its islands at Legacy.
        results[size_t(i)] = candidate.currentTier == Tier::Dormant ? Tier::Legacy : Tier::Full;
        remaining -= cost(i, results[size_t(i)]);
    }
    // Settled cars cost nothing. One that stands down keeps its tier here, while a Softened one
    // goes back to Full at once, with no dwell time.
    for (int i = 0; i < n; ++i) {
        const Vekt_DeformationCandidate& candidate = candidates[size_t(i)];
        if (candidate.exempt || candidate.awakeParticles > 0) continue;
        const bool standsDown = candidate.currentTier == Tier::Legacy || candidate.currentTier == Tier::Dormant;
        results[size_t(i)] = standsDown ? candidate.currentTier : Tier::Full;
    }

    // An insertion sort of indices by falling score. The strict comparison below leaves cars with
    // equal scores in candidate order, so ties don't swap from one recompute to the next.
    std::vector<int>& rank = state().rankScratch;
    if (int(rank.size()) < n) rank.resize(nextPowerOfTwoAtLeast(size_t(n)));
    int ranked = 0;
    for (int i = 0; i < n; ++i) {
        if (candidates[size_t(i)].exempt || candidates[size_t(i)].awakeParticles <= 0) continue;
        int at = ranked++;
        while (at > 0 && candidates[size_t(rank[size_t(at - 1)])].score < candidates[size_t(i)].score) {
            rank[size_t(at)] = rank[size_t(at - 1)];
            --at;
        }
        rank[size_t(at)] = i;
    }
    for (int r = 0; r < ranked; ++r) {
        const int i = rank[size_t(r)];
        const Vekt_DeformationCandidate& candidate = candidates[size_t(i)];
        // The fallback matters when the remainder is already negative: even the zero cost of
        // Legacy fails the test below then.
        Tier affordable = Tier::Legacy;
        for (const Tier tier : {Tier::Full, Tier::Softened, Tier::Legacy})
            if (cost(i, tier) <= remaining) {
                affordable = tier;
                break;
            }
        const Tier current = candidate.currentTier;
        // Demotion takes effect at once and may skip tiers. Promotion climbs one tier at a time,
        // and only after the dwell time.
        Tier chosen = current;
        if (tierIndex(affordable) > tierIndex(current)) {
            chosen = affordable;
        } else if (tierIndex(affordable) < tierIndex(current)) {
            const Tier better = Tier(tierIndex(current) - 1);
            // A promotion must leave the total at or under 75% of the budget, 4.5 of 6 ms, while a
            // car is only demoted when it no longer fits the whole. The gap stops a car on the
            // edge from flipping between tiers.
            if (candidate.secondsAtCurrentTier >= PromoteDwellSeconds &&
                (budget - remaining) + cost(i, better) <= PromoteFraction * budget)
                chosen = better;
        }
        results[size_t(i)] = chosen;
        remaining -= cost(i, chosen);
    }

    // One settled car a recompute comes back from standing down: each return re-seeds all its islands.
    if (budget - remaining <= PromoteFraction * budget) {
        int best = -1;
        for (int i = 0; i < n; ++i) {
            const Vekt_DeformationCandidate& candidate = candidates[size_t(i)];
            // Dormant cars are left out because their islands were released. They return to Legacy
            // through the memory pass first.
            if (candidate.exempt || candidate.awakeParticles > 0 || candidate.currentTier != Tier::Legacy ||
                candidate.secondsAtCurrentTier < PromoteDwellSeconds)
                continue;
            if (best < 0 || candidate.score > candidates[size_t(best)].score) best = i;
        }
        // Softened is only a stop on the way: if the car is still settled at the next recompute,
        // the rule for settled cars lifts it to Full.
        if (best >= 0) results[size_t(best)] = Tier::Softened;
    }
}

// Keeps the manager once found. While there is none, the scene is searched at most once per probe
// interval, and calls in between return null.
Ref<Vekt_SceneManager> Budget::ResolveSceneManager(float now) {
    BudgetState& s = state();
    if (s.sceneManager) return s.sceneManager;
    if (now >= s.nextSceneManagerProbeTime) {
        s.nextSceneManagerProbeTime = now + SceneManagerProbeIntervalSeconds;
        s.sceneManager = Find::first<Vekt_SceneManager>();
        return s.sceneManager;
    }
    return nullptr;
}

// Clears the counters before the early returns, so that an empty registry reads as zero instead of
// showing old totals.
void Budget::Recompute() {
    BudgetState& s = state();
    *buildSlotsRemaining = settings() ? settings()->deformationBuildBudget : 0;
    s.totalIslandBytes = 0;
    s.awakeIslandCount = s.awakeParticleCount = 0;
    s.overBudgetWithNothingToDemote = s.exemptCostExceedsBudget = false;
    s.tierCounts.fill(0);
    if (s.registered.empty()) return;
    // Walks backwards so that erasing an entry doesn't shift the ones still to be visited.
    for (size_t i = s.registered.size(); i-- > 0;)
        if (!s.registered[i]) {
            s.tiers.erase(s.registered[i]);
            s.registered.erase(s.registered.begin() + std::ptrdiff_t(i));
        }
    if (s.registered.empty()) return;

    const size_t count = s.registered.size();
    // The size of candidateScratch stands for all four buffers, so they must grow together.
    if (s.candidateScratch.size() < count) {
        const size_t grown = nextPowerOfTwoAtLeast(count);
        s.candidateScratch.resize(grown);
        s.resultScratch.resize(grown);
        s.exemptScratch.resize(grown);
        s.onScreenScratch.resize(grown);
    }

    const float now = Time::physicsNow();
    const float budget = EffectiveBudgetMs();
    const Ref<Vekt_SceneManager> manager = ResolveSceneManager(now);
    const Ref<Vekt_CarController> player = manager ? manager->activePlayerVehicle : nullptr;
    const Ref<Camera> camera = manager ? manager->activeMainCamera : nullptr;
    Vec3 cameraPosition;
    // Without a camera there is no frustum, and each car then counts as on screen at distance 0.
    s.frustumPlanes.reset();
    if (camera) {
        cameraPosition = camera->transform()->position();
        s.frustumPlanes = camera->frustum();
    }

    int nonExempt = 0;
    for (size_t i = 0; i < count; ++i) {
        const Solver& solver = s.registered[i];
        auto [entry, added] = s.tiers.try_emplace(solver);
        TierState& tier = entry->second;
        // The impact time of a new entry is now, so a car that has just joined gets the recency
        // bonus as if freshly hit.
        if (added) tier = {Tier::Full, now, TierReasonKind::Disabled, 0, 0, solver->LastImpactEnergy(), now, 0};
        // A changed energy reading is the only sign of a new hit. Two hits in a row with exactly
        // the same energy look like one.
        if (solver->LastImpactEnergy() != tier.lastImpactEnergy) {
            tier.lastImpactEnergy = solver->LastImpactEnergy();
            tier.lastImpactTime = now;
        }
        const Ref<Vekt_CarController> car = solver->CarController();
        const Ref<RigidBody> body = car ? car->Rigid() : nullptr;
        const Vec3 centre = body ? body->worldCenterOfMass() : solver->transform()->position();
        bool onScreen = true;
        float distance = 0;
        if (s.frustumPlanes) {
            onScreen = s.frustumPlanes->touches(Bounds(centre, Vec3::one() * (VehicleBoundsExtentMeters * 2)));
            distance = (centre - cameraPosition).length();
        }
        const float sinceHit = now - tier.lastImpactTime;
        // Fades in a straight line over two seconds: a hit 0.5 s old is worth 10 * (1 - 0.25) =
        // 7.5. A negative age, after the clock went back, gets the full bonus.
        const float recency =
            sinceHit < 0 ? MaxRecencyBonus : MaxRecencyBonus * (1 - std::min(sinceHit / RecencyWindowSeconds, 1.0f));
        const bool exempt = car && player && car == player;
        // At 9 m proximity is worth 1000 / 10 = 100, so a car scores 1100 on screen and 100 off
        // it, plus recency. The bonus of at most 10 mostly settles near ties.
        s.candidateScratch[i] = {(onScreen ? OnScreenScoreBonus : 0) + ProximityScoreScale / (distance + 1) + recency,
                                 solver->AwakeParticleCount(),
                                 tier.tier,
                                 exempt,
                                 onScreen,
                                 now - tier.since};
        // The memory pass reads these two flags by registry index, so the registry must keep its
        // order until that pass is done.
        s.exemptScratch[i] = exempt;
        s.onScreenScratch[i] = onScreen;
        s.awakeParticleCount += solver->AwakeParticleCount();
        s.awakeIslandCount += solver->AwakeIslandCount();
        if (!exempt) nonExempt += 1;
    }

    Allocate(s.candidateScratch, int(count), budget, s.fixedOverheadMs, s.marginalCostPerParticleMs, s.resultScratch);

    float committed = 0, exemptCost = 0;
    int rankedCars = 0, demotedCars = 0;
    for (size_t i = 0; i < count; ++i) {
        const Solver& solver = s.registered[i];
        const Vekt_DeformationCandidate& candidate = s.candidateScratch[i];
        Tier tier = s.resultScratch[i];
        TierReasonKind reason = candidate.exempt     ? TierReasonKind::ExemptPlayer
                                : candidate.onScreen ? TierReasonKind::RankedOnScreen
                                                     : TierReasonKind::RankedOffScreen;
        const bool repairing = solver->IsRepairing();
        // Allocate knows nothing of repairs, so the floor is applied to its result. The committed
        // cost below is priced at the raised tier.
        if ((tier == Tier::Legacy || tier == Tier::Dormant) && repairing) {
            tier = Tier::Softened;
            reason = TierReasonKind::RepairFloored;
        }
        // Counts the better scores among non-exempt cars, settled ones included, so equal scores
        // share a rank. Exempt cars keep rank 0.
        int rank = 0;
        if (!candidate.exempt) {
            rank = 1;
            for (size_t j = 0; j < count; ++j)
                if (j != i && !s.candidateScratch[j].exempt && s.candidateScratch[j].score > candidate.score) rank += 1;
        }
        if (const auto found = s.tiers.find(solver); found != s.tiers.end()) {
            TierState& stored = found->second;
            // The time stamp moves only when the tier does. Dwell times are measured from it, so
            // refreshing it each time would block promotions and releases.
            if (stored.tier != tier) {
                stored.tier = tier;
                stored.since = now;
            }
            stored.reason = reason;
            stored.rank = rank;
            stored.rankTotal = nonExempt;
        }
        s.tierCounts[size_t(tierIndex(tier))] += 1;
        committed += CandidateCostMs(candidate.awakeParticles, tier, s.fixedOverheadMs, s.marginalCostPerParticleMs);
        if (candidate.exempt) {
            // Priced at Full even while the player's car rebuilds at Legacy, so the flag tells
            // whether its normal load alone is too much.
            exemptCost +=
                CandidateCostMs(candidate.awakeParticles, Tier::Full, s.fixedOverheadMs, s.marginalCostPerParticleMs);
        } else if (candidate.awakeParticles > 0) {
            rankedCars += 1;
            // A car under repair can't go below Softened, so it already counts as fully demoted
            // there.
            const Tier demotedFrom = repairing ? Tier::Softened : Tier::Legacy;
            if (tierIndex(tier) >= tierIndex(demotedFrom)) demotedCars += 1;
        }
    }
    s.exemptCostExceedsBudget = exemptCost > budget;
    s.overBudgetWithNothingToDemote = rankedCars > 0 && committed > budget && demotedCars == rankedCars;
    RunMemoryPass(now, int(count));
}

// Brings island memory under the cap by releasing cars one at a time, then lets at most one
// Dormant car back. It must follow the tier loop, as it changes the stored tiers and counts.
void Budget::RunMemoryPass(float now, int count) {
    BudgetState& s = state();
    if (!IsEnabled()) {
        s.totalIslandBytes = 0;
        return;
    }
    count = std::min(count, int(s.registered.size()));
    int64_t sum = 0;
    for (int i = 0; i < count; ++i)
        if (s.registered[size_t(i)]) sum += s.registered[size_t(i)]->EstimatedIslandBytes();

    const int64_t cap = MemoryCapBytes();
    const auto stateOf = [&](int i) -> TierState* {
        const auto found = s.tiers.find(s.registered[size_t(i)]);
        return found == s.tiers.end() ? nullptr : &found->second;
    };
    // Keeps tierCounts in step with the stored tier and restarts the dwell time. Changing a tier
    // directly in this pass would break both.
    const auto setTier = [&](TierState& tier, Tier to) {
        s.tierCounts[size_t(tierIndex(tier.tier))] -= 1;
        s.tierCounts[size_t(tierIndex(to))] += 1;
        tier.tier = to;
        tier.since = now;
    };
    // Ends because each released car turns Dormant and so can't be chosen again, or because no car
    // is eligible.
    while (cap >= 1 && sum > cap) {
        int chosen = -1;
        bool chosenHasFrozen = false;
        float chosenSince = 0;
        for (int i = 0; i < count; ++i) {
            const Solver& solver = s.registered[size_t(i)];
            TierState* tier = stateOf(i);
            // The player's car and cars in view are passed over, even if that leaves the total
            // above the cap.
            if (!solver || !tier || s.exemptScratch[size_t(i)] || s.onScreenScratch[size_t(i)]) continue;
            if (tier->tier != Tier::Legacy || now - tier->since < DormantDwellSeconds) continue;
            if (!solver->IslandsBuilt() || solver->EstimatedIslandBytes() < 1) continue;
            const bool hasFrozen = solver->FrozenIslandCount() > 0;
            // Prefers a car without frozen islands, and among equals the one that has been at
            // Legacy longest.
            const bool better = chosen < 0 || (chosenHasFrozen && !hasFrozen) ||
                                (chosenHasFrozen == hasFrozen && tier->since < chosenSince);
            if (better) {
                chosen = i;
                chosenHasFrozen = hasFrozen;
                chosenSince = tier->since;
            }
        }
        if (chosen < 0) break;
        const Solver& solver = s.registered[size_t(chosen)];
        const int64_t before = solver->EstimatedIslandBytes();
        solver->ReleaseIslandsForMemoryBudget();
        TierState& tier = *stateOf(chosen);
        setTier(tier, Tier::Dormant);
        tier.reason = TierReasonKind::MemoryCap;
        tier.releasedBytes = before;
        // Subtracts what was really freed, since the solver may still report some bytes after the
        // release.
        sum -= before - solver->EstimatedIslandBytes();
    }

    if (now >= s.nextMemoryReleaseTime) {
        // The return limit is 75% of the cap, so a returning car doesn't cause the next release.
        // With a cap of 100 MB, a car that gave up 10 MB has to wait until the others use 65 MB or
        // less.
        const int64_t limit = cap >= 1 ? int64_t(MemoryReleaseFraction * float(cap)) : INT64_MAX;
        int chosen = -1;
        float chosenSince = 0;
        for (int i = 0; i < count; ++i) {
            TierState* tier = stateOf(i);
            if (!s.registered[size_t(i)] || !tier || tier->tier != Tier::Dormant ||
                now - tier->since < DormantDwellSeconds || sum + tier->releasedBytes > limit)
                continue;
            if (chosen < 0 || tier->since < chosenSince) {
                chosen = i;
                chosenSince = tier->since;
            }
        }
        if (chosen >= 0) {
            TierState& tier = *stateOf(chosen);
            // Returns to Legacy and not higher, so the car still has to earn its next tier through
            // Allocate. A car released in this same pass can't get here, as its dwell time has
            // just restarted.
            setTier(tier, Tier::Legacy);
            tier.releasedBytes = 0;
            tier.reason =
                s.onScreenScratch[size_t(chosen)] ? TierReasonKind::RankedOnScreen : TierReasonKind::RankedOffScreen;
            s.nextMemoryReleaseTime = now + MemoryReleaseIntervalSeconds;
        }
    }
    s.totalIslandBytes = sum;
}

// Forgets registrations, overrides, fitted costs and the cached scene manager. The recompute stamp
// goes back to -1, so the next tick runs again.
void Budget::ResetStatics() {
    const int slots = *buildSlotsRemaining;
    state() = BudgetState();
    *buildSlotsRemaining = slots;
}
