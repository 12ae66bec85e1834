/*
 * Exercises the shared deformation budget: registration, tier assignment, pruning, the override
 * and the build slots handed out per physics step. The registry is static and may already hold
 * solvers of the scene, so results are compared with a baseline taken first, not with fixed
 * numbers. Tick and physicsStep calls are placed deliberately, since a second tick within one step
 * must not recompute while the first tick of a new step must. Cleanup objects undo the changes to
 * the registry and to other solvers, even when a routine is closed early.
 */
#include "game/car/selftest/damage/Vekt_DamageProbe.h"

#include "engine/scene/Find.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/car/settings/Vekt_Settings.h"

namespace {

using Budget = Vekt_DeformationBudget;
using Tier = Vekt_DeformationTier;

std::string Text(bool value) {
    return Vekt_DamageProbe::BoolText(value);
}

} // namespace

// Follows one solver of its own through register, tier, deregister and destruction. The co_await
// physicsStep() calls separate the phases: without one, the next tick would fall in the same step
// and the counts would be the old ones.
Routine Vekt_DamageProbe::RunBudgetRegistry() {
    Ref<SceneObject> solverHost = SceneObject::create("Vekt_DamageProbe_BudgetSolver");
    Ref<Vekt_DeformationSolver> solver;
    // Runs when the routine ends, however it ends.
    struct CleanUp {
        // References, not copies, so the destructor sees the nulls assigned after the destroy
        // further down and does not deregister or destroy a second time. The object is declared
        // after both variables and so runs while they still exist.
        Ref<SceneObject>& host;
        Ref<Vekt_DeformationSolver>& solver;
        ~CleanUp() {
            if (solver) Budget::Deregister(solver);
            Budget::SetBudgetOverride(-1);
            if (host) destroy(host.get());
        }
    } cleanUp{solverHost, solver};

    // Inactive, so that the solver's own start-up never runs.
    solverHost->setActive(false);
    solver = solverHost->add<Vekt_DeformationSolver>();
    co_await physicsStep();

    // Brings the tier counts up to date before the baselines are read, so that later differences
    // come from this solver.
    Budget::TickIfNeeded();
    const int baseRegistered = Budget::RegisteredCount();
    const int baseTracked = Budget::TrackedTierEntryCount();
    const int baseFull = Budget::TierCount(int(Tier::Full));
    // Two calls with the same solver and one with null may add only one entry: a baseline of 3
    // must become 4.
    Budget::Register(solver);
    Budget::Register(solver);
    Budget::Register(nullptr);
    Check("budget-register-is-idempotent", Budget::RegisteredCount() == baseRegistered + 1,
          fmt::format("registered {} -> {} after two Register calls of the same solver plus one null (baseline "
                      "registry holds {} scene solver(s))",
                      baseRegistered, Budget::RegisteredCount(), baseRegistered));
    // Read after Register but before the next tick. The check below expects it to say "not
    // registered" still, since the reason is filled in by the recompute and not by registration.
    const std::string reasonBefore = Budget::GetTierReason(solver);
    co_await physicsStep();

    Budget::TickIfNeeded();
    {
        const std::string reason = Budget::GetTierReason(solver);
        const Tier tier = Budget::GetTier(solver);
        const int full = Budget::TierCount(int(Tier::Full));
        const int tracked = Budget::TrackedTierEntryCount();
        Check("budget-recompute-assigns-tier",
              tier == Tier::Full && full == baseFull + 1 && tracked == baseTracked + 1 &&
                  reasonBefore == "not registered" && reason.starts_with("rank "),
              fmt::format("tier={} tierCount(Full) {} -> {} tracked {} -> {} reason '{}' -> '{}' budget={}ms "
                          "overBudget={} exemptOver={}",
                          TierName(tier), baseFull, full, baseTracked, tracked, reasonBefore, reason,
                          Budget::EffectiveBudgetMs(), Text(Budget::OverBudgetWithNothingToDemote()),
                          Text(Budget::ExemptCostExceedsBudget())));
    }
    // Separates what changes at once from what waits for a new step. The registered count and the
    // tracked entry must drop immediately, while the Full count must stay put: with a baseline of
    // 2 it still reads 3 after this tick and returns to 2 only in the next step.
    Budget::Deregister(solver);
    Budget::Deregister(nullptr);
    Budget::TickIfNeeded();
    {
        const int full = Budget::TierCount(int(Tier::Full));
        Check("budget-tick-idempotent-within-step", full == baseFull + 1 && Budget::RegisteredCount() == baseRegistered,
              fmt::format("same-step re-tick must not recompute: tierCount(Full)={} (stale by design, baseline {}) "
                          "registered={} (baseline {})",
                          full, baseFull, Budget::RegisteredCount(), baseRegistered));
        Check("budget-deregister-clears-tier-entry", Budget::TrackedTierEntryCount() == baseTracked,
              fmt::format("tracked tier entries after Deregister={} (baseline {})", Budget::TrackedTierEntryCount(),
                          baseTracked));
    }
    co_await physicsStep();

    Budget::TickIfNeeded();
    Check("budget-tick-runs-on-new-step", Budget::TierCount(int(Tier::Full)) == baseFull,
          fmt::format("new-step tick must re-count the registry: tierCount(Full)={} (baseline {})",
                      Budget::TierCount(int(Tier::Full)), baseFull));
    // Registered again so that the solver can be destroyed without a Deregister call, which leaves
    // the registry to notice the loss by itself.
    Budget::Register(solver);
    co_await physicsStep();

    Budget::TickIfNeeded();
    // Proves that there was something to prune. Without it the check below would also pass for a
    // solver that was never tracked.
    const bool trackedBeforeDestroy =
        Budget::RegisteredCount() == baseRegistered + 1 && Budget::TrackedTierEntryCount() == baseTracked + 1;
    destroy(solverHost.get());
    // Nulling both keeps the cleanup object from touching what is already destroyed.
    solverHost = nullptr;
    solver = nullptr;
    co_await physicsStep();
    co_await physicsStep();

    Budget::TickIfNeeded();
    Check("budget-prunes-destroyed-solver",
          trackedBeforeDestroy && Budget::RegisteredCount() == baseRegistered &&
              Budget::TrackedTierEntryCount() == baseTracked,
          fmt::format("tracked before destroy={} -> registered={} tracked={} (both must return to the baseline {}/{} — "
                      "a registry-only prune strands the tier entry)",
                      Text(trackedBeforeDestroy), Budget::RegisteredCount(), Budget::TrackedTierEntryCount(),
                      baseRegistered, baseTracked));
    const float derived = Budget::EffectiveBudgetMs();
    Budget::SetBudgetOverride(3.25f);
    const float overridden = Budget::EffectiveBudgetMs();
    // A value of -1 removes the override, so the effective budget must return to the derived
    // figure read before.
    Budget::SetBudgetOverride(-1);
    const float cleared = Budget::EffectiveBudgetMs();
    Check("budget-override-round-trip", NearlyEqual(overridden, 3.25f) && NearlyEqual(cleared, derived) && derived > 0,
          fmt::format("derived={} overridden={} cleared={}", derived, overridden, cleared));
}

// All ten claims are made without a co_await between them, so they draw on the pool of a single
// step. With a cap of 12, for example, the 40 slots asked for may yield 12 at most. Missing
// settings count as a cap of 0, which lets the check pass.
Routine Vekt_DamageProbe::RunBudgetBuildRate() {
    Budget::TickIfNeeded();
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    const int cap = settings ? settings->deformationBuildBudget : 0;
    int granted = 0;
    for (int i = 0; i < 10; ++i) granted += Budget::TryClaimBuildSlots(4);
    Check("budget-build-rate-capped", cap < 1 || granted <= cap,
          fmt::format("10 solvers asking 4 slots each against a cap of {} granted {} (0 disables the cap and grants "
                      "every request; a grant below the cap means a real solver had already claimed part of this "
                      "step's pool — {} solver(s) registered)",
                      cap, granted, Budget::RegisteredCount()));
    Routine first = RunBudgetFirstClaimantServed(cap);
    co_await first;
}

// Empties the pool in one step and claims again in the next without ticking. Every enabled solver
// is switched off first, since its own tick or claim could refill or use the pool and hide the
// result.
Routine Vekt_DamageProbe::RunBudgetFirstClaimantServed(int cap) {
    std::vector<Ref<Vekt_DeformationSolver>> all = Find::all<Vekt_DeformationSolver>();
    // Runs parallel to all and marks only the solvers switched off here, so one that was already
    // disabled stays disabled afterwards.
    std::vector<bool> silencedByUs(all.size(), false);
    struct CleanUp {
        std::vector<Ref<Vekt_DeformationSolver>>& all;
        std::vector<bool>& silenced;
        ~CleanUp() {
            // A solver can be destroyed while the routine waits, hence the second test before it
            // is enabled again.
            for (size_t i = 0; i < all.size(); ++i)
                if (silenced[i] && all[i]) all[i]->setEnabled(true);
        }
    } cleanUp{all, silencedByUs};

    int silencedCount = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i] || !all[i]->enabled()) continue;
        all[i]->setEnabled(false);
        silencedByUs[i] = true;
        ++silencedCount;
    }
    co_await physicsStep();

    Budget::TickIfNeeded();
    // Takes one slot at a time until a claim is refused: with 8 slots left, eight claims succeed
    // and the ninth returns 0. A cap of 0 grants every request, so the loop is skipped then, and
    // 4096 bounds it in any case.
    int drainGuard = 0;
    if (cap > 0)
        while (drainGuard < 4096 && Budget::TryClaimBuildSlots(1) > 0) ++drainGuard;
    // The control: unless this claim gets nothing, the pool was not empty and the grant in the
    // next step would prove no refill.
    const int drainedGrant = Budget::TryClaimBuildSlots(1);
    co_await physicsStep();

    // No tick of our own: the first claim of a step must refill the pool by itself.
    const int grant = Budget::TryClaimBuildSlots(1);
    Check("budget-build-rate-first-claimant-served", cap < 1 || (drainedGrant == 0 && grant == 1),
          fmt::format("drained {} slot(s) from a cap of {}, then a same-step claim granted {} (must be 0 — the "
                      "control) and the first claim of the NEXT step, with no tick of its own and every solver "
                      "silenced, granted {} (must be 1: a claim made ahead of the step's tick must refill the pool "
                      "rather than read the drained one, or else the first solver in physics-step order starves) "
                      "[silenced {} solver(s); cap 0 disables the pool and grants every request, making this vacuous "
                      "by design]",
                      drainGuard, cap, drainedGrant, grant, silencedCount));
}
