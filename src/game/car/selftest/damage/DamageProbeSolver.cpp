/*
 * Dents a car again and again and checks what the deformation solver and the damage part make of
 * it: that dents last, that meshes and islands stay within bounds, and that repair, save, load and
 * switching the solver off and on take the expected route. XpbdSolverSection picks the car's
 * solver or adds one, runs the impact checks, then awaits XpbdRepairAndReenable, which goes on
 * with the same solver. The blocks run in a fixed order because they build on the dent, repair or
 * switch state left by those before them. Temporary changes to the solver and scene are noted in
 * members while they last.
 */
#include "game/car/selftest/damage/Vekt_DamageProbe.h"

#include "engine/core/Text.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <cmath>
#include <limits>

namespace {

using Route = Vekt_Damage::RepairRoute;
using EnableRoute = Vekt_DeformationSolver::EnableRoute;

// Used for drifts held against 0 or 1e-6, where a fixed number of decimals could print a small
// nonzero drift as plain zero and hide why a check failed.
std::string Exact(float value) {
    return text::number(value, "R"); // the shortest text that reads back as the same float
}

// The switch has no default, so a compiler that warns of unhandled enumerators can point here when
// a route is added. A value outside the cases reads as None.
const char* RouteName(Route route) {
    switch (route) {
    case Route::None: return "None";
    case Route::LegacySameFrame: return "LegacySameFrame";
    case Route::InstantSnap: return "InstantSnap";
    case Route::SettledClean: return "SettledClean";
    case Route::SettledShortSnap: return "SettledShortSnap";
    case Route::BackstopSnap: return "BackstopSnap";
    case Route::Preempted: return "Preempted";
    }
    return "None";
}

// Works like RouteName, but a value outside the cases reads as FirstBuild.
const char* EnableRouteName(EnableRoute route) {
    switch (route) {
    case EnableRoute::FirstBuild: return "FirstBuild";
    case EnableRoute::Rebound: return "Rebound";
    case EnableRoute::RigUnavailable: return "RigUnavailable";
    case EnableRoute::RebuiltRigReshaped: return "RebuiltRigReshaped";
    case EnableRoute::RebuiltBuildParamsChanged: return "RebuiltBuildParamsChanged";
    case EnableRoute::RebuiltFrozenIslands: return "RebuiltFrozenIslands";
    case EnableRoute::RebuiltBindingInvalid: return "RebuiltBindingInvalid";
    }
    return "FirstBuild";
}

/// The largest distance between equal vertices, over the shorter list.
float Drift(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    // Starting at 0 means that an empty list on either side gives a drift of 0. Vertices past the
    // end of the shorter list are not looked at, so a change in vertex count does not show here.
    float best = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) best = std::max(best, (a[i] - b[i]).length());
    return best;
}

/// The largest difference of any one coordinate, over the shorter list.
float CoordinateDrift(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    // Serves the check that wants exactly 0. A length squares its parts, and in float a difference
    // of 1e-30 squares to 0; taking each coordinate's difference on its own keeps it visible.
    float best = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        best = std::max({best, std::abs(a[i].x - b[i].x), std::abs(a[i].y - b[i].y), std::abs(a[i].z - b[i].z)});
    return best;
}

// Null islands are passed over, and a solver without islands gives 0. A cap test on this value
// would then pass by itself, which is why the caller also asks for IslandsBuilt.
int LargestIsland(const Vekt_DeformationSolver& solver) {
    int largest = 0;
    for (int i = 0; i < solver.IslandCount(); ++i)
        if (const Vekt_DeformationIsland* island = solver.GetIsland(i))
            largest = std::max(largest, island->ParticleCount());
    return largest;
}

/// Which island is there: 0 for none. Two islands never share one, though one may take the memory of another gone.
uint64_t IslandId(const Vekt_DeformationIsland* island) {
    return island ? island->Serial() : 0;
}

// Walks the islands and reads each one's own flag instead of asking for the solver's
// AwakeIslandCount. The caller reads it directly before and after InjectImpact, with no frame in
// between.
int AwakeMarked(const Vekt_DeformationSolver& solver) {
    int awake = 0;
    for (int i = 0; i < solver.IslandCount(); ++i)
        if (const Vekt_DeformationIsland* island = solver.GetIsland(i); island && island->IsAwake()) ++awake;
    return awake;
}

} // namespace

// Records the checks that can no longer run as failed, all with one reason, so that they show up
// in the results instead of silently missing. The names must match the Check calls in the two
// routines below; a check added there needs its name here too. The legacy-liveness check is left
// out because it has been recorded by the time this is called.
void Vekt_DamageProbe::FailRemainingXpbd(const std::string& reason) {
    for (const char* name :
         {"xpbd-dent-persists", "xpbd-plasticity-survives-sleep", "xpbd-hidden-mesh-unmutated", "xpbd-foldover-bounded",
          "xpbd-seam-separation-bounded", "xpbd-sleep-reached", "xpbd-repair-springback-settles",
          "xpbd-repair-preempted-by-damage", "xpbd-saveload-rebind", "xpbd-load-writes-mesh",
          "xpbd-repair-instant-same-frame", "xpbd-reenable-same-frame", "xpbd-reenable-topology-retained",
          "xpbd-reenable-dent-preserved", "xpbd-reenable-absorbs-legacy-dent", "xpbd-reenable-dents-after-rebind",
          "xpbd-reenable-params-force-rebuild", "xpbd-reenable-frozen-falls-back"})
        Check(name, false, reason);
}

// Runs in this order: a crash with the solver out of the way, a crash through the solver, an
// impact on a hidden mesh, a heavy impact, the seam measure, a repair, then the repair and
// re-enable checks. Once the damage part or the solver is gone after a wait, the routine ends,
// since there is nothing left to measure.
Routine Vekt_DamageProbe::XpbdSolverSection() {
    const Ref<Vekt_Damage> damage = car ? car->Damage() : nullptr;
    if (!damage) co_return;
    // A vehicle with nothing to deform is no failure of the solver, so one passing entry with the
    // three causes is recorded and the section ends.
    if (!damage->meshDeformation || damage->meshFilters.empty() || damage->originalMeshData.empty()) {
        const std::string detail =
            fmt::format("nothing buildable on this vehicle (meshDeformation={} meshFilters={} originalMeshData={}) — "
                        "no other xpbd-* assertion emitted",
                        BoolText(damage->meshDeformation), damage->meshFilters.size(), damage->originalMeshData.size());
        Log::warning("Vekt_DamageProbe: XPBD section SKIPPED — {}.", detail);
        Check("xpbd-section-skipped", true, detail);
        co_return;
    }

    // The damage part's own smallest vertex distance serves as the line between a mesh that counts
    // as dented and one that counts as clean.
    const float tolerance = damage->minimumVertDistanceForDamagedMesh;
    const Ref<Vekt_DeformationSolver> preExisting = car->DeformationSolver();
    // These read the transform at the time of the call, not once at the start, because relaunching
    // and parking move the car between the blocks. With the car gone they fall back to fixed
    // values.
    const auto forward = [&] { return car ? car->transform()->forward() : Vec3::forward(); };
    const auto position = [&] { return car ? car->transform()->position() : Vec3{}; };
    // Goes through the member solverUnderTest, so it does nothing while that is null. The
    // direction is against the car's forward, like a hit from the front.
    const auto inject = [&](Vec3 point, float impulse) {
        if (solverUnderTest) solverUnderTest->InjectImpact(point, -forward(), impulse);
    };

    {
        // Begins from a repaired body, so that older dents do not count in the first measurements.
        // The routine sits in a named local that lives until its await is over, and the braces end
        // it so that the next step can use the same name.
        Routine step = Repair();
        co_await step;
    }
    // Waits out a repair that is still asked for or pending, but no longer than three seconds. The
    // time counted is unscaled, so a slowed or paused game clock cannot stretch the limit.
    for (float guard = 0; damage && (damage->repairPending || damage->repairNow) && guard < 3;) {
        co_await nextFrame();
        guard += Time::unscaledDelta();
    }
    // The damage handle is tested again after waits because its object may have gone while the
    // routine was suspended.
    if (!damage) co_return;

    // Takes the car's own solver out of the way for the first crash. No frame passes between
    // switching it off and raising the flag, so the flag is up at every suspension during which
    // the solver is off through this block.
    if (preExisting) {
        solverUnderTest = preExisting;
        preExisting->setEnabled(false);
        solverDisabledByUs = true;
        Routine step = WaitFrames(2);
        co_await step;
    }

    // The damage part's own dents, with no solver in the way.
    if (crashEnvironmentSupported) {
        // Both values are taken before the launch because the check judges what the crash adds,
        // not what is there.
        const float meanBefore = DentMean(), liveBefore = LiveMeshDeltaMax();
        {
            Routine step = Relaunch(14);
            co_await step;
        }
        const float meanAfter = DentMean(), liveAfter = LiveMeshDeltaMax();
        // Asks for a change in the damage record and in the meshes shown. With a tolerance of
        // 0.002, a live maximum going from 0 to 0.0015 fails even if the recorded mean rose.
        Check("xpbd-legacy-liveness", meanAfter > meanBefore && liveAfter - liveBefore > tolerance && damage->deformed,
              fmt::format("solver={} dmgMeshMean {} -> {} liveMeshMax {} -> {} deformed={}",
                          preExisting ? "pre-existing, disabled for this impact" : "absent (natural state)",
                          text::number(meanBefore, "F6"), text::number(meanAfter, "F6"), text::number(liveBefore, "F5"),
                          text::number(liveAfter, "F5"), BoolText(damage->deformed)));
    } else {
        Check("xpbd-legacy-liveness", true,
              "SKIPPED (recorded, not asserted) — no usable crash lane (no consistent ground for the runway), so the "
              "legacy-path launch cannot be delivered in this scene");
    }

    // Undoes the switch-off only if it was made above and the solver still exists. The flag comes
    // down after the solver is on again.
    if (solverDisabledByUs && preExisting) {
        preExisting->setEnabled(true);
        solverDisabledByUs = false;
        Routine step = WaitFrames(2);
        co_await step;
    }

    // A car without a solver gets one on a child object at its own origin. Keeping that object in
    // a member lets the end of the run destroy it, and tells SwitchSolver that this solver does
    // not belong to the car.
    Ref<Vekt_DeformationSolver> solver = preExisting;
    if (!solver) {
        addedSolverObject = SceneObject::create("Vekt_DamageProbe_DeformationSolver");
        addedSolverObject->transform()->setParent(car->transform(), Keep::Local);
        addedSolverObject->transform()->setLocalPose({}, Quat::identity());
        solver = addedSolverObject->add<Vekt_DeformationSolver>();
        solver->Initialize(car);
    }
    // Must be set before the first inject call below, which reaches the solver only through this
    // member.
    solverUnderTest = solver;

    float buildWait = 0;
    {
        // WaitForIslands writes the time it spent into buildWait, which the failure text below
        // reports.
        Routine step = WaitForIslands(solver, &buildWait);
        co_await step;
    }
    // The checks that follow need islands to act on, so they are all recorded as failed here and
    // the second routine is not started.
    if (!solver || !solver->IslandsBuilt()) {
        FailRemainingXpbd(fmt::format("islands never built after {} s wall clock — islandCount={} meshFilters={} "
                                      "enabled={}",
                                      text::number(buildWait, "F1"), solver ? solver->IslandCount() : 0,
                                      damage->meshFilters.size(), BoolText(solver && solver->isActiveAndEnabled())));
        co_return;
    }

    {
        // Clears the dent of the first crash, so that the next one is measured from a repaired
        // body with the solver in charge.
        Routine step = Repair();
        co_await step;
    }

    // A crash through the solver: the dent stays, and the islands fall asleep.
    {
        // The step count is taken along with the mean because it is the evidence that the solver,
        // and not the damage part alone, worked on the next crash.
        const float meanBefore = DentMean();
        const int stepsBefore = solver->solveStepCount;
        {
            Routine step = Relaunch(14);
            co_await step;
        }
        {
            Routine step = ParkAtLaneStart();
            co_await step;
        }
        float sleepWait = 0;
        // Ends when no island is live or after 25 unscaled seconds. Running out of time is not
        // reported here; the sleep check sees it, as HasLiveIslands is then still true.
        while (solver && solver->HasLiveIslands() && sleepWait < 25) {
            co_await nextFrame();
            sleepWait += Time::unscaledDelta();
        }
        if (!solver || !damage) co_return;
        // Sampled with no frame in between, as the values at rest. The checks below compare
        // against them, including the one 60 frames later.
        const int stepsAtSleep = solver->solveStepCount;
        const float meanAtSleep = DentMean(), deepest = DentMax();
        // Islands that never woke also count as not live, so the step count has to have risen: 100
        // -> 100 with nothing awake fails.
        Check("xpbd-sleep-reached",
              !solver->HasLiveIslands() && solver->AwakeIslandCount() == 0 && stepsAtSleep > stepsBefore,
              fmt::format("awake={}/{} frozen={} solveSteps {} -> {} lastImpactEnergy={} afterSeconds={} "
                          "(maxAwakeTime={})",
                          solver->AwakeIslandCount(), solver->IslandCount(), solver->FrozenIslandCount(), stepsBefore,
                          stepsAtSleep, text::number(solver->lastImpactEnergy, "F3"), text::number(sleepWait, "F1"),
                          text::number(solver->maxAwakeTime, "F1")));
        // A raised mean alone could come from many tiny moves, so the deepest dent must also pass
        // the tolerance. The step count and the impact energy tie the dent to the solver rather
        // than to the damage part's own path.
        Check("xpbd-dent-persists",
              meanAtSleep > meanBefore && deepest > tolerance && damage->deformed && stepsAtSleep > stepsBefore &&
                  solver->lastImpactEnergy > 0,
              fmt::format("dmgMeshMean {} -> {} deepest={} m (tolerance {}) deformed={} solveSteps {} "
                          "-> {} (solver-routed) lastImpactEnergy={}",
                          text::number(meanBefore, "F6"), text::number(meanAtSleep, "F6"), text::number(deepest, "F4"),
                          text::number(tolerance, "F4"), BoolText(damage->deformed), stepsBefore, stepsAtSleep,
                          text::number(solver->lastImpactEnergy, "F3")));

        {
            Routine step = WaitFrames(60);
            co_await step;
        }
        if (!solver) co_return;
        const float meanNow = DentMean();
        // Sleep has to mean no solving at all, so the step count must be equal, not merely close.
        // The test for a mean above 0 keeps a body without dents from passing as 0 -> 0.
        Check("xpbd-plasticity-survives-sleep",
              solver->solveStepCount == stepsAtSleep && std::abs(meanNow - meanAtSleep) < 1e-6f && meanNow > 0,
              fmt::format("solveSteps {} -> {} (must not move) dmgMeshMean {} -> {} over 60 frames, awake={}",
                          stepsAtSleep, solver->solveStepCount, text::number(meanAtSleep, "F7"),
                          text::number(meanNow, "F7"), solver->AwakeIslandCount()));
    }

    // A mesh hidden from an impact aimed straight at it keeps every vertex.
    int hiddenIndex = -1;
    {
        // Prefers the mesh with the deepest dent and otherwise takes the first that qualifies. The
        // index can be negative and is handed over untested, so IsHiddenMeshCandidate has to turn
        // away an index that names no mesh.
        const int deepest = DeepestDentMeshIndex();
        if (IsHiddenMeshCandidate(deepest)) {
            hiddenIndex = deepest;
        } else {
            for (int i = 0; i < int(damage->meshFilters.size()); ++i)
                if (IsHiddenMeshCandidate(i)) {
                    hiddenIndex = i;
                    break;
                }
        }
    }
    // A point ahead of the car's position, used by the heavy impact further down only if no mesh
    // could be hidden. Otherwise the hidden mesh's surface point replaces it.
    Vec3 heavyPoint = position() + forward() * 1.5f;
    if (hiddenIndex >= 0) {
        const Ref<MeshRenderer> filter = damage->meshFilters[size_t(hiddenIndex)];
        const Ref<SceneObject> hidden = filter->object();
        const Vec3 centre = filter->bounds().center;
        const Vec3 local = filter->transform()->inverseTransformPoint(centre);
        const std::vector<Vec3>& dented = damage->damagedMeshData[size_t(hiddenIndex)].meshVerts;
        // The centre of the bounds may lie in the hollow of a mesh, so the impact is aimed at the
        // vertex nearest to it. The search runs in the mesh's local space, where the record is
        // kept, and compares squared distances because only their order matters. The first vertex
        // beats the infinite start value, and on a tie the lower index stays. The record must hold
        // at least one vertex.
        size_t nearest = 0;
        float nearestDistance = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < dented.size(); ++i)
            if (const float d = (dented[i] - local).lengthSquared(); d < nearestDistance) {
                nearestDistance = d;
                nearest = i;
            }
        const Vec3 hiddenPoint = filter->transform()->transformPoint(dented[nearest]);
        heavyPoint = hiddenPoint;
        // The solver's own radius counts when it is above 0; otherwise the damage part's
        // deformation radius is used.
        const float radius = solver->impactRadius > 0 ? solver->impactRadius : damage->deformationRadius;
        // Finds out whether another visible mesh is close enough to feel the impact. Both sides
        // are squared: with a radius of 0.5, a mesh whose bounds are 0.4 away gives 0.16 <= 0.25
        // and is in range.
        bool neighborInRange = false;
        for (int i = 0; i < int(damage->meshFilters.size()); ++i) {
            const Ref<MeshRenderer>& other = damage->meshFilters[size_t(i)];
            if (i == hiddenIndex || !other || !other->object()->activeInHierarchy()) continue;
            if (other->bounds().distanceSquared(hiddenPoint) <= radius * radius) neighborInRange = true;
        }
        // A real copy is needed, since dented refers into the very record that the impact might
        // change. The reference is not used after the waits; the record is then looked up anew by
        // its index.
        const std::vector<Vec3> copy = dented;
        const int stepsBefore = solver->solveStepCount;
        // The member is set before the object is hidden, so during the waits below it names the
        // object that has to be shown again.
        hiddenMeshObject = hidden;
        hidden->setActive(false);
        {
            Routine step = WaitFrames(2);
            co_await step;
        }
        inject(hiddenPoint, 2);
        float settleWait = 0;
        while (solver && solver->HasLiveIslands() && settleWait < 25) {
            co_await nextFrame();
            settleWait += Time::unscaledDelta();
        }
        // Goes by the member and not by the local handle: if it has been cleared or its object has
        // gone in the meantime, there is nothing to show. Clearing it afterwards marks the mesh as
        // visible again.
        if (hiddenMeshObject) hiddenMeshObject->setActive(true);
        hiddenMeshObject = nullptr;
        {
            Routine step = WaitFrames(2);
            co_await step;
        }
        if (!solver || !damage) co_return;
        const float drift = size_t(hiddenIndex) < damage->damagedMeshData.size()
                                ? Drift(damage->damagedMeshData[size_t(hiddenIndex)].meshVerts, copy)
                                : 0;
        const int stepsNow = solver->solveStepCount;
        // An unmoved mesh proves little if the impact did nothing. With a neighbour in range the
        // solver must therefore have stepped, so steps of 40 -> 40 fail even at a drift of 0.
        // Without a neighbour, or with a single mesh, there may be nothing else to move and the
        // steps are not asked for.
        Check("xpbd-hidden-mesh-unmutated",
              drift < 1e-6f && (stepsNow > stepsBefore || !neighborInRange || damage->meshFilters.size() < 2),
              fmt::format("mesh {} hidden during a direct InjectImpact(2) at its nearest surface point; drift={} m "
                          "(tolerance 1e-6) solveSteps {} -> {} neighborInRange={} (neighbors must dent when in "
                          "range, proving the impact was live) settleWait={} s",
                          hiddenIndex, Exact(drift), stepsBefore, stepsNow, BoolText(neighborInRange),
                          text::number(settleWait, "F1")));
    } else {
        Check("xpbd-hidden-mesh-unmutated", false,
              fmt::format("mesh {}: no body mesh at that index could be hidden (none active with damaged and "
                          "undamaged vertex records)",
                          hiddenIndex));
    }

    // A heavy impact folds over only a bounded share of the triangles.
    {
        // CountFlippedTriangles returns the flipped ones and fills in the total by reference. The
        // count before the impact is needed because the earlier impacts may have flipped some
        // already.
        int total = 0;
        const int flippedBefore = CountFlippedTriangles(total);
        const float meanBefore = DentMean();
        const int stepsBefore = solver->solveStepCount;
        inject(heavyPoint, 4);
        float settleWait = 0;
        while (solver && solver->HasLiveIslands() && settleWait < 25) {
            co_await nextFrame();
            settleWait += Time::unscaledDelta();
        }
        if (!solver || !damage) co_return;
        const int flippedAfter = CountFlippedTriangles(total);
        // A tenth of the triangles, but at least 500: a body of 20000 may gain 2000, while one of
        // 3000 would get 300 and is given 500. Only triangles flipped since the first count are
        // set against it.
        const int allowance = std::max(total / 10, 500);
        const float meanAfter = DentMean();
        const int stepsAfter = solver->solveStepCount;
        // The mean is compared by its absolute change, as a further hit on a dented body can also
        // lower it.
        Check("xpbd-foldover-bounded",
              stepsAfter > stepsBefore && std::abs(meanAfter - meanBefore) > 1e-6f &&
                  flippedAfter - flippedBefore <= allowance,
              fmt::format("flipped {} -> {} of {} triangles (allowance +{}) after InjectImpact(4) at mesh {} bounds "
                          "center; dmgMeshMean {} -> {} solveSteps {} -> {} (impact must be live: solver "
                          "stepped AND mesh moved, either direction) settleWait={} s",
                          flippedBefore, flippedAfter, total, allowance, hiddenIndex, text::number(meanBefore, "F6"),
                          text::number(meanAfter, "F6"), stepsBefore, stepsAfter, text::number(settleWait, "F1")));
    }

    // Meshes that share a seam move together.
    {
        int pairs = 0;
        // A negative mismatch stands for no seam pairs, and it passes the check because it lies
        // below any positive bound.
        const float mismatch = MaxSeamDisplacementMismatch(pairs);
        const float maximum = damage->maximumDamage;
        const float ratio = mismatch >= 0 && maximum > 0 ? mismatch / maximum : -1;
        // With a maximumDamage of 0.5 the bound is 0.7. Two seam vertices held to 0.5 each and
        // pushed opposite ways could part by 1.0, which is the cap of 2.00 named in the text, so
        // the bound is the stricter of the two.
        const float bound = 1.4f * maximum;
        // With a maximum of 0 the bound would be 0 as well and even a perfect seam would fail the
        // strict comparison, so the value is then only recorded.
        if (maximum > 0) {
            Check("xpbd-seam-separation-bounded", mismatch < bound,
                  fmt::format("worst cross-mesh seam displacement mismatch={} over {} seam pairs (ratio {} x "
                              "maximumDamage vs bound {} x = {} m, structural cap 2.00 x; maximumDamage={}; "
                              "-1/no-pairs passes — a single-mesh body has no seams)",
                              mismatch < 0 ? std::string("n/a (no seam pairs)") : text::number(mismatch, "F4") + " m",
                              pairs, ratio < 0 ? std::string("n/a") : text::number(ratio, "F3"),
                              text::number(1.4f, "F2"), text::number(bound, "F2"), text::number(maximum, "F2")));
        } else {
            Check("xpbd-seam-separation-bounded", true,
                  fmt::format("unclamped vehicle (maximumDamage=0) — no structural ceiling to enforce; measured "
                              "mismatch={} m over {} pairs (recorded, not asserted)",
                              text::number(mismatch, "F4"), pairs));
        }
    }

    {
        Routine step = Repair();
        co_await step;
    }

    {
        // The second routine expects a repaired body and built islands, and it also takes away the
        // solver added here when it reaches its end.
        Routine rest = XpbdRepairAndReenable(solver);
        co_await rest;
    }
}

// The flag is kept only for a solver that the car brought along, which has to be left on. One
// added by the probe is destroyed at the end, so its state needs no note.
void Vekt_DamageProbe::SwitchSolver(Vekt_DeformationSolver& solver, bool on) {
    solver.setEnabled(on);
    if (!addedSolverObject) solverDisabledByUs = !on;
}

// Switches the solver off, lets two frames pass, changes the particle cap if one is given, and
// switches it on again. Results go to the caller's cycle through a pointer, so that object must
// outlive the awaited routine. If the solver is gone after the first wait, cycle is left as it
// was.
Routine Vekt_DamageProbe::CycleSolver(Ref<Vekt_DeformationSolver> solver, int maxParticlesPerMesh, SolverCycle* cycle) {
    SwitchSolver(*solver, false);
    {
        Routine step = WaitFrames(2);
        co_await step;
    }
    if (!solver) co_return;
    // Changed while the solver is off, so that the next enabling finds the new value. A cap of 0
    // or less leaves the setting alone.
    if (maxParticlesPerMesh > 0) solver->maxParticlesPerMesh = maxParticlesPerMesh;
    SwitchSolver(*solver, true);
    // Read directly after enabling, before any wait. Later the islands would be built again, and
    // it could no longer be seen that the old ones had been dropped.
    cycle->route = solver->lastEnableRoute;
    cycle->cleared = !solver->IslandsBuilt();
    Routine step = WaitForIslands(solver, &cycle->waited);
    co_await step;
}

// Saves one dent and uses it as the yardstick for an instant repair, a load and an interrupted
// repair. It then repairs the body and goes through the ways of switching the solver on again:
// binding the old islands, taking in a foreign dent, and rebuilding for a changed setting or
// frozen islands. Whenever the car, damage part or solver is missing after a wait, it ends there.
Routine Vekt_DamageProbe::XpbdRepairAndReenable(Ref<Vekt_DeformationSolver> solver) {
    const Ref<Vekt_Damage> damage = car ? car->Damage() : nullptr;
    if (!damage || !solver) co_return;
    const float tolerance = damage->minimumVertDistanceForDamagedMesh;
    const auto forward = [&] { return car ? car->transform()->forward() : Vec3::forward(); };
    // Car, damage part and solver may each disappear while the routine is suspended, so this is
    // asked after the waits and before any of them is used again.
    const auto alive = [&] { return car && damage && solver; };

    // Re-dent, then save it.
    {
        Routine step = Relaunch(14);
        co_await step;
    }
    {
        Routine step = ParkAtLaneStart();
        co_await step;
    }
    for (float wait = 0; solver && solver->HasLiveIslands() && wait < 25;) {
        co_await nextFrame();
        wait += Time::unscaledDelta();
    }
    if (!alive()) co_return;

    // Saved once the islands are asleep or the wait has run out. No await lies between the save
    // and the measurements below, so these describe the state that was saved.
    damage->Save();
    const int deepest = DeepestDentMeshIndex();
    const float savedMean = DentMean();
    const int islandsAtSave = solver->IslandCount();
    // Keeps the live dent of the meshes one by one, so that the loaded state can be compared mesh
    // by mesh and not just by its maximum.
    const Profile savedProfile = LiveMeshDeltaProfile();
    const float savedMax = ProfileMax(savedProfile);
    const int savedDented = ProfileDentedCount(savedProfile, tolerance);

    // An instant repair ends in the very step it was asked for.
    savedInstantRepair = solver->instantRepair;
    solverInstantRepairMutated = true;
    solver->instantRepair = true;
    float liveAfterInstant = 0;
    {
        const int eventsBefore = repairedEvents;
        // This only places the request; the damage part acts on it during the frames that follow.
        damage->repairNow = true;
        {
            Routine step = WaitFrames(5);
            co_await step;
        }
        if (!alive()) co_return;
        const float mean = DentMean();
        liveAfterInstant = LiveMeshDeltaMax();
        // The live maximum shows that the visible meshes were reset and not just the record. A
        // saved mean above 0 makes sure there was a dent to repair.
        Check("xpbd-repair-instant-same-frame",
              damage->repaired && !damage->repairPending && damage->lastRepairRoute == Route::InstantSnap &&
                  repairedEvents > eventsBefore && savedMean > 0 && mean < savedMean && liveAfterInstant < tolerance,
              fmt::format("route={} repaired={} pending={} dmgMeshMean {} -> {} liveMeshMax={} "
                          "repairedEvents {} -> {} (5 fixed frames, no polling)",
                          RouteName(damage->lastRepairRoute), BoolText(damage->repaired),
                          BoolText(damage->repairPending), text::number(savedMean, "F6"), text::number(mean, "F6"),
                          text::number(liveAfterInstant, "F6"), eventsBefore, repairedEvents));
    }
    // The setting goes back before the flag comes down, and before the later repairs, which are
    // expected to spring back instead of snapping. Load then brings back the saved dent.
    solver->instantRepair = savedInstantRepair;
    solverInstantRepairMutated = false;
    damage->Load();
    {
        Routine step = WaitFrames(5);
        co_await step;
    }
    if (!alive()) co_return;

    // The loaded record reaches the islands and the meshes shown.
    {
        // A thousandth of the saved mean, but at least 1e-5: a mean of 0.02 allows 2e-5, while
        // 0.004 would allow 4e-6 and is raised to 1e-5.
        const float loadTolerance = std::max(0.001f * savedMean, 1e-5f);
        const float mean = DentMean();
        Check("xpbd-saveload-rebind",
              solver->IslandsBuilt() && solver->IslandCount() == islandsAtSave &&
                  std::abs(mean - savedMean) < loadTolerance && !solver->HasLiveIslands(),
              fmt::format("islands={}/{} dmgMeshMean saved={} loaded={} (tolerance {}) awake={}", solver->IslandCount(),
                          islandsAtSave, text::number(savedMean, "F6"), text::number(mean, "F6"),
                          text::number(loadTolerance, "F7"), solver->AwakeIslandCount()));
    }
    {
        const Profile profile = LiveMeshDeltaProfile();
        const float newMax = ProfileMax(profile);
        const float first = LiveMeshDelta(0);
        const float drift = ProfileMaxDrift(savedProfile, profile);
        const int newDented = ProfileDentedCount(profile, tolerance);
        // The clean meshes after the instant repair prove that the dent seen now came with the
        // load. Drift is measured per mesh, because equal maxima could hide a dent on the wrong
        // mesh. A negative drift fails.
        Check("xpbd-load-writes-mesh",
              liveAfterInstant < tolerance && savedMax > tolerance && newMax > tolerance && drift >= 0 &&
                  drift < tolerance && std::abs(newMax - savedMax) < tolerance,
              fmt::format("liveMeshMax saved={} before load={} after load={} (tolerance {}); per-mesh "
                          "maxDrift saved-vs-loaded={} over {} meshes; dented meshes saved={} loaded={}; "
                          "meshFilters[0] after load={}, deepest dent mesh index={}",
                          text::number(savedMax, "F6"), text::number(liveAfterInstant, "F6"),
                          text::number(newMax, "F6"), text::number(tolerance, "F4"), Exact(drift), profile.size(),
                          savedDented, newDented, text::number(first, "F6"), deepest));
    }

    // Fresh damage while a repair springs back takes the body back to the snapshot, bit for bit.
    {
        // Without a usable index there is no copy to compare with, and the check below is made to
        // fail through a drift of -1.
        const bool haveCopy = deepest >= 0 && size_t(deepest) < damage->damagedMeshData.size();
        const std::vector<Vec3> copy =
            haveCopy ? damage->damagedMeshData[size_t(deepest)].meshVerts : std::vector<Vec3>{};
        const int eventsBefore = repairedEvents;
        const int stampBefore = damage->damageStamp;
        damage->repairNow = true;
        {
            Routine step = WaitFrames(3);
            co_await step;
        }
        if (!alive()) co_return;
        // Three frames in, the repair must still be running, or there is nothing to interrupt.
        // This relies on the solver's own instantRepair being off.
        const bool sawPending = damage->repairPending;
        const std::vector<Ref<Vekt_WheelCollider>>& wheels = car->AllWheelColliders();
        // Deflating a wheel is damage that is not aimed at the body mesh, so the check can still
        // ask for a drift of exactly 0.
        if (!wheels.empty() && wheels.front()) wheels.front()->Deflate();
        {
            Routine step = WaitFrames(5);
            co_await step;
        }
        if (!alive()) co_return;
        float drift = -1;
        if (haveCopy)
            drift = size_t(deepest) < damage->damagedMeshData.size()
                        ? CoordinateDrift(damage->damagedMeshData[size_t(deepest)].meshVerts, copy)
                        : 0;
        // Every vertex must be back at the copy taken before the repair began, and no repaired
        // event may have been sent for the repair that was broken off.
        Check("xpbd-repair-preempted-by-damage",
              sawPending && !damage->repaired && !damage->repairPending &&
                  damage->lastRepairRoute == Route::Preempted && repairedEvents == eventsBefore && drift == 0,
              fmt::format("sawPending={} repaired={} pending={} route={} repairedEvents {} -> {} (must not move) "
                          "damageStamp {} -> {} maxVertDrift={} m on mesh {} (exactly 0 is expected, bit for bit: "
                          "restoring the repair snapshot and one write-back give the same floats whether the island "
                          "steps run on the workers or in place, and here they run on the workers)",
                          BoolText(sawPending), BoolText(damage->repaired), BoolText(damage->repairPending),
                          RouteName(damage->lastRepairRoute), eventsBefore, repairedEvents, stampBefore,
                          damage->damageStamp, Exact(drift), deepest));
        // The wheel list is fetched again after the waits. Inflating the wheel undoes the
        // interruption, so the later launches do not run on a flat tyre.
        const std::vector<Ref<Vekt_WheelCollider>>& after = car->AllWheelColliders();
        if (!after.empty() && after.front()) after.front()->Inflate();
        {
            Routine step = WaitFrames(3);
            co_await step;
        }
        if (!alive()) co_return;
    }

    // A repair left alone springs the body back and settles clean.
    {
        // The interrupted repair gave the dent back, so there is something to repair; a mean of 0
        // here fails the check.
        const float meanBefore = DentMean();
        const int eventsBefore = repairedEvents;
        {
            Routine step = Repair();
            co_await step;
        }
        if (!alive()) co_return;
        const float live = LiveMeshDeltaMax();
        // Only SettledClean is accepted. A repair that finishes with one of the snap routes fails,
        // even if the meshes end up clean.
        Check("xpbd-repair-springback-settles",
              meanBefore > 0 && damage->repaired && !damage->repairPending &&
                  damage->lastRepairRoute == Route::SettledClean && repairedEvents > eventsBefore && live < tolerance,
              fmt::format("route={} seconds={} dmgMeshMean {} -> {} liveMeshMax={} (tolerance {}) "
                          "repairedEvents {} -> {}",
                          RouteName(damage->lastRepairRoute), text::number(damage->lastRepairSeconds, "F2"),
                          text::number(meanBefore, "F6"), text::number(DentMean(), "F6"), text::number(live, "F6"),
                          text::number(tolerance, "F4"), eventsBefore, repairedEvents));
        co_await nextFrame();
        if (!alive()) co_return;
        Routine step = Repair();
        co_await step;
    }
    if (!alive()) co_return;

    // Enabled again, the solver binds its islands in place within the enabling itself.
    {
        const int countBefore = solver->IslandCount();
        // Serials and sizes are copied as plain values, because the islands themselves could be
        // destroyed by the switching. A missing island is noted as serial 0 with sizes of -1.
        std::vector<uint64_t> islandsBefore;
        std::vector<std::pair<int, int>> sizesBefore;
        for (int i = 0; i < countBefore; ++i) {
            const Vekt_DeformationIsland* island = solver->GetIsland(i);
            islandsBefore.push_back(IslandId(island));
            sizesBefore.emplace_back(island ? island->ParticleCount() : -1, island ? island->ConstraintCount() : -1);
        }
        const float meanBefore = DentMean();
        SwitchSolver(*solver, false);
        {
            Routine step = WaitFrames(2);
            co_await step;
        }
        if (!alive()) co_return;
        // The check follows without an await. A wait between them would let islands that were
        // finished later pass for ones bound during the enabling.
        SwitchSolver(*solver, true);
        Check("xpbd-reenable-same-frame",
              solver->IslandsBuilt() && solver->IslandCount() == countBefore &&
                  solver->lastEnableRoute == EnableRoute::Rebound,
              fmt::format("route={} islandsBuilt={} islandCount {} -> {} (nothing polled: a rebind completes while "
                          "the solver is being enabled)",
                          EnableRouteName(solver->lastEnableRoute), BoolText(solver->IslandsBuilt()), countBefore,
                          solver->IslandCount()));
        // Counts islands that kept their serial, and separately those that kept their particle and
        // constraint counts. A missing island ends the loop, which leaves both counts short.
        int sameObjects = 0, sameSizes = 0;
        for (int i = 0; i < countBefore; ++i) {
            const Vekt_DeformationIsland* island = solver->GetIsland(i);
            if (!island) break;
            if (IslandId(island) == islandsBefore[size_t(i)]) ++sameObjects;
            if (island->ParticleCount() == sizesBefore[size_t(i)].first &&
                island->ConstraintCount() == sizesBefore[size_t(i)].second)
                ++sameSizes;
        }
        // Asking for at least one island keeps 0 of 0 from passing. With four islands before,
        // three kept ones are a failure.
        Check("xpbd-reenable-topology-retained",
              countBefore >= 1 && sameObjects == countBefore && sameSizes == sameObjects,
              fmt::format("sameIslandObjects={}/{} sameParticleAndConstraintCounts={}/{}", sameObjects, countBefore,
                          sameSizes, countBefore));
        const float meanNow = DentMean();
        Check("xpbd-reenable-dent-preserved", std::abs(meanNow - meanBefore) < tolerance,
              fmt::format("dmgMeshMean {} -> {} (tolerance {})", text::number(meanBefore, "F6"),
                          text::number(meanNow, "F6"), text::number(tolerance, "F4")));
        // Left off on purpose, since the next crash has to dent the body without the solver.
        SwitchSolver(*solver, false);
        Routine step = WaitFrames(2);
        co_await step;
    }
    if (!alive()) co_return;

    // A dent the damage part made while the solver was off is taken in by the rebind.
    {
        const float meanBefore = DentMean();
        {
            Routine step = Relaunch(14);
            co_await step;
        }
        if (!alive()) co_return;
        const float meanCrash = DentMean(), liveCrash = LiveMeshDeltaMax();
        // Measured before any frame passes, so the figures show what the enabling did by itself.
        SwitchSolver(*solver, true);
        const float meanEnabled = DentMean(), liveEnabled = LiveMeshDeltaMax();
        // The mean alone cannot always tell a kept dent from a wiped one: with a tolerance of
        // 0.002, a mean falling from 0.0015 to 0 still counts as close. The live maximum above the
        // tolerance shows that the dent is still there.
        Check("xpbd-reenable-absorbs-legacy-dent",
              meanCrash > meanBefore && std::abs(meanEnabled - meanCrash) < tolerance && liveEnabled > tolerance,
              fmt::format("route={} dmgMeshMean {} -> (legacy impact) {} -> (after rebind) {} "
                          "liveMeshMax {} -> {}",
                          EnableRouteName(solver->lastEnableRoute), text::number(meanBefore, "F6"),
                          text::number(meanCrash, "F6"), text::number(meanEnabled, "F6"), text::number(liveCrash, "F5"),
                          text::number(liveEnabled, "F5")));
    }

    // And the rebound islands still dent.
    {
        // Taken right before the impact; the second count follows the call without a wait, so
        // InjectImpact itself has to mark the islands awake.
        const int awakeBefore = AwakeMarked(*solver);
        const float meanBefore = DentMean();
        // Stands in when there is no first mesh. Otherwise the point is moved from the centre of
        // that mesh's bounds along the car's forward by the z extent, towards its front.
        Vec3 point = car->transform()->position() + forward() * 0.5f;
        if (!damage->meshFilters.empty())
            if (const Ref<MeshRenderer>& first = damage->meshFilters.front(); first && first->mesh()) {
                const Bounds bounds = first->bounds();
                point = bounds.center + forward() * bounds.extents.z;
            }
        solver->InjectImpact(point, -forward(), 6);
        const int awakeAfter = AwakeMarked(*solver);
        float wait = 0;
        // Stops as soon as the mean has passed the value the check asks for, without waiting for
        // sleep, or after ten unscaled seconds.
        while (alive() && !(DentMean() > meanBefore + tolerance) && wait < 10) {
            co_await nextFrame();
            wait += Time::unscaledDelta();
        }
        if (!alive()) co_return;
        const float meanNow = DentMean();
        Check("xpbd-reenable-dents-after-rebind", awakeAfter > awakeBefore && meanNow > meanBefore + tolerance,
              fmt::format("awakeIslands {} -> {} dmgMeshMean {} -> {} after {} s wall clock", awakeBefore, awakeAfter,
                          text::number(meanBefore, "F6"), text::number(meanNow, "F6"), text::number(wait, "F2")));
    }

    // A changed build setting rebuilds the islands rather than binding the old ones.
    {
        const int maxParticlesBefore = solver->maxParticlesPerMesh;
        // The old cap is noted in members before the first wait and stays noted until the second
        // cycle has put it back.
        savedMaxParticlesPerMesh = maxParticlesBefore;
        solverMaxParticlesMutated = true;
        SolverCycle cycle;
        {
            // The route can only come out as a changed setting if the solver's own cap is not
            // already 500.
            Routine step = CycleSolver(solver, 500, &cycle);
            co_await step;
        }
        if (!alive()) co_return;
        const int worst = LargestIsland(*solver);
        // Looks at the route, at the old islands having been dropped on enabling, and at the new
        // ones keeping to the cap. IslandsBuilt is needed because no islands at all would also
        // give a largest size of 0.
        Check("xpbd-reenable-params-force-rebuild",
              cycle.route == EnableRoute::RebuiltBuildParamsChanged && cycle.cleared && worst <= 500 &&
                  solver->IslandsBuilt(),
              fmt::format("route={} builtCleared={} rebuilt in {} s, worstIslandParticles={} (cap 500)",
                          EnableRouteName(cycle.route), BoolText(cycle.cleared), text::number(cycle.waited, "F1"),
                          worst));

        // Restores the cap, which takes another full cycle so that the islands match the setting
        // again. This cycle's results are not checked.
        Routine step = CycleSolver(solver, maxParticlesBefore, &cycle);
        co_await step;
        solverMaxParticlesMutated = false;
    }
    if (!alive()) co_return;

    // A detached part freezes its islands, and frozen islands are rebuilt, not bound.
    if (damage->parts.empty()) {
        Check("xpbd-reenable-frozen-falls-back", true,
              "SKIPPED (recorded, not asserted) — vehicle has no detachable parts, so no island can be frozen");
    } else {
        // With its strength at 0 the part is hit hard enough to come off. Whether that worked
        // shows in the frozen count below; a null part leaves it without a cause to rise.
        if (const Ref<Vekt_DetachablePart>& part = damage->parts.front()) {
            part->strength = 0;
            part->OnCollision(1000);
        }
        {
            Routine step = WaitFrames(3);
            co_await step;
        }
        if (!alive()) co_return;
        // Count and serial are read before the cycle, because the rebuild is expected to replace
        // the frozen islands.
        const int frozen = solver->FrozenIslandCount();
        const uint64_t firstBefore = IslandId(solver->GetIsland(0));
        SolverCycle cycle;
        {
            // A cap of 0 leaves the particle setting untouched, so the frozen islands are the
            // reason to rebuild and not a changed setting.
            Routine step = CycleSolver(solver, 0, &cycle);
            co_await step;
        }
        if (!alive()) co_return;
        const bool replaced = IslandId(solver->GetIsland(0)) != firstBefore;
        Check("xpbd-reenable-frozen-falls-back",
              cycle.cleared && frozen >= 1 && cycle.route == EnableRoute::RebuiltFrozenIslands && replaced,
              fmt::format("frozenIslands={} route={} builtCleared={} islandObjectsReplaced={} rebuilt in {} s", frozen,
                          EnableRouteName(cycle.route), BoolText(cycle.cleared), BoolText(replaced),
                          text::number(cycle.waited, "F1")));
    }

    {
        Routine step = Repair();
        co_await step;
    }
    if (!alive()) co_return;

    {
        // Still needs the solver, so it has to finish before the clean-up below.
        Routine budget = RunBudgetIntegration(solver);
        co_await budget;
    }

    // Destroys only an object that the probe added; a solver of the car's own stays. Both members
    // are cleared so that nothing later reaches for the removed solver, and two frames pass before
    // the routine ends.
    if (addedSolverObject) destroy(addedSolverObject.get());
    addedSolverObject = nullptr;
    solverUnderTest = nullptr;
    {
        Routine step = WaitFrames(2);
        co_await step;
    }
}
