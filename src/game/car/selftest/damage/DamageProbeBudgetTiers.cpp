/*
 * Runs in-game checks of how a time and memory budget moves a car's deformation solver between the
 * tiers Full, Softened, Legacy and Dormant. Three coroutines run as a chain: RunBudgetIntegration
 * checks tier choice, allocation and the cost fit, then awaits RunBudgetDemotion for a stand-down
 * and return, which in turn awaits RunBudgetMemoryPass for releasing and rebuilding the islands.
 * They steer through shared state, namely the budget overrides and the scene manager's active
 * player vehicle, so each section puts these back before the next one starts. Most steps follow
 * one pattern: inject an impact to wake particles, set an override, let physics run or recompute
 * directly, then record the outcome through Check.
 */
#include "game/car/selftest/damage/Vekt_DamageProbe.h"

#include "engine/core/CpuMeter.h"
#include "engine/core/Text.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/car/settings/Vekt_Settings.h"

#include <cmath>

namespace {

using Budget = Vekt_DeformationBudget;
using Tier = Vekt_DeformationTier;

std::string Text(bool value) {
    return Vekt_DamageProbe::BoolText(value);
}

const char* Name(Tier tier) {
    return Vekt_DamageProbe::TierName(tier);
}

/// Islands due a staggered normals recalculation in this step.
int DueIslands(const Vekt_DeformationSolver& solver) {
    int due = 0;
    for (int i = 0; i < solver.IslandCount(); ++i)
        if (solver.IsNormalRecalcDue(i)) ++due;
    return due;
}

/// Gives the scene manager its player car back and clears the budget's overrides, however a section ends.
struct BudgetCleanUp {
    // Both members are references to locals of the coroutine, so those locals must be declared
    // before the cleanup object. Destruction runs in reverse order, which keeps them alive while
    // the destructor uses them.
    Ref<Vekt_SceneManager>& manager;
    Ref<Vekt_CarController>& originalPlayer;
    // Makes the cleanup run once. A section can call it early and go on to later sections, and the
    // destructor at its own end then leaves alone whatever was set in between.
    bool armed = true;
    void operator()() {
        if (!armed) return;
        armed = false;
        // Writes back whatever was saved, including null when there was no active player at the
        // start.
        if (manager) manager->activePlayerVehicle = originalPlayer;
        Budget::SetBudgetOverride(-1);
    }
    // Covers every co_return, and also the case where the coroutine is destroyed while it is
    // suspended, since its locals are destroyed then too.
    ~BudgetCleanUp() { (*this)(); }
};

} // namespace

// Gate for the sections that need built islands and mesh data. Null pointers are accepted, because
// the conditions short-circuit before anything is dereferenced. When something is missing it
// records the skip as a passing check under the given name and returns false, so the caller only
// has to stop.
bool Vekt_DamageProbe::HasBuiltIslands(const Vekt_DeformationSolver* solver, const Vekt_Damage* damage,
                                       const char* skip, const char* detail) {
    if (solver && damage && !damage->originalMeshData.empty() && !damage->damagedMeshData.empty() &&
        solver->IslandsBuilt())
        return true;
    Check(skip, true, detail);
    return false;
}

// Takes the solver by value so that the coroutine holds its own Ref across suspensions. The order
// of the blocks matters: each starts from the tier, override and awake particles the one before it
// left behind, and the cost-fit blocks come last because they feed made-up samples into the fit
// that the softened check reads its costs from.
Routine Vekt_DamageProbe::RunBudgetIntegration(Ref<Vekt_DeformationSolver> solver) {
    // With the budget off no tier could change, so the skip is recorded as a passing check and the
    // later sections, which are started from the end of this one, do not run either.
    if (!Budget::IsEnabled()) {
        Check("budget-integration-skipped", true,
              "Vekt_Settings.deformationBudgetEnabled is off — every tier is pinned Full by design, so no budget-* "
              "integration assertion was emitted");
        co_return;
    }
    if (!solver || !car) co_return;

    Ref<Vekt_SceneManager> manager = Find::first<Vekt_SceneManager>(Inactive::Include);
    Ref<Vekt_CarController> originalPlayer = manager ? manager->activePlayerVehicle : nullptr;
    BudgetCleanUp cleanUp{manager, originalPlayer};
    // The impact sits 1.5 m ahead of the car's origin and its normal points back along the car.
    // For a car at the origin facing (0, 0, 1) the point is (0, 0, 1.5) and the normal (0, 0, -1).
    const Vec3 impactPoint = car->transform()->position() + car->transform()->forward() * 1.5f;
    const Vec3 impactNormal = -car->transform()->forward();
    // Tested again after waits, because the car or the solver may be gone by the time the
    // coroutine resumes. It captures by reference and so sees the current values.
    const auto alive = [&] { return car && solver; };

    float tSettle = 0;
    // Waits for earlier damage to come to rest, for at most 25 s of unscaled time. If the islands
    // are still live after that the run goes on, and the idle check below fails on its awake == 0
    // condition.
    while (solver && solver->HasLiveIslands() && tSettle < 25) {
        co_await nextFrame();
        tSettle += Time::unscaledDelta();
    }
    co_await physicsStep();
    co_await physicsStep();
    if (!alive()) co_return;

    {
        const Tier tier = solver->CurrentTier();
        const int awake = solver->AwakeParticleCount();
        Check("budget-idle-vehicle-is-full", awake == 0 && tier == Tier::Full,
              fmt::format("tier on a settled vehicle with headroom: {} ({}) awakeParticles={} budget={}ms "
                          "settledAfter={}s",
                          Name(tier), solver->TierReason(), awake, text::number(Budget::EffectiveBudgetMs(), "F2"),
                          text::number(tSettle, "F1")));
    }

    // The player's car keeps its full solve under any budget.
    solver->InjectImpact(impactPoint, impactNormal, 2);
    // The override comes after the impact, so the car already has awake particles to pay for when
    // the budget becomes far too small. The two physics steps give the tier time to react before
    // it is read.
    Budget::SetBudgetOverride(0.001f);
    co_await physicsStep();
    co_await physicsStep();
    if (!alive()) co_return;
    // Count, tier and reason are read together, before the sampling loop runs more physics steps,
    // so that the check and its message describe the same moment.
    const int awakeAtExempt = solver->AwakeParticleCount();
    const Tier exemptTier = solver->CurrentTier();
    const std::string exemptReason = solver->TierReason();
    // At least 1, so an interval of zero or less still gives one sample.
    const int staggerWindow = std::max(1, solver->normalRecalcInterval);
    int dueAtFull = 0;
    // Adds up the due islands over one whole stagger interval, since an island may be due in only
    // some of the steps. With an interval of 4 it takes 4 samples with 3 waits between them; there
    // is no wait after the last. The total serves as the baseline for the same count at Softened.
    for (int sample = 0; sample < staggerWindow; ++sample) {
        dueAtFull += DueIslands(*solver);
        if (sample + 1 < staggerWindow) co_await physicsStep();
        if (!alive()) co_return;
    }
    Check("budget-player-never-degraded", awakeAtExempt >= 1 && exemptTier == Tier::Full,
          fmt::format("player tier under a 0.001 ms budget: {} ({}) awakeParticles={} exemptCostExceedsBudget={}",
                      Name(exemptTier), exemptReason, awakeAtExempt, Text(Budget::ExemptCostExceedsBudget())));

    // Not the player's, it is softened at 60 % of its own full cost.
    if (manager) manager->activePlayerVehicle = nullptr;
    // With the player slot empty the car loses its exemption. The new impact makes sure there are
    // awake particles, without which there would be no cost to cut.
    solver->InjectImpact(impactPoint, impactNormal, 2);
    const int awakeAtSoftened = solver->AwakeParticleCount();
    // The budget is derived from the current fit and awake count rather than fixed, so the check
    // holds on fast and slow machines alike. With a full cost of 2.0 ms the override becomes 1.2
    // ms: too little for Full, but meant to be enough for Softened.
    const float fullCostMs = Budget::CandidateCostMs(awakeAtSoftened, Tier::Full, Budget::FixedOverheadMs(),
                                                     Budget::MarginalCostPerParticleMs());
    Budget::SetBudgetOverride(0.6f * fullCostMs);
    // Recomputes at once instead of waiting for a physics step, because a step could change the
    // awake count that the 60 % figure was worked out from.
    Budget::RecomputeNow();
    const Tier softenedTier = solver->CurrentTier();
    const std::string softenedReason = solver->TierReason();
    bool stayedSoftened = true;
    int dueAtSoftened = 0;
    for (int sample = 0; sample < staggerWindow; ++sample) {
        // Leaving Softened during the window would mix in counts from another tier, so sampling
        // stops and the flag makes the stagger check fail.
        if (solver->CurrentTier() != Tier::Softened) {
            stayedSoftened = false;
            break;
        }
        dueAtSoftened += DueIslands(*solver);
        if (sample + 1 < staggerWindow) co_await physicsStep();
        if (!alive()) co_return;
    }
    Check("budget-demotes-non-exempt-vehicle-to-softened", awakeAtSoftened >= 1 && softenedTier == Tier::Softened,
          fmt::format("a non-exempt awake vehicle against 60% of its own Full cost ({} of {} ms) must land on "
                      "Softened, got {} ({}) awakeParticles={}",
                      text::number(0.6f * fullCostMs, "F3"), text::number(fullCostMs, "F3"), Name(softenedTier),
                      softenedReason, awakeAtSoftened));
    // The condition dueAtFull >= 1 keeps this meaningful: a count of zero at Softened proves
    // nothing if no island was due at Full either.
    Check("budget-softened-suppresses-normals-stagger", stayedSoftened && dueAtFull >= 1 && dueAtSoftened == 0,
          fmt::format("islands due a staggered normals recalculation over a {}-step window: {} at Full -> {} at "
                      "Softened (islands={}, normalRecalcInterval={}, stayedSoftened={})",
                      staggerWindow, dueAtFull, dueAtSoftened, solver->IslandCount(), solver->normalRecalcInterval,
                      Text(stayedSoftened)));

    // A tiny budget leaves it to the damage part; a repair keeps it solving.
    {
        // Wakes the particles again, as they may have gone to sleep during the sampling window,
        // and the check needs awake > 0.
        solver->InjectImpact(impactPoint, impactNormal, 2);
        const int awake = solver->AwakeParticleCount();
        Budget::SetBudgetOverride(0.001f);
        Budget::RecomputeNow();
        const Tier tier = solver->CurrentTier();
        Check("budget-recompute-demotes-to-legacy", awake > 0 && tier == Tier::Legacy && !solver->repairMode,
              fmt::format("a non-exempt awake vehicle under a 0.001 ms budget must reach the allocator floor: {} ({}) "
                          "awakeParticles={} repairing={} overBudgetWithNothingToDemote={}",
                          Name(tier), solver->TierReason(), awake, Text(solver->repairMode),
                          Text(Budget::OverBudgetWithNothingToDemote())));
    }
    {
        // Keeps the 0.001 ms override from the block above, so the repair is the only thing that
        // changed. The tier should therefore rise from Legacy to Softened and no further.
        solver->BeginRepair();
        const bool repairing = solver->repairMode;
        Budget::RecomputeNow();
        const Tier tier = solver->CurrentTier();
        Check("budget-repair-floors-at-softened", repairing && tier == Tier::Softened,
              fmt::format("tier during an in-flight repair under the same 0.001 ms budget that produced Legacy above: "
                          "{} (repairing={}, {})",
                          Name(tier), Text(repairing), solver->TierReason()));
    }
    {
        // Two recomputes run outside the measurement, so that any first-time growth of internal
        // storage is not counted against the 64 that follow.
        Budget::RecomputeNow();
        Budget::RecomputeNow();
        const uint64_t before = CpuMeter::allocatedBytes();
        for (int i = 0; i < 64; ++i) Budget::RecomputeNow();
        // The difference is taken before Check, because building the message with fmt::format
        // allocates memory itself.
        const uint64_t bytes = CpuMeter::allocatedBytes() - before;
        Check("budget-recompute-allocation-free", bytes == 0,
              fmt::format("64 recomputes over {} registered solver(s) allocated {} bytes, must be exactly 0 "
                          "(awakeParticles={} awakeIslands={})",
                          Budget::RegisteredCount(), bytes, Budget::AwakeParticleCount(), Budget::AwakeIslandCount()));
    }

    // The cost fit learns from full solves only, and holds on a window that cannot tell cost from count.
    {
        const float overhead = Budget::FixedOverheadMs(), marginal = Budget::MarginalCostPerParticleMs();
        // Alternates two particle counts, 100 samples each, so the stream could well move a fit.
        // Being tagged Softened must be the only reason it is ignored.
        for (int i = 0; i < 200; ++i) Budget::SubmitSolveSample(0.01f, i % 2 == 0 ? 20000 : 60000, Tier::Softened);
        const float overheadThrottled = Budget::FixedOverheadMs(),
                    marginalThrottled = Budget::MarginalCostPerParticleMs();
        // Exact float comparison is intended: a fit that was left alone keeps the very same
        // values, and the last measured time is the 0.01f that was passed in.
        Check("budget-fit-ignores-throttled-samples",
              overheadThrottled == overhead && marginalThrottled == marginal && Budget::LastMeasuredSolveMs() == 0.01f,
              fmt::format("200 Softened samples at 0.01 ms must not move the fit: overhead {} -> {}, marginal "
                          "{} -> {}; lastMeasuredSolveMs={} (readout must still follow the throttled step)",
                          text::number(overhead, "F6"), text::number(overheadThrottled, "F6"),
                          text::number(marginal, "E3"), text::number(marginalThrottled, "E3"),
                          text::number(Budget::LastMeasuredSolveMs(), "F4")));
        // The control run: same times and counts, with only the tag changed to Full. It compares
        // with the values from before the Softened stream, and a change in either overhead or
        // marginal cost is enough.
        for (int i = 0; i < 200; ++i) Budget::SubmitSolveSample(0.01f, i % 2 == 0 ? 20000 : 60000, Tier::Full);
        const float overheadFull = Budget::FixedOverheadMs(), marginalFull = Budget::MarginalCostPerParticleMs();
        Check("budget-fit-accepts-full-samples", overheadFull != overhead || marginalFull != marginal,
              fmt::format("the same 200-sample stream tagged Full MUST move the fit, or the assertion above is "
                          "vacuous: overhead {} -> {}, marginal {} -> {}",
                          text::number(overhead, "F6"), text::number(overheadFull, "F6"), text::number(marginal, "E3"),
                          text::number(marginalFull, "E3")));
    }
    {
        // One particle count cannot separate fixed from per-particle cost. The mean of 2.4 and 3.6
        // is 3.0 ms, which at 16,000 particles fits an overhead of 0 with 1.875e-4 ms each just as
        // well as 1.0 ms with 1.25e-4 ms each. These 1200 samples push out the mixed counts sent
        // earlier, so the baseline must be read after them.
        for (int i = 0; i < 1200; ++i) Budget::SubmitSolveSample(i % 2 == 0 ? 2.4f : 3.6f, 16000, Tier::Full);
        const float overhead = Budget::FixedOverheadMs(), marginal = Budget::MarginalCostPerParticleMs();
        // The last index is 63, which is odd, so the final sample is 3.6 ms. That is the value the
        // check expects as the last measured time.
        for (int i = 0; i < 64; ++i) Budget::SubmitSolveSample(i % 2 == 0 ? 2.4f : 3.6f, 16000, Tier::Full);
        const float overheadAfter = Budget::FixedOverheadMs(), marginalAfter = Budget::MarginalCostPerParticleMs();
        Check("budget-fit-holds-seed-on-degenerate-window",
              overheadAfter == overhead && marginalAfter == marginal && Budget::LastMeasuredSolveMs() == 3.6f,
              fmt::format("64 further Full samples at a SINGLE awake population (16,000 particles, 2.4/3.6 ms) must "
                          "move the fit by exactly zero: overhead {} -> {}, marginal {} -> {}; "
                          "lastMeasuredSolveMs={} (readout must still follow the sample)",
                          text::number(overhead, "F6"), text::number(overheadAfter, "F6"), text::number(marginal, "E3"),
                          text::number(marginalAfter, "E3"), text::number(Budget::LastMeasuredSolveMs(), "F4")));
    }

    // Called by hand because RunBudgetDemotion saves the active player vehicle as it finds it. If
    // the slot were still empty, that section would later restore null instead of the player's
    // car.
    cleanUp();
    // The repair begun above may still be running. It gets the solver's own settle timeout plus
    // one second, in unscaled time, before the next repair starts.
    const float deadline = Time::unscaledNow() + solver->repairSettleTimeout + 1;
    while (solver && solver->repairMode && Time::unscaledNow() < deadline) co_await nextFrame();
    if (!alive()) co_return;
    {
        Routine step = Repair();
        co_await step;
    }
    if (!alive()) co_return;
    Routine demotion = RunBudgetDemotion(solver);
    co_await demotion;
}

// Makes a dent, forces the car down to Legacy, and checks that mesh and islands are kept. It then
// wakes the islands while no solve runs, restores the tier, and finally crashes the car into the
// wall while stood down. Each stage compares against snapshots taken before it, so these must be
// read ahead of the change they measure.
Routine Vekt_DamageProbe::RunBudgetDemotion(Ref<Vekt_DeformationSolver> solver) {
    const Ref<Vekt_Damage> damage = car ? car->Damage() : nullptr;
    if (!HasBuiltIslands(solver.get(), damage.get(), "budget-t2-section-skipped",
                         "no live solver with built islands and readable mesh data — no budget-t2-* assertion emitted"))
        co_return;
    const auto alive = [&] { return car && damage && solver; };
    // Functions rather than fixed values, because the car is moved later on and the crash part
    // needs the point and direction for its pose at that time.
    const auto ahead = [&] { return car->transform()->position() + car->transform()->forward() * 1.5f; };
    const auto backward = [&] { return -car->transform()->forward(); };
    const Vec3 impactPoint = ahead(), impactNormal = backward();
    Ref<Vekt_SceneManager> manager = Find::first<Vekt_SceneManager>(Inactive::Include);
    Ref<Vekt_CarController> originalPlayer = manager ? manager->activePlayerVehicle : nullptr;
    BudgetCleanUp cleanUp{manager, originalPlayer};

    // Six physics steps let the solver press the impact into the mesh, so that there is a dent to
    // follow through the demotion.
    solver->InjectImpact(impactPoint, impactNormal, 4);
    for (int i = 0; i < 6; ++i) co_await physicsStep();
    if (!alive()) co_return;

    const int meshIndex = DeepestDentMeshIndex();
    // The index is used on both mesh lists, so it has to be valid for each of them. Without a dent
    // the mesh comparisons would have nothing to show, so the section ends with a recorded skip.
    if (meshIndex < 0 || meshIndex >= int(damage->originalMeshData.size()) ||
        meshIndex >= int(damage->damagedMeshData.size())) {
        Check("budget-t2-section-skipped", true,
              fmt::format("the solver produced no measurable dent to demote across (deepestDentMeshIndex={}) — no "
                          "budget-t2-* assertion emitted",
                          meshIndex));
        co_return;
    }
    // Looks the mesh up again on each call instead of keeping a pointer, so a later call does not
    // depend on where the list's elements were earlier.
    const auto meshNow = [&] { return &damage->damagedMeshData[size_t(meshIndex)].meshVerts; };
    // A full copy, since meshNow gives access to the live vertices, and comparing those with
    // themselves would always show no drift.
    std::vector<Vec3> beforeDemote = *meshNow();
    const float dentDepth = MaxVertexDrift(&damage->originalMeshData[size_t(meshIndex)].meshVerts, meshNow());
    // Read before the demotion and compared again after the second impact, so a solve in any of
    // the steps in between would be noticed.
    const int solveStepsBefore = solver->solveStepCount;
    // Must be read before the budget drops, because standing down puts the islands to sleep. A
    // count of zero here would mean that there was nothing to demote.
    const int awakeBeforeDemote = solver->AwakeParticleCount();
    if (manager) manager->activePlayerVehicle = nullptr;
    Budget::SetBudgetOverride(0.001f);
    co_await physicsStep();
    if (!alive()) co_return;

    // Standing down hands the meshes back as they were, keeping the islands.
    {
        const Tier tier = solver->CurrentTier();
        const bool owns = damage->SolverOwnsMeshes();
        const float drift = MaxVertexDrift(&beforeDemote, meshNow());
        Check("budget-t2-solver-stands-down", awakeBeforeDemote > 0 && tier == Tier::Legacy && !owns,
              fmt::format("a non-exempt awake vehicle under a 0.001 ms budget must hand its meshes back: tier={} ({}) "
                          "ownsMeshes={} awakeParticlesBefore={}",
                          Name(tier), solver->TierReason(), Text(owns), awakeBeforeDemote));
        Check("budget-t2-islands-baked-and-asleep", solver->AwakeIslandCount() == 0 && !solver->HasLiveIslands(),
              fmt::format("standing down must bake and sleep every island: awakeIslands={}/{} hasLiveIslands={}",
                          solver->AwakeIslandCount(), solver->IslandCount(), Text(solver->HasLiveIslands())));
        // The drift has to be exactly zero, not merely small: handing the mesh back should leave
        // the vertices as the last solve wrote them.
        Check("budget-t2-mesh-state-preserved", drift == 0,
              fmt::format("demotion must not move a single vertex; drift = {} m on mesh {} (dent depth {} m)",
                          text::number(drift, "F9"), meshIndex, text::number(dentDepth, "F4")));
        Check("budget-t2-islands-retained", solver->IslandCount() > 0 && !solver->AllBuffersDisposed(),
              fmt::format("T2 must retain islands (only T3 disposes); islands={} disposed={}", solver->IslandCount(),
                          Text(solver->AllBuffersDisposed())));
    }

    // Wakes the sleeping islands while the tier is Legacy. With particles awake, an unchanged step
    // count shows that the solve is stopped and not simply idle.
    solver->InjectImpact(impactPoint, impactNormal, 4);
    const int awakeWhileDemoted = solver->AwakeIslandCount();
    for (int i = 0; i < 3; ++i) co_await physicsStep();
    if (!alive()) co_return;
    // Read just before the promotion. It must be above zero for the rebind check, as islands that
    // were already asleep could not show whether promotion had resumed them.
    const int awakeBeforePromotion = solver->AwakeIslandCount();
    {
        const Tier tier = solver->CurrentTier();
        const float drift = MaxVertexDrift(&beforeDemote, meshNow());
        Check("budget-t2-solve-actually-stops",
              awakeWhileDemoted > 0 && tier == Tier::Legacy && solver->solveStepCount == solveStepsBefore && drift == 0,
              fmt::format("3 fixed steps at Legacy with {} island(s) awake and a fresh impact injected: solveStepCount "
                          "{} -> {} (must not move), tier={} ({}), meshDrift={} m",
                          awakeWhileDemoted, solveStepsBefore, solver->solveStepCount, Name(tier), solver->TierReason(),
                          text::number(drift, "F9")));
    }

    // Back to full, the islands are bound to the mesh as it stands rather than resumed.
    Budget::SetBudgetOverride(-1);
    // Both are given back here although cleanUp stays armed. The slot and the budget are taken
    // away again for the crash, and the cleanup restores them after that.
    if (manager) manager->activePlayerVehicle = originalPlayer;
    {
        // Promotion need not happen at once, so it gets up to 10 s of unscaled time. The physics
        // step after the loop then lets the solver act on the new tier.
        const float deadline = Time::unscaledNow() + 10;
        while (solver && solver->CurrentTier() != Tier::Full && Time::unscaledNow() < deadline) co_await nextFrame();
    }
    co_await physicsStep();
    if (!alive()) co_return;
    {
        const Tier tier = solver->CurrentTier();
        const bool owns = damage->SolverOwnsMeshes();
        Check("budget-t2-promotes-back-to-full", tier == Tier::Full && owns,
              fmt::format("tier after the budget and the player slot were restored: {} ({}) ownsMeshes={}", Name(tier),
                          solver->TierReason(), Text(owns)));
        Check("budget-t2-promotion-rebinds-not-resumes", awakeBeforePromotion > 0 && solver->AwakeIslandCount() == 0,
              fmt::format("promotion must rebind, not resume: awakeIslands {} -> {} (a bare resume would leave them "
                          "awake and stepping from island state the legacy path never wrote to)",
                          awakeBeforePromotion, solver->AwakeIslandCount()));
        const float drift = MaxVertexDrift(&beforeDemote, meshNow());
        // A small tolerance is allowed here, unlike the exact zero at demotion. The dent must also
        // be deeper than 1 mm, otherwise a drift below 1 mm would pass even if the dent had been
        // lost.
        Check("budget-t2-dent-survives-round-trip", drift < 0.001f && dentDepth > 0.001f,
              fmt::format("dent drift across a demote/promote round trip: {} m against a {} m dent on mesh {}",
                          text::number(drift, "F6"), text::number(dentDepth, "F4"), meshIndex));
    }

    // Stood down, a real crash dents the body through the damage part alone.
    if (wall) {
        // The crash check needs a mean dent below 0.002 m beforehand, so the earlier dent is
        // repaired and the car parked before the player slot and the budget are taken away.
        damage->MarkDamaged();
        {
            Routine step = Repair();
            co_await step;
        }
        {
            Routine step = ParkAtLaneStart();
            co_await step;
        }
        if (!alive()) co_return;
        if (manager) manager->activePlayerVehicle = nullptr;
        Budget::SetBudgetOverride(0.001f);
        // The first impact gives the car a cost, so the tiny budget stands it down and its islands
        // go to sleep. The second, given once it is at Legacy, leaves awake islands behind, so the
        // car goes into the crash with something the budget still has to refuse.
        solver->InjectImpact(ahead(), backward(), 4);
        co_await physicsStep();
        co_await physicsStep();
        if (!alive()) co_return;
        solver->InjectImpact(ahead(), backward(), 4);
        co_await physicsStep();
        if (!alive()) co_return;

        // The baselines are taken after the last wait before the launch, so a change in step
        // count, stamp or dent depth belongs to the crash.
        bool stayedStoodDown = !damage->SolverOwnsMeshes() && solver->CurrentTier() == Tier::Legacy;
        const int stepsBefore = solver->solveStepCount;
        const float liveBeforeCrash = LiveMeshDeltaMax(), meanBeforeCrash = DentMean();
        const int stampBeforeCrash = damage->damageStamp;
        if (const Ref<RigidBody> body = car->Rigid(); body && wall) {
            // Only the horizontal direction counts, so the car stays level. If the wall is 3 m
            // away in x and 4 m in z, the direction is (0.6, 0, 0.8) and the launch velocity (8.4,
            // 0, 11.2), a speed of 14 m/s.
            const Vec3 flat = Vekt_DamageProbeExtensions::WithY(wall->transform()->position() - body->position(), 0);
            // Skipped when car and wall share nearly the same horizontal position, where
            // normalizing would have no usable direction. The car then keeps its present heading.
            if (flat.length() > 1e-5f) body->setRotation(Quat::look(flat.normalized(), Vec3::up()));
            Physics::sync();
            body->setVelocity(body->rotation() * Vec3::forward() * 14);
            body->setAngularVelocity({});
        }
        // Follows the crash until the car slows to 2 m/s or less, or 4 s of game time pass.
        // Ownership is tested each frame, because a solver that took the meshes over only briefly
        // would be missed by a test at the end.
        for (float crashT = 0; crashT < 4;) {
            const Ref<RigidBody> body = car ? car->Rigid() : nullptr;
            if (!body || !(body->velocity().length() > 2)) break;
            if (damage && damage->SolverOwnsMeshes()) stayedStoodDown = false;
            crashT += Time::delta();
            co_await nextFrame();
        }
        // Goes on watching ownership for ten frames after the car has slowed, before the dent is
        // measured.
        for (int i = 0; i < 10; ++i) {
            if (damage && damage->SolverOwnsMeshes()) stayedStoodDown = false;
            co_await nextFrame();
        }
        if (!alive()) co_return;
        const float mean = DentMean(), live = LiveMeshDeltaMax();
        const int deepest = DeepestDentMeshIndex();
        // A negative index means that no dented mesh was found, and the depth is then reported as
        // 0. This value appears only in the message; the check itself uses the mean and the live
        // mesh.
        const float deepestDrift = deepest >= 0 ? MaxVertexDrift(&damage->originalMeshData[size_t(deepest)].meshVerts,
                                                                 &damage->damagedMeshData[size_t(deepest)].meshVerts)
                                                : 0;
        // The check needs the whole chain: no solver ownership, no solve step, a newer damage
        // stamp, and a dent that grew past its thresholds. Without the stamp condition, a car that
        // missed the wall would be harder to tell from one that hit it without denting.
        Check("budget-t2-legacy-dent-lands-while-stood-down",
              stayedStoodDown && solver->solveStepCount == stepsBefore && damage->damageStamp > stampBeforeCrash &&
                  meanBeforeCrash < 0.002f && mean > 0.002f && live > 0.01f,
              fmt::format("14 m/s wall crash taken entirely at Legacy: stoodDownThroughout={} solveStepCount {} -> {} "
                          "(must not move) damageStamp {} -> {} (must move, or the car never reached the wall); "
                          "dentMean {} -> {} m; live mesh {} -> {} m; deepest legacy dent {} m on "
                          "mesh {}",
                          Text(stayedStoodDown), stepsBefore, solver->solveStepCount, stampBeforeCrash,
                          damage->damageStamp, text::number(meanBeforeCrash, "F6"), text::number(mean, "F6"),
                          text::number(liveBeforeCrash, "F4"), text::number(live, "F4"),
                          text::number(deepestDrift, "F4"), deepest));
        Routine step = ParkAtLaneStart();
        co_await step;
    }
    if (!alive()) co_return;

    beforeDemote.clear();
    // Restores the player and the budget before the repair and before RunBudgetMemoryPass, which
    // saves the player slot again as its own value to put back.
    cleanUp();
    {
        Routine step = Repair();
        co_await step;
    }
    if (!alive()) co_return;
    Routine memory = RunBudgetMemoryPass(solver);
    co_await memory;
}

// Takes the car through a memory release: dent it, stand it down, hold it off screen, show that
// neither CPU pressure nor a switched-off budget frees the islands, then impose a cap and check
// the release, the Dormant state and the rebuild. The tier has to stay at Legacy for a dwell time
// before a release, so the cap is lifted during the holds and imposed only when a release is to be
// tested.
Routine Vekt_DamageProbe::RunBudgetMemoryPass(Ref<Vekt_DeformationSolver> solver) {
    const Ref<Vekt_Damage> damage = car ? car->Damage() : nullptr;
    if (!HasBuiltIslands(solver.get(), damage.get(), "budget-t3-section-skipped",
                         "no live solver with built islands and readable mesh data — no budget-t3-* assertion emitted"))
        co_return;
    const auto alive = [&] { return car && damage && solver; };

    const int64_t builtBytes = solver->EstimatedIslandBytes();
    Check("budget-t3-reports-memory", builtBytes > 0,
          fmt::format("a built solver must report non-zero island memory: {} B ({} MB) across {} island(s); "
                      "reference figures are 5.998 MB for the demo cars (maxParticlesPerMesh 4000) and about 8.11 MB "
                      "at the default of 6000",
                      builtBytes, text::number(double(builtBytes) / 1048576, "F3"), solver->IslandCount()));

    Ref<Vekt_SceneManager> manager = Find::first<Vekt_SceneManager>(Inactive::Include);
    if (!manager || !manager->activeMainCamera) {
        Check("budget-t3-section-skipped", true,
              "no Vekt_SceneManager with an active main camera — every vehicle reads as on screen by design, so no "
              "vehicle is ever eligible for the memory pass in this scene");
        co_return;
    }
    Ref<Vekt_CarController> originalPlayer = manager->activePlayerVehicle;
    // Gives back the camera too, however the section ends.
    struct CleanUp {
        // Joins the budget cleanup with the camera and the memory cap. A second run does no harm:
        // the budget part is disarmed, the camera fields are already cleared, and clearing the cap
        // override again changes nothing.
        Vekt_DamageProbe* probe;
        BudgetCleanUp budget;
        void operator()() {
            budget();
            // Only a camera that this section switched off is switched on again, so one that was
            // already disabled stays as it was.
            if (probe->budgetCameraDisabledByUs && probe->budgetCameraUnderTest)
                probe->budgetCameraUnderTest->setEnabled(true);
            probe->budgetCameraUnderTest = nullptr;
            probe->budgetCameraDisabledByUs = false;
            Budget::SetMemoryCapOverride(-1);
        }
        ~CleanUp() { (*this)(); }
    } cleanUp{this, {manager, originalPlayer}};
    {
        Routine step = ParkAtLaneStart();
        co_await step;
    }
    if (!alive()) co_return;

    const Vec3 impactPoint = car->transform()->position() + car->transform()->forward() * 1.5f;
    const Vec3 impactNormal = -car->transform()->forward();
    // The dent is made while the car is still the player's and the budget is normal, because the
    // solver has to write it into the mesh before being stood down.
    solver->InjectImpact(impactPoint, impactNormal, 4);
    for (int i = 0; i < 6; ++i) co_await physicsStep();
    if (!alive()) co_return;

    const int meshIndex = DeepestDentMeshIndex();
    if (meshIndex < 0 || meshIndex >= int(damage->originalMeshData.size()) ||
        meshIndex >= int(damage->damagedMeshData.size())) {
        Check("budget-t3-section-skipped", true,
              fmt::format("the solver produced no measurable dent to carry across a dispose (deepestDentMeshIndex={}) "
                          "— no further budget-t3-* assertion emitted",
                          meshIndex));
        co_return;
    }
    const auto meshNow = [&] { return &damage->damagedMeshData[size_t(meshIndex)].meshVerts; };
    const float dentDepth = MaxVertexDrift(&damage->originalMeshData[size_t(meshIndex)].meshVerts, meshNow());
    manager->activePlayerVehicle = nullptr;
    Budget::SetBudgetOverride(0.001f);
    // A cap of 0 turns the memory limit off, while -1 removes the override. With no limit in
    // force, the first hold tests CPU pressure alone.
    Budget::SetMemoryCapOverride(0);
    co_await physicsStep();
    if (!alive()) co_return;
    // Standing down put the islands to sleep, so this impact wakes them for the hold that follows.
    solver->InjectImpact(impactPoint, impactNormal, 4);
    co_await physicsStep();
    if (!alive()) co_return;

    // Off screen: 25 m behind the camera, which no longer follows the car.
    if (const Ref<Vekt_Camera> chase = Find::first<Vekt_Camera>(Inactive::Include)) {
        // Kept in members of the probe, where the cleanup finds it through its probe pointer.
        budgetCameraUnderTest = chase;
        if (chase->enabled()) {
            chase->setEnabled(false);
            budgetCameraDisabledByUs = true;
        }
    }
    const Ref<Camera> frustumCamera = manager->activeMainCamera;
    if (const Ref<RigidBody> body = car->Rigid(); body && frustumCamera) {
        const Vec3 eye = frustumCamera->transform()->position();
        const Vec3 look = frustumCamera->transform()->forward();
        // Moves the car back along the view direction in x and z and keeps the lane's height. With
        // the eye at (10, 5, 20) looking along (0, 0, 1) it lands at x = 10, z = -5. The direction
        // is not flattened, so a camera tilted down by 60 degrees puts it only 12.5 m back.
        body->setPosition({eye.x - 25 * look.x, launchLanePos.y, eye.z - 25 * look.z});
        body->setRotation(Quat::look(Vec3::forward(), Vec3::up()));
        body->setVelocity({});
        body->setAngularVelocity({});
        Physics::sync();
    }
    co_await physicsStep();
    if (!alive()) co_return;

    // Reported in the messages only and not a condition of the checks, so a failed release can be
    // told apart from a car that was still in view.
    const bool offScreenConfirmed = IsVehicleOutsideFrustum(frustumCamera.get());
    float dwellStart = Time::physicsNow();
    {
        // The hold has to outlast the dwell, so that afterwards time at the tier no longer stands
        // in the way of a release and only the missing memory pressure does.
        Routine step = HoldOffScreen(6.5f);
        co_await step;
    }
    if (!alive()) co_return;
    {
        const Tier tier = solver->CurrentTier();
        // Reading the byte count as well as the tier shows that the memory is still held, and not
        // just that the label says Legacy.
        Check("budget-t3-not-reached-by-cpu-pressure",
              tier == Tier::Legacy && solver->IslandsBuilt() && solver->EstimatedIslandBytes() > 0,
              fmt::format("CPU pressure alone must never reach Dormant — off screen (confirmed={}), non-exempt, awake, "
                          "{} s at tier, under a 0.001 ms budget, with the memory cap disabled: tier={} ({}) "
                          "islandsBuilt={} bytes={}",
                          Text(offScreenConfirmed), text::number(Time::physicsNow() - dwellStart, "F1"), Name(tier),
                          solver->TierReason(), Text(solver->IslandsBuilt()), solver->EstimatedIslandBytes()));
    }

    if (const Asset<Vekt_Settings> budgetSettings = Vekt_Settings::Instance()) {
        // The budget is switched off while the car meets every other condition for a release, and
        // the cap is imposed right after. Only the switch can then keep the islands alive. The
        // mutated flag is true for as long as the setting is changed here.
        budgetSettings->deformationBudgetEnabled = false;
        budgetEnabledMutated = true;
        Budget::SetMemoryCapOverride(0.001f);
        co_await physicsStep();
        co_await physicsStep();
        if (!alive()) co_return;
        const Tier tier = solver->CurrentTier();
        Check("budget-t3-honours-master-switch",
              solver->IslandsBuilt() && solver->EstimatedIslandBytes() >= 1 && !solver->AllBuffersDisposed() &&
                  Budget::TotalIslandBytes() == 0 && tier == Tier::Full,
              fmt::format("with deformationBudgetEnabled off, a vehicle one step from a dispose must keep every byte "
                          "and read Full: islandsBuilt={} islands={} bytes={} brokerTotal={} (must be 0 — the pass "
                          "returns before summing) tier={}",
                          Text(solver->IslandsBuilt()), solver->IslandCount(), solver->EstimatedIslandBytes(),
                          Budget::TotalIslandBytes(), Name(tier)));
        // The budget is turned on again with the cap lifted, so no release can happen yet. While
        // it was off the car read Full and lost its time at Legacy, which is why the impacts and
        // the hold are repeated below.
        budgetSettings->deformationBudgetEnabled = true;
        budgetEnabledMutated = false;
        Budget::SetMemoryCapOverride(0);

        // Worked out afresh, since the car now stands behind the camera and the earlier impact
        // point belongs to the lane start.
        const Vec3 parkedPoint = car->transform()->position() + car->transform()->forward() * 1.5f;
        const Vec3 parkedNormal = -car->transform()->forward();
        solver->InjectImpact(parkedPoint, parkedNormal, 4);
        co_await physicsStep();
        if (!alive()) co_return;
        // As before, the first impact leads to the stand-down that puts the islands to sleep, and
        // the second wakes them. An awake island is needed for the hand-driven steps further down.
        solver->InjectImpact(parkedPoint, parkedNormal, 4);
        co_await physicsStep();
        if (!alive()) co_return;
        dwellStart = Time::physicsNow();
        Routine step = HoldOffScreen(6.5f);
        co_await step;
        if (!alive()) co_return;
    }

    // Particles driven by hand while stood down never reach the mesh, until the release bakes them in.
    Vekt_DeformationIsland* island = nullptr;
    // Finds the first island bound to the mesh with the deepest dent, so the hand-driven motion
    // shows up in the mesh that is being compared. The loop ends once one is found.
    for (int i = 0; i < solver->IslandCount() && !island; ++i)
        if (Vekt_DeformationIsland* each = solver->GetIsland(i); each && each->MeshDataIndex() == meshIndex)
            island = each;
    // Copied before the hand-driven steps, so one snapshot serves both comparisons: no drift while
    // stood down, then some drift after the release.
    const std::vector<Vec3> beforeRelease = *meshNow();
    int steppedByHand = 0;
    // If no island matches or it is asleep, nothing is stepped, the count stays 0, and both checks
    // that rely on it fail rather than pass without evidence.
    if (island && island->IsAwake()) {
        // The settings are taken from the solver and the damage part, so the particles move as
        // they would in a normal solve. Plasticity and the awake timeout stay active because both
        // suspend flags are false.
        Vekt_DeformationIsland::SolveParams params;
        params.deltaTime = Time::physicsStep();
        params.substeps = solver->substeps;
        params.iterations = solver->solverIterations;
        params.velocityDamping = solver->velocityDamping;
        params.anchorCompliance = solver->anchorCompliance;
        params.anchorComplianceScale = 1;
        params.stretchCompliance = solver->stretchCompliance;
        params.bendCompliance = solver->bendCompliance;
        params.plasticYield = solver->plasticYield;
        params.plasticRate = solver->plasticRate;
        params.maximumDamage = damage->maximumDamage;
        params.sleepVelocity = Vekt_DeformationSolver::SleepVelocity;
        params.settleTime = solver->settleTime;
        params.maxAwakeTime = solver->maxAwakeTime;
        params.suspendPlasticity = params.suspendAwakeTimeout = false;
        for (int i = 0; i < 3; ++i)
            if (island->Step(params)) ++steppedByHand;
    }
    // Measured before the cap is imposed. Taken later, it could not separate a write made while
    // stood down from the bake that comes with the release.
    const float unwrittenDrift = MaxVertexDrift(&beforeRelease, meshNow());
    // The islands now exceed the cap, and the dwell and the off-screen hold are already met, so a
    // single physics step should be enough for the release.
    Budget::SetMemoryCapOverride(0.001f);
    co_await physicsStep();
    if (!alive()) co_return;

    const int64_t bytesAfterRelease = solver->EstimatedIslandBytes();
    {
        const Tier tier = solver->CurrentTier();
        const bool disposed = solver->AllBuffersDisposed();
        const bool owns = damage->SolverOwnsMeshes();
        // Tier, buffers, island count, bytes and mesh ownership must all agree, so a solver that
        // is marked Dormant but still holds memory fails.
        Check("budget-t3-releases-over-cap",
              tier == Tier::Dormant && disposed && solver->IslandCount() == 0 && bytesAfterRelease == 0 && !owns,
              fmt::format("an off-screen vehicle held at Legacy past the dwell must release its islands once the scene "
                          "is over the memory cap: tier={} ({}) disposed={} islands={} bytes {} -> {} ownsMeshes={} "
                          "offScreenConfirmed={}",
                          Name(tier), solver->TierReason(), Text(disposed), solver->IslandCount(), builtBytes,
                          bytesAfterRelease, Text(owns), Text(offScreenConfirmed)));
        const float drift = MaxVertexDrift(&beforeRelease, meshNow());
        Check("budget-t3-mesh-state-preserved", steppedByHand >= 1 && unwrittenDrift == 0 && dentDepth > 0.001f,
              fmt::format("a stood-down solver must not write the mesh, however far its particles are driven: {} "
                          "hand-driven island step(s) moved the mesh by {} m on mesh {} carrying a {} m dent "
                          "(must be exactly 0)",
                          steppedByHand, text::number(unwrittenDrift, "F9"), meshIndex, text::number(dentDepth, "F4")));
        // Here the drift must be above zero: the hand-driven motion existed only in the particles,
        // so it reaches the mesh only if it is baked before the buffers go. The limit of 1 m
        // rejects a mesh that was wrecked instead.
        Check("budget-t3-bakes-before-dispose", steppedByHand > 0 && drift > 0 && drift <= 1,
              fmt::format("the dispose must bake first, or the un-written particle motion is lost: drift = {} m on "
                          "mesh {} across the release (must be > 0 — it reads exactly 0 without BakeAndSleepAll), from "
                          "{} hand-driven step(s) the stopped solve never wrote back",
                          text::number(drift, "F9"), meshIndex, steppedByHand));
    }
    // The cap is still in force, so ten more steps would show a solver that builds its islands
    // only to have them released again.
    for (int i = 0; i < 10; ++i) co_await physicsStep();
    if (!alive()) co_return;
    {
        const Tier tier = solver->CurrentTier();
        Check("budget-t3-no-rebuild-while-dormant",
              tier == Tier::Dormant && !solver->IslandsBuilt() && solver->IslandCount() == 0 &&
                  solver->EstimatedIslandBytes() == 0,
              fmt::format("a Dormant solver must not rebuild the islands the memory pass just released: tier={} "
                          "islandsBuilt={} islands={} bytes={} after 10 fixed steps",
                          Name(tier), Text(solver->IslandsBuilt()), solver->IslandCount(),
                          solver->EstimatedIslandBytes()));
    }

    // With the cap given back, the car leaves Dormant and builds its islands again.
    Budget::SetMemoryCapOverride(-1);
    // Bounded by two clocks: 12 s of physics time for the tier change itself, and 40 s of unscaled
    // time so the loop also ends if physics time hardly advances.
    const float exitStart = Time::physicsNow();
    float exitWall = 0;
    while (solver && solver->CurrentTier() == Tier::Dormant && Time::physicsNow() - exitStart < 12 && exitWall < 40) {
        // Repeated every frame so the car stays put while waiting.
        HoldCar();
        exitWall += Time::unscaledDelta();
        co_await nextFrame();
    }
    if (!alive()) co_return;
    {
        const Tier tier = solver->CurrentTier();
        Check("budget-t3-releases-back-under-cap", tier != Tier::Dormant,
              fmt::format("restoring the cap must hand the memory back — Dormant is not an absorbing state: tier={} "
                          "({}) after {} s",
                          Name(tier), solver->TierReason(), text::number(Time::physicsNow() - exitStart, "F1")));
    }
    // Leaving Dormant and rebuilding are timed apart, because the build may finish some frames
    // after the tier has changed. If 40 s go by, the check below fails on IslandsBuilt.
    float rebuildWall = 0;
    while (solver && !solver->IslandsBuilt() && rebuildWall < 40) {
        HoldCar();
        rebuildWall += Time::unscaledDelta();
        co_await nextFrame();
    }
    if (!alive()) co_return;
    Check("budget-t3-rebuilds-after-release",
          solver->IslandsBuilt() && solver->IslandCount() > 0 && solver->EstimatedIslandBytes() > 0,
          fmt::format("the deferred build must resume once the tier leaves Dormant: islandsBuilt={} islands={} bytes "
                      "{} -> {} in {} s",
                      Text(solver->IslandsBuilt()), solver->IslandCount(), bytesAfterRelease,
                      solver->EstimatedIslandBytes(), text::number(rebuildWall, "F1")));

    // Gives back the player, budget, memory cap and camera before the car returns to the lane, so
    // that parking and the final repair run under normal conditions.
    cleanUp();
    {
        Routine step = ParkAtLaneStart();
        co_await step;
    }
    if (!alive()) co_return;
    damage->MarkDamaged();
    Routine step = Repair();
    co_await step;
}
