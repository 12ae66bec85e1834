// Vekt_DeformationSolver: stepping, impacts, repair and tiers.
#include "game/car/damage/Vekt_DeformationSolver.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/car/settings/Vekt_Settings.h"

using Tier = Vekt_DeformationTier;
using Island = Vekt_DeformationIsland;

namespace {

/// Shared by every solver.
Static<Stopwatch> s_solveStopwatch;

// SolveAwakeIslands restarts it for one solver and reads it once that solver's jobs are complete,
// so a sample covers one car only while solvers step one after another.
Stopwatch& SolveStopwatch() {
    return *s_solveStopwatch;
}

const char* presetName(Vekt_DeformationSolver::BodyStiffnessPreset preset) {
    switch (preset) {
    case Vekt_DeformationSolver::BodyStiffnessPreset::Soft: return "Soft";
    case Vekt_DeformationSolver::BodyStiffnessPreset::Standard: return "Standard";
    case Vekt_DeformationSolver::BodyStiffnessPreset::Stiff: return "Stiff";
    case Vekt_DeformationSolver::BodyStiffnessPreset::Custom: return "Custom";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "Custom";
}

// A missing settings asset reads as quiet.
bool verboseLog() {
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    return settings && settings->verboseLog;
}

} // namespace

Vekt_DeformationSolver::Vekt_DeformationSolver() = default;
Vekt_DeformationSolver::Vekt_DeformationSolver(const Vekt_DeformationSolver& other) = default;
Vekt_DeformationSolver::~Vekt_DeformationSolver() = default;

// Settings.

bool Vekt_DeformationSolver::TryGetPresetValues(BodyStiffnessPreset preset, float& anchor, float& stretch, float& bend,
                                                float& yield, float& rate) {
    // From Soft to Standard to Stiff each step halves the three compliances, while the yield rises
    // and the rate falls. The Standard row equals the field defaults in the header; change both
    // together, or CheckStalePreset warns about every untouched component.
    switch (preset) {
    case BodyStiffnessPreset::Soft:
        anchor = 0.004f, stretch = 2e-6f, bend = 2e-4f, yield = 0.0012f, rate = 0.95f;
        return true;
    case BodyStiffnessPreset::Standard:
        anchor = 0.002f, stretch = 1e-6f, bend = 1e-4f, yield = 0.002f, rate = 0.9f;
        return true;
    case BodyStiffnessPreset::Stiff:
        anchor = 0.001f, stretch = 5e-7f, bend = 5e-5f, yield = 0.004f, rate = 0.8f;
        return true;
    case BodyStiffnessPreset::Custom: break;
    }
    anchor = stretch = bend = yield = rate = 0;
    return false;
}

bool Vekt_DeformationSolver::ApproximatelyMatches(float a, float b) {
    return math::abs(a - b) <= std::max({math::abs(a), math::abs(b), 1e-12f}) * 1e-4f;
}

// The five fields go in by reference, so the table row is written straight into them. Recording
// the preset as applied is what keeps OnValidate from writing the row again over later hand edits.
void Vekt_DeformationSolver::ApplyStiffnessPreset(BodyStiffnessPreset preset) {
    stiffnessPreset = preset;
    if (TryGetPresetValues(preset, anchorCompliance, stretchCompliance, bendCompliance, plasticYield, plasticRate))
        lastAppliedPreset = preset;
}

void Vekt_DeformationSolver::OnValidate() {
    if (stiffnessPreset != BodyStiffnessPreset::Custom && stiffnessPreset != lastAppliedPreset)
        ApplyStiffnessPreset(stiffnessPreset);
    // The ranges come after the preset, so they hold for the values it has just written as well as
    // for edited ones.
    solverIterations = std::clamp(solverIterations, 2, 12);
    substeps = std::clamp(substeps, 1, 3);
    velocityDamping = math::clamp(velocityDamping, 0.85f, 0.999f);
    settleTime = std::max(settleTime, 0.05f);
    maxAwakeTime = std::max(maxAwakeTime, 0.5f);
    normalRecalcInterval = std::max(normalRecalcInterval, 1);
    anchorCompliance = std::max(anchorCompliance, 0.0f);
    stretchCompliance = std::max(stretchCompliance, 0.0f);
    bendCompliance = std::max(bendCompliance, 0.0f);
    plasticYield = std::max(plasticYield, 0.0001f);
    plasticRate = math::clamp01(plasticRate);
    // Zero and every negative radius become -1, the one mark for taking the damage part's radius.
    if (impactRadius <= 0) impactRadius = -1;
    impactEnergyScale = std::max(impactEnergyScale, 0.0f);
    weldEpsilon = std::max(weldEpsilon, 1e-6f);
    maxParticlesPerMesh = std::max(maxParticlesPerMesh, 64);
    // Zero stays legal here because it has its own meaning, to finish all that remain.
    islandsPerBuildStep = std::max(islandsPerBuildStep, 0);
    repairSettleTimeout = std::max(repairSettleTimeout, 0.5f);
}

// Called in each physics step but compares only once for each value of stiffnessPreset, so the
// warning cannot repeat until the preset changes.
void Vekt_DeformationSolver::CheckStalePreset() {
    if (checkedStalePreset && checkedStalePresetValue == stiffnessPreset) return;
    checkedStalePreset = true;
    checkedStalePresetValue = stiffnessPreset;
    float anchor, stretch, bend, yield, rate;
    // Custom has no row to compare with, so hand-set values are not reported as stale.
    if (!TryGetPresetValues(stiffnessPreset, anchor, stretch, bend, yield, rate)) return;
    if (ApproximatelyMatches(anchorCompliance, anchor) && ApproximatelyMatches(stretchCompliance, stretch) &&
        ApproximatelyMatches(bendCompliance, bend) && ApproximatelyMatches(plasticYield, yield) &&
        ApproximatelyMatches(plasticRate, rate))
        return;
    const std::string owner = CarController() ? CarController()->name() : name();
    Log::warning("Vekt_DeformationSolver on '{}' has Material Feel values that do not match its selected '{}' preset — "
                 "either this component was saved before those defaults were retuned, or 'stiffnessPreset' was "
                 "assigned from script instead of calling ApplyStiffnessPreset(preset), which is the only thing that "
                 "writes the five values. Stale compliances can deform far too little (or not at all). Call "
                 "ApplyStiffnessPreset(preset) (or re-select the preset in the inspector) to apply the current values, "
                 "or switch it to Custom to keep yours.",
                 owner, presetName(stiffnessPreset));
}

// Readouts.

int Vekt_DeformationSolver::FrozenIslandCount() const {
    return int(std::ranges::count_if(islands, [](const auto& island) { return island && island->IsFrozen(); }));
}

int Vekt_DeformationSolver::AwakeIslandCount() const {
    return int(std::ranges::count_if(
        islands, [](const auto& island) { return island && island->IsAwake() && !island->IsFrozen(); }));
}

int Vekt_DeformationSolver::AwakeParticleCount() const {
    int count = 0;
    for (const auto& island : islands)
        if (island && island->IsAwake() && !island->IsFrozen()) count += island->ParticleCount();
    return count;
}

bool Vekt_DeformationSolver::HasLiveIslands() const {
    return AwakeIslandCount() > 0;
}

bool Vekt_DeformationSolver::HasRepairSnapshot() const {
    return std::ranges::any_of(islands, [](const auto& island) { return island && island->HasRepairSnapshot(); });
}

// Frozen islands are passed over, since their parts have come off the car and would otherwise hold
// the answer at false. With no islands at all the answer is true.
bool Vekt_DeformationSolver::IsFullySettled() {
    const Ref<Vekt_Damage> damage = DamageOfCar();
    const float tolerance = damage ? damage->minimumVertDistanceForDamagedMesh : 0.002f;
    for (const auto& island : islands)
        if (island && !island->IsFrozen() && !island->IsWithinAuthored(tolerance)) return false;
    return true;
}

// With the budget switched off each solver counts as Full and runs without limits.
Tier Vekt_DeformationSolver::CurrentTier() {
    return Vekt_DeformationBudget::IsEnabled() ? Vekt_DeformationBudget::GetTier(this) : Tier::Full;
}

// Tells whether this solver is the one that writes the meshes: islands must exist and the tier
// must be one that onPhysicsStep solves. Sleeping islands still count.
bool Vekt_DeformationSolver::OwnsMeshes() {
    const Tier tier = CurrentTier();
    return IslandsBuilt() && (tier == Tier::Full || tier == Tier::Softened);
}

std::string Vekt_DeformationSolver::TierReason() {
    return Vekt_DeformationBudget::GetTierReason(this);
}

// Empty slots pass as disposed, and an empty list gives true.
bool Vekt_DeformationSolver::AllBuffersDisposed() const {
    return std::ranges::all_of(islands, [](const auto& island) { return !island || island->IsDisposed(); });
}

// Islands waiting in buildResults count too, so a build under way shows in the figure before its
// islands are published.
int64_t Vekt_DeformationSolver::EstimatedIslandBytes() const {
    int64_t bytes = 0;
    for (const auto& island : islands)
        if (island) bytes += island->EstimatedBytes();
    for (const auto& island : buildResults)
        if (island) bytes += island->EstimatedBytes();
    return bytes;
}

// Spreads the cost of normals over steps by adding the island's index to the step count. With an
// interval of 3, step count 6 serves islands 0 and 3, step count 7 serves 2 and 5, and step count
// 8 serves 1 and 4. The Softened tier gets none of these; its islands get normals when they fall
// asleep.
bool Vekt_DeformationSolver::IsNormalRecalcDue(int islandIndex) const {
    if (const_cast<Vekt_DeformationSolver*>(this)->CurrentTier() == Tier::Softened) return false;
    // Returning here also keeps a zero interval away from the modulo below.
    if (normalRecalcInterval < 2) return true;
    return (islandIndex + solveStepCount) % normalRecalcInterval == 0;
}

// The pointer is borrowed: the solver keeps ownership, and DisposeIslands ends its life. An index
// out of range gives null, as an empty slot does.
Island* Vekt_DeformationSolver::GetIsland(int index) const {
    return index >= 0 && index < int(islands.size()) ? islands[size_t(index)].get() : nullptr;
}

Vekt_DeformationSolver::IslandStats Vekt_DeformationSolver::GetIslandStats(int index) const {
    const Island* island = GetIsland(index);
    if (!island) return {};
    return {island->ParticleCount(), island->ConstraintCount(), island->IsAwake(), island->MaxVelocity()};
}

// Looked up anew on each call, so callers must handle null when the car or its damage part is
// absent.
Ref<Vekt_Damage> Vekt_DeformationSolver::DamageOfCar() {
    const Ref<Vekt_CarController> car = CarController();
    return car ? car->Damage() : nullptr;
}

// The physics step.

void Vekt_DeformationSolver::onPhysicsStep() {
    // The field is public and can be written between two OnValidate calls, so the floor is applied
    // here as well.
    normalRecalcInterval = std::max(normalRecalcInterval, 1);
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    CheckStalePreset();
    const Ref<Vekt_Damage> damage = car->Damage();
    if (!damage) {
        if (!warnedNoDamage)
            Log::warning("Vekt_DeformationSolver on '{}' needs an Vekt_Damage component — idling.", car->name());
        // Silences the message until a damage part has been found again; the reset below then lets
        // a later loss be reported.
        warnedNoDamage = true;
        return;
    }
    warnedNoDamage = false;
    // Tried in each step until built is set, which is how a build spread over several steps moves
    // on. A dormant car starts or continues none.
    if (!built && CurrentTier() != Tier::Dormant) TryBuildIslands(*damage);
    if (IslandsBuilt() && !damage->meshDeformation) {
        // The islands stay built and are still stepped; only the readout and a single warning tell
        // that impacts are not coming in.
        inactiveMeshDeformationDisabled = true;
        if (!warnedMeshDeformationDisabled)
            Log::warning(
                "Vekt_DeformationSolver on '{}' built its islands, but Vekt_Damage.meshDeformation is disabled "
                "— impacts never reach the solver. Enable 'Mesh Deformation' on Vekt_Damage, or remove this "
                "component.",
                car->name());
        warnedMeshDeformationDisabled = true;
    } else {
        inactiveMeshDeformationDisabled = warnedMeshDeformationDisabled = false;
    }
    // The tier is read after the tick, so a change made by the tick counts in this same step.
    Vekt_DeformationBudget::TickIfNeeded();
    const Tier tier = CurrentTier();
    if (tier != previousTier) {
        // Runs before the solve, so islands coming back from a stand-down are rebound to the
        // damage arrays before they are stepped.
        TierTransition(previousTier, tier);
        previousTier = tier;
    }
    if (tier == Tier::Full || tier == Tier::Softened) SolveAwakeIslands(*damage);
    // Repair has no end call of its own: it lasts until no unfrozen island is awake. Without this
    // reset the stiffer anchors would also act on the next impact.
    if (repairMode && AwakeIslandCount() == 0) repairMode = false;
}

// Relies on the order of the enum, where Legacy and everything after it stand down. Only crossing
// that border matters: leaving bakes the shape into the meshes, and coming back rebinds to
// whatever the damage arrays hold by then. A move between two tiers on the same side does nothing
// here.
void Vekt_DeformationSolver::TierTransition(Tier from, Tier to) {
    const bool fromStandsDown = int(from) >= int(Tier::Legacy), toStandsDown = int(to) >= int(Tier::Legacy);
    if (fromStandsDown == toStandsDown) return;
    if (toStandsDown)
        BakeAndSleepAll();
    else if (IslandsBuilt())
        RebindToLoadedState();
}

Island::SolveParams Vekt_DeformationSolver::SolveParameters(float maximumDamage) const {
    Island::SolveParams params;
    params.deltaTime = Time::physicsStep();
    params.substeps = substeps;
    params.iterations = solverIterations;
    params.velocityDamping = velocityDamping;
    params.anchorCompliance = anchorCompliance;
    // Lower compliance means stiffer anchors, so the tenfold cut during repair pulls particles
    // home harder.
    params.anchorComplianceScale = repairMode ? RepairAnchorComplianceScale : 1;
    params.stretchCompliance = stretchCompliance;
    params.bendCompliance = bendCompliance;
    params.plasticYield = plasticYield;
    params.plasticRate = plasticRate;
    params.maximumDamage = maximumDamage;
    params.sleepVelocity = SleepVelocity;
    params.settleTime = settleTime;
    params.maxAwakeTime = maxAwakeTime;
    // Both follow repairMode, so the way back to the authored shape neither counts as new plastic
    // deformation nor gets cut off at maxAwakeTime.
    params.suspendPlasticity = params.suspendAwakeTimeout = repairMode;
    return params;
}

// Works in two passes: the first schedules a job chain for each awake island, the second waits for
// them in order. Completing each island inside the first loop would make the islands run one by
// one. Mesh writes stay in the second pass, on the calling thread.
void Vekt_DeformationSolver::SolveAwakeIslands(Vekt_Damage& damage) {
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (islands.empty() || !(Time::physicsStep() > 0)) return;
    const size_t count = islands.size();
    // The three arrays only grow, and slots from scheduled upward may hold old handles and
    // indices. Loops must therefore stop at scheduled, not at the array size.
    if (pendingHandles.size() < count) {
        pendingHandles.resize(count);
        pendingIslands.resize(count);
        pendingIslandIndices.resize(count);
    }
    const Island::SolveParams params = SolveParameters(damage.maximumDamage);
    int scheduled = 0, awakeParticles = 0;
    for (size_t i = 0; i < count; ++i) {
        Island* island = islands[i].get();
        if (!island || !island->IsAwake()) continue;
        // Restarts at each awake island until one has been scheduled, so the time of islands that
        // had nothing to schedule is left out of the sample.
        if (scheduled == 0) SolveStopwatch().restart();
        Vekt_JobHandle handle;
        if (island->ScheduleStep(params, handle)) {
            // The write-back is chained to the solve and its handle is the one stored, so a single
            // Complete covers both.
            pendingHandles[size_t(scheduled)] = island->ScheduleWriteBack(handle);
            pendingIslands[size_t(scheduled)] = island;
            pendingIslandIndices[size_t(scheduled)] = int(i);
            scheduled += 1;
        }
        awakeParticles += island->ParticleCount();
    }
    if (scheduled == 0) return;
    // Gets the whole batch going before the first Complete below blocks on it.
    Vekt_JobHandle::ScheduleBatchedJobs();
    for (int k = 0; k < scheduled; ++k) {
        pendingHandles[size_t(k)].Complete();
        Island& island = *pendingIslands[size_t(k)];
        island.FinishStep(params);
        // An island that FinishStep has just put to sleep gets its normals now whatever the
        // interval says. It is skipped from the next step on, so it would otherwise keep normals
        // from an earlier shape.
        const bool normalsNow = !island.IsAwake() || IsNormalRecalcDue(pendingIslandIndices[size_t(k)]);
        ApplyIslandToMesh(damage, island, true, normalsNow);
        // Drops the borrowed pointer, so the array keeps no address of an island that may be
        // disposed later.
        pendingIslands[size_t(k)] = nullptr;
    }
    // Advances only in steps that scheduled work, so the stagger of normals follows solved steps
    // rather than elapsed ones.
    solveStepCount += 1;
    Vekt_DeformationBudget::SubmitSolveSample(float(SolveStopwatch().seconds() * 1000), awakeParticles, CurrentTier());
}

// Carries an island's shape first into the damage part's vertex array, then into the mesh. With
// writeBackPrepared it copies what the write-back job has produced, which needs that job to be
// complete; otherwise the island computes the result here.
void Vekt_DeformationSolver::ApplyIslandToMesh(Vekt_Damage& damage, Island& island, bool writeBackPrepared,
                                               bool recalculateNormals) {
    const int index = island.MeshDataIndex();
    if (damage.damagedMeshData.empty() || index < 0 || index >= int(damage.damagedMeshData.size())) return;
    std::vector<Vec3>& target = damage.damagedMeshData[size_t(index)].meshVerts;
    // A false result means there is nothing to pass on, and the mesh is left untouched.
    if (!(writeBackPrepared ? island.CopyWriteBackTo(target) : island.WriteBack(target))) return;
    const Ref<MeshRenderer> renderer = island.BoundMeshFilter();
    if (!renderer || !renderer->mesh()) return;
    Asset<Mesh> mesh = renderer->mesh();
    MeshData& data = mesh->edit();
    // A different vertex count means the renderer now shows another mesh, whose triangles would
    // not fit these positions. The damage array keeps the new shape all the same.
    if (data.positions.size() != target.size()) return;
    data.positions = target;
    if (damage.recalculateNormals && recalculateNormals) damage.RecalculateMeshNormals(*mesh, index);
    if (damage.recalculateBounds) mesh->resetBounds();
}

// Impacts, repair and stand-down.

void Vekt_DeformationSolver::InjectImpact(Vec3 worldPoint, Vec3 worldNormal, float impulse) {
    if (!(impulse > 0)) return;
    // Stored before the checks below, so the readout shows the impulse even when no island can
    // take it.
    lastImpactEnergy = impulse;
    // The radius starts at -1, so impacts are dropped until ResolveImpactRadius has run.
    if (islands.empty() || !(resolvedImpactRadius > 0)) return;
    // With the default scale of 1.75 an impulse of 2 becomes a speed of 3.5.
    const float speed = std::max(impactEnergyScale, 0.0f) * impulse;
    // The length of one substep: a step of 0.02 s with 2 substeps gives 0.01 s.
    const float stepTime = Time::physicsStep() / float(std::max(1, substeps));
    if (!(speed > 0) || !(stepTime > 0)) return;
    // Nothing is tested for distance here; each island with an active mesh gets the same point and
    // radius.
    for (const auto& island : islands)
        if (island && island->BoundMeshFilter() && island->BoundMeshFilter()->object()->activeInHierarchy())
            island->InjectImpact(worldPoint, worldNormal, resolvedImpactRadius, speed, stepTime);
}

// The result is kept, so a later change to impactRadius or to the damage part's radius counts only
// after the next call.
void Vekt_DeformationSolver::ResolveImpactRadius(Vekt_Damage& damage) {
    resolvedImpactRadius = impactRadius >= 0 ? impactRadius : damage.deformationRadius;
}

void Vekt_DeformationSolver::BeginRepair() {
    if (islands.empty()) return;
    for (const auto& island : islands) {
        if (!island) continue;
        // Detached parts froze their islands, and those must take part in the repair too.
        island->Unfreeze();
        island->BeginRepair();
    }
    repairMode = true;
}

bool Vekt_DeformationSolver::RestoreRepairSnapshot() {
    // Repair mode ends even when no snapshot can be restored, so the caller must act on a false
    // result.
    repairMode = false;
    if (islands.empty()) return false;
    const Ref<Vekt_Damage> damage = DamageOfCar();
    bool any = false;
    for (const auto& island : islands) {
        if (!island || !island->HasRepairSnapshot() || !island->RestoreRepairSnapshot()) continue;
        any = true;
        if (damage) ApplyIslandToMesh(*damage, *island);
    }
    return any;
}

// Takes the islands straight to the authored shape without simulating, and unfreezes each one,
// even those that report nothing to snap. True means at least one island moved.
bool Vekt_DeformationSolver::SnapToAuthored() {
    repairMode = false;
    if (islands.empty()) return false;
    const Ref<Vekt_Damage> damage = DamageOfCar();
    bool any = false;
    for (const auto& island : islands) {
        if (!island) continue;
        island->Unfreeze();
        if (!island->SnapToAuthored()) continue;
        any = true;
        if (damage) ApplyIslandToMesh(*damage, *island);
    }
    return any;
}

void Vekt_DeformationSolver::BakeAndSleepAll() {
    repairMode = false;
    const Ref<Vekt_Damage> damage = DamageOfCar();
    for (const auto& island : islands) {
        if (!island) continue;
        // Awake islands are written out before they sleep, since nothing would carry their last
        // shape to the mesh afterwards.
        if (island->IsAwake() && damage) ApplyIslandToMesh(*damage, *island);
        island->ForceSleep();
        // A snapshot from before the stand-down must not be restored over a shape that may change
        // while the solver is idle.
        island->InvalidateRepairSnapshot();
    }
}

// Takes the damage part's arrays as the truth: the original vertices and the damaged ones go to
// each island together, and the result is written back to the mesh. An island whose index lies
// outside either array is skipped, and true means at least one was rebound.
bool Vekt_DeformationSolver::RebindToLoadedState() {
    repairMode = false;
    const Ref<Vekt_Damage> damage = DamageOfCar();
    if (!IslandsBuilt() || !damage) return false;
    bool any = false;
    for (const auto& island : islands) {
        const int index = island ? island->MeshDataIndex() : -1;
        if (index < 0 || index >= int(damage->originalMeshData.size()) || index >= int(damage->damagedMeshData.size()))
            continue;
        if (!island->RebindToLoadedState(&damage->originalMeshData[size_t(index)].meshVerts,
                                         &damage->damagedMeshData[size_t(index)].meshVerts))
            continue;
        any = true;
        ApplyIslandToMesh(*damage, *island);
    }
    return any;
}

void Vekt_DeformationSolver::ReleaseIslandsForMemoryBudget() {
    if (!IslandsBuilt()) return;
    // Baking must come first, because the islands hold the newest shape and disposal destroys it.
    // Clearing built afterwards lets onPhysicsStep build again once the tier allows.
    BakeAndSleepAll();
    DisposeIslands();
    built = false;
}

void Vekt_DeformationSolver::OnPartDetached(Ref<Vekt_CarController> car, Ref<Vekt_DetachablePart> part) {
    // The event reaches every listening solver, so those of other cars drop out here.
    if (!part || !car || car != CarController() || islands.empty()) return;
    const std::vector<Ref<MeshRenderer>> meshes = part->getAllInChildren<MeshRenderer>(Inactive::Include);
    if (meshes.empty()) return;
    const Ref<Vekt_Damage> damage = DamageOfCar();
    for (const auto& island : islands) {
        if (!island || island->IsFrozen() || std::ranges::find(meshes, island->BoundMeshFilter()) == meshes.end())
            continue;
        // A last write without normals, done before the freeze so that the part leaves with its
        // current dents.
        if (damage) ApplyIslandToMesh(*damage, *island, false, false);
        island->Freeze();
    }
}

// Life.

Vekt_DeformationSolver::EnableRoute Vekt_DeformationSolver::KeepRoute(Vekt_Damage* damage) {
    // The checks run from the whole rig down to single islands, and the first that fails names the
    // reason. Rebound is returned only when all of them pass.
    if (!IslandsBuilt()) return EnableRoute::FirstBuild;
    if (!damage) return EnableRoute::RigUnavailable;
    const size_t meshes = damage->meshFilters.size();
    if (meshes == 0 || damage->originalMeshData.size() != meshes || damage->damagedMeshData.size() != meshes)
        return EnableRoute::RebuiltRigReshaped;
    if (!(builtWeldEpsilon == weldEpsilon) || builtMaxParticlesPerMesh != maxParticlesPerMesh)
        return EnableRoute::RebuiltBuildParamsChanged;
    // A frozen island belongs to a part that came off, and a rebuild starts without that state.
    if (FrozenIslandCount() > 0) return EnableRoute::RebuiltFrozenIslands;
    for (const auto& island : islands) {
        if (!island || island->IsDisposed()) return EnableRoute::RebuiltBindingInvalid;
        const int index = island->MeshDataIndex();
        if (index < 0 || size_t(index) >= meshes) return EnableRoute::RebuiltBindingInvalid;
        const Ref<MeshRenderer>& renderer = damage->meshFilters[size_t(index)];
        // The live mesh, the original array and the damaged array must all have the island's
        // vertex count, since the rebind works vertex by vertex.
        if (!renderer || !renderer->mesh() || renderer->mesh()->vertexCount() != island->VertexCount() ||
            int(damage->originalMeshData[size_t(index)].meshVerts.size()) != island->VertexCount() ||
            int(damage->damagedMeshData[size_t(index)].meshVerts.size()) != island->VertexCount())
            return EnableRoute::RebuiltBindingInvalid;
    }
    return EnableRoute::Rebound;
}

void Vekt_DeformationSolver::onEnable() {
    Vekt_Component::onEnable();
    repairMode = false;
    const Ref<Vekt_Damage> damage = DamageOfCar();
    const EnableRoute route = KeepRoute(damage.get());
    if (route == EnableRoute::Rebound) {
        // KeepRoute gives Rebound only for a damage part that exists, so the pointer can be used
        // here without a check.
        ResolveImpactRadius(*damage);
        if (RebindToLoadedState()) {
            lastEnableRoute = EnableRoute::Rebound;
            if (verboseLog())
                Log::info(
                    "Vekt_DeformationSolver on '{}' rebound {} island(s) in place on enable, impact radius {:.3f} m.",
                    CarController()->name(), islands.size(), resolvedImpactRadius);
        } else {
            // The rig looked right but no island accepted the arrays, so this ends like any other
            // rebuild.
            lastEnableRoute = EnableRoute::RebuiltBindingInvalid;
            DisposeIslands();
            built = false;
        }
    } else {
        lastEnableRoute = route;
        DisposeIslands();
        // The build itself is left to the following physics steps.
        built = false;
    }
    if (!m_listening) {
        Vekt_Events::OnVektPartDetached.add(this, &Vekt_DeformationSolver::OnPartDetached);
        m_listening = true;
    }
    Vekt_DeformationBudget::Register(this);
    // Starting from Full makes the first step treat a stand-down tier as a change, so kept islands
    // are baked and put to sleep.
    previousTier = Tier::Full;
}

void Vekt_DeformationSolver::onDisable() {
    Vekt_DeformationBudget::Deregister(this);
    Vekt_Component::onDisable();
    if (m_listening) {
        Vekt_Events::OnVektPartDetached.remove(this, &Vekt_DeformationSolver::OnPartDetached);
        m_listening = false;
    }
    // A half-finished build is thrown away, and the next enable starts it afresh.
    if (BuildInProgress()) {
        AbortIncrementalBuild();
        built = false;
    }
    // Finished islands stay in memory, asleep, so that the next enable can rebind them instead of
    // rebuilding.
    BakeAndSleepAll();
}

void Vekt_DeformationSolver::onDestroy() {
    DisposeIslands();
}

// Stops a running build first, then releases the islands and clears the arrays that point into
// them. It leaves built alone, so a caller that wants a rebuild must clear the flag itself.
void Vekt_DeformationSolver::DisposeIslands() {
    AbortIncrementalBuild();
    for (const auto& island : islands)
        if (island) island->Dispose();
    islands.clear();
    pendingHandles.clear();
    pendingIslands.clear();
    pendingIslandIndices.clear();
}
