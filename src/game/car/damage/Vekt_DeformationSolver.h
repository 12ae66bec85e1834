/*
 * Declares the soft-body solver of a car together with the state of its background build. Impacts
 * enter through InjectImpact, the physics step solves the awake islands, and ApplyIslandToMesh
 * carries the result to the damage part and the mesh. Enabling either rebinds existing islands to
 * the damage arrays or drops them for a rebuild in later steps; disabling bakes them and puts them
 * to sleep. Repair mode is shared by all islands of the car and changes how the step treats
 * anchors and plasticity.
 */
#pragma once

#include "engine/core/Jobs.h"
#include "game/car/Vekt_Component.h"
#include "game/car/damage/deformation/Vekt_DeformationIsland.h"
#include "game/car/damage/deformation/Vekt_DeformationTier.h"

#include <cmath>
#include <limits>

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine

class Vekt_Damage;
class Vekt_DetachablePart;
class Vekt_WheelCollider;

/// Gives its car a soft body: one island a deformable mesh, built in the background once the car is in the scene,
/// dented by the damage part's impacts, stepped every physics step while awake, and written back into the damage
/// part's vertex arrays and the meshes. The deformation budget sets how much of it the car may afford.
class Vekt_DeformationSolver : public Vekt_Component {
public:
    static constexpr int kOrder = 10;

    enum class BodyStiffnessPreset { Soft, Standard, Stiff, Custom };
    /// How the last enable treated the islands it had.
    enum class EnableRoute {
        // Also the answer after islands were released or a build was aborted, since only the
        // presence of built islands is checked.
        FirstBuild,
        // The only route that keeps the islands; the others dispose them.
        Rebound,
        RigUnavailable,
        // The damage part has no meshes, or its vertex arrays no longer number as many as its
        // meshes.
        RebuiltRigReshaped,
        RebuiltBuildParamsChanged,
        RebuiltFrozenIslands,
        // Also set when the checks pass but no island accepts the rebind.
        RebuiltBindingInvalid
    };

    static constexpr float SleepVelocity = 0.001f; ///< Peak particle speed below which an island settles.
    // Handed to the islands in place of 1 while repairMode holds.
    static constexpr float RepairAnchorComplianceScale = 0.1f;

    int solverIterations = 6;
    int substeps = 1;
    float velocityDamping = 0.94f;
    float settleTime = 0.5f;
    float maxAwakeTime = 3;
    int normalRecalcInterval = 3; ///< Normals of an awake island every this many steps, staggered over islands.
    // Writing this field alone moves none of the five values below; OnValidate or
    // ApplyStiffnessPreset does that.
    BodyStiffnessPreset stiffnessPreset = BodyStiffnessPreset::Standard;
    float anchorCompliance = 0.002f;
    float stretchCompliance = 1e-6f;
    float bendCompliance = 1e-4f;
    float plasticYield = 0.002f;
    float plasticRate = 0.9f;
    // Matches the defaults above from the start, so the first OnValidate of a new component does
    // not overwrite edited values with the Standard row.
    BodyStiffnessPreset lastAppliedPreset = BodyStiffnessPreset::Standard;
    float impactRadius = -1; ///< -1 takes the damage part's radius.
    float impactEnergyScale = 1.75f;
    // Read when islands are built, like maxParticlesPerMesh, so changing either makes the next
    // enable rebuild them.
    float weldEpsilon = 0.0001f;
    int maxParticlesPerMesh = 6000;
    bool asyncIslandBuild = true;
    int islandsPerBuildStep = 2; ///< 0 finishes all that remain.
    bool instantRepair = false;
    float repairSettleTimeout = 6;

    // Run-time state that tools read.
    int solveStepCount = 0;
    // Set by BeginRepair and cleared by restore, snap, bake, rebind, enable, or the step in which
    // no island is awake any more.
    bool repairMode = false;
    // The raw impulse, before impactEnergyScale is applied.
    float lastImpactEnergy = 0;
    EnableRoute lastEnableRoute = EnableRoute::FirstBuild;

    Vekt_DeformationSolver();
    Vekt_DeformationSolver(const Vekt_DeformationSolver& other);
    ~Vekt_DeformationSolver() override;

    /// What an edit does: a named preset that was not written yet is applied, then the values are kept in range.
    void OnValidate();
    void ApplyStiffnessPreset(BodyStiffnessPreset preset);
    static bool TryGetPresetValues(BodyStiffnessPreset preset, float& anchor, float& stretch, float& bend, float& yield,
                                   float& rate);
    static bool ApproximatelyMatches(float a, float b);

    void InjectImpact(Vec3 worldPoint, Vec3 worldNormal, float impulse);
    void BeginRepair();
    // True when at least one island went back to its snapshot.
    bool RestoreRepairSnapshot();
    bool SnapToAuthored();
    void BakeAndSleepAll();
    bool RebindToLoadedState();
    void ReleaseIslandsForMemoryBudget();

    bool IsNormalRecalcDue(int islandIndex) const;
    Vekt_DeformationIsland* GetIsland(int index) const;
    struct IslandStats {
        int particleCount = 0, constraintCount = 0;
        bool awake = false;
        float peakSpeed = 0;
    };
    IslandStats GetIslandStats(int index) const;
    // For calls outside the solve, where no write-back job has run: the vertices are computed on
    // the spot and normals are brought up to date.
    void ApplyIslandToMesh(Vekt_Damage& damage, Vekt_DeformationIsland& island) {
        ApplyIslandToMesh(damage, island, false, true);
    }
    void ApplyIslandToMesh(Vekt_Damage& damage, Vekt_DeformationIsland& island, bool writeBackPrepared,
                           bool recalculateNormals);

    // The flag alone is not enough, since a build can be marked done while the list is empty.
    bool IslandsBuilt() const { return built && !islands.empty(); }
    int IslandCount() const { return int(islands.size()); }
    int FrozenIslandCount() const;
    int AwakeIslandCount() const;
    int AwakeParticleCount() const;
    bool HasLiveIslands() const;
    bool HasRepairSnapshot() const;
    bool IsFullySettled();
    Vekt_DeformationTier CurrentTier();
    bool OwnsMeshes();
    std::string TierReason();
    float ResolvedImpactRadius() const { return resolvedImpactRadius; }
    float LastImpactEnergy() const { return lastImpactEnergy; }
    int SolveStepCount() const { return solveStepCount; }
    EnableRoute LastEnableRoute() const { return lastEnableRoute; }
    bool IsRepairing() const { return repairMode; }
    bool InactiveMeshDeformationDisabled() const { return inactiveMeshDeformationDisabled; }
    bool AllBuffersDisposed() const;
    int64_t EstimatedIslandBytes() const;

    // The build pipeline.
    bool BuildInProgress() const { return buildQueue.has_value(); }
    bool AsyncBuildActive() const { return buildQueue && activeBuildAsync; }
    // Reads 0 outside a build, whatever the cursor was left at.
    int BuildCompletedCount() const { return buildQueue ? buildCursor : 0; }
    int BuildTotalCount() const { return buildQueue ? int(buildQueue->size()) : 0; }
    static bool AsyncIslandBuildSupported();
    static int AsyncIslandWorkerCapacity();

    void onEnable();
    void onDisable();
    void onDestroy();
    void onPhysicsStep();

private:
    // Held through a shared pointer by both the work entry and the dispatched build, so it lives
    // until the last of them lets go.
    struct AsyncBlueprintResult {
        int generation = 0;
        std::shared_ptr<Vekt_DeformationIsland::IslandBlueprint> blueprint;
        std::exception_ptr exception;
        bool canceled = false;
    };
    struct AsyncBlueprintWork {
        int meshDataIndex = 0;
        Ref<MeshRenderer> meshFilter;
        // A borrowed pointer that does not keep the mesh alive.
        const Mesh* sourceMesh = nullptr;
        int generation = 0;
        Task task;
        std::shared_ptr<AsyncBlueprintResult> result;
    };

    Ref<Vekt_Damage> DamageOfCar();
    void CheckStalePreset();
    void TierTransition(Vekt_DeformationTier from, Vekt_DeformationTier to);
    void SolveAwakeIslands(Vekt_Damage& damage);
    void ResolveImpactRadius(Vekt_Damage& damage);
    EnableRoute KeepRoute(Vekt_Damage* damage);
    void DisposeIslands();
    void OnPartDetached(Ref<Vekt_CarController> car, Ref<Vekt_DetachablePart> part);
    Vekt_DeformationIsland::SolveParams SolveParameters(float maximumDamage) const;

    void TryBuildIslands(Vekt_Damage& damage);
    bool BeginIncrementalBuild(Vekt_Damage& damage);
    void AdvanceIncrementalBuild(Vekt_Damage& damage);
    void AdvanceSynchronousBuild(Vekt_Damage& damage, bool verbose);
    void BeginAsyncBlueprintBuild(Vekt_Damage& damage);
    // Static and fed through shared pointers, so the dispatched work needs no solver object to
    // read from or write to.
    static Task DispatchBlueprintBuild(std::shared_ptr<Vekt_DeformationIsland::MeshBuildInput> input, int generation,
                                       std::shared_ptr<std::atomic<bool>> cancellation,
                                       std::shared_ptr<AsyncBlueprintResult> result);
    void AdvanceAsyncBlueprintBuild(Vekt_Damage& damage, bool verbose);
    bool ValidateBuildQueueEntry(Vekt_Damage* damage, int index);
    // Takes over ownership of the island.
    void RecordBuiltIsland(int index, Ref<MeshRenderer> meshFilter, std::unique_ptr<Vekt_DeformationIsland> island,
                           bool verbose);
    void PublishIncrementalBuild(Vekt_Damage& damage, bool verbose);
    void CaptureBuildSeedState(Vekt_Damage& damage);
    void ClearBuildSeedState();
    bool RefreshBuildSeedStateBeforePublish(Vekt_Damage* damage);
    void FallBackToSynchronousBuild(std::string_view reason, std::exception_ptr error);
    void CancelAsyncWork();
    void ReleaseCompletedAsyncWork();
    void AbortIncrementalBuild();
    static bool IsWheelMesh(const MeshRenderer& meshFilter, const std::vector<Ref<Vekt_WheelCollider>>& wheels);
    int BuildQuota() const;

    bool warnedNoDamage = false, warnedMeshDeformationDisabled = false;
    bool checkedStalePreset = false;
    // Meaningful only once checkedStalePreset is set.
    BodyStiffnessPreset checkedStalePresetValue = BodyStiffnessPreset::Standard;
    // Owns the islands. Slots may be empty, so each loop checks for null, and an island finds its
    // vertex arrays by MeshDataIndex rather than by its slot.
    Transient<std::vector<std::unique_ptr<Vekt_DeformationIsland>>> islands;
    // This array and the next two run in parallel, with one slot for each island scheduled in the
    // current step.
    Transient<std::vector<Vekt_JobHandle>> pendingHandles;
    Transient<std::vector<Vekt_DeformationIsland*>> pendingIslands;
    Transient<std::vector<int>> pendingIslandIndices;
    // Clearing it makes onPhysicsStep try to build again.
    bool built = false;

    // Holding a value is itself the sign that a build is in progress, even if the list is empty.
    Transient<std::optional<std::vector<int>>> buildQueue;
    Transient<std::vector<std::unique_ptr<Vekt_DeformationIsland>>> buildResults;
    int buildCursor = 0;
    Transient<std::vector<AsyncBlueprintWork>> asyncBlueprintWork;
    // Shared with the dispatched work, so cancelling reaches a build that is already running.
    Transient<std::shared_ptr<std::atomic<bool>>> asyncBuildCancellation;
    int asyncBuildGeneration = 0;
    bool activeBuildAsync = false;
    bool warnedAsyncBuildFallback = false;
    // Untyped, so these two can serve only to compare identity and not to read the data.
    const void* buildOriginalMeshDataReference = nullptr;
    const void* buildDamagedMeshDataReference = nullptr;
    int buildDamageStamp = 0;
    bool buildRepaired = true, buildDeformed = false, buildRepairPending = false;
    Vekt_DeformationIsland::BuildParams activeBuildParams;

    float resolvedImpactRadius = -1;
    // NaN equals nothing, so until a build records its value the comparison in KeepRoute cannot
    // pass as unchanged.
    float builtWeldEpsilon = std::numeric_limits<float>::quiet_NaN();
    int builtMaxParticlesPerMesh = -1;
    bool inactiveMeshDeformationDisabled = false;
    // The tier of the previous physics step, against which a change is detected.
    Vekt_DeformationTier previousTier = Vekt_DeformationTier::Full;
    // Keeps repeated enables from adding the detach handler twice.
    bool m_listening = false;
};
