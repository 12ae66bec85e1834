#pragma once

#include "engine/Prelude.h"
#include "game/car/damage/deformation/Vekt_JobHandle.h"

#include <cstdint>

namespace engine {
class MeshRenderer;
} // namespace engine

/// The soft body of one deformable mesh of a car. Welded vertices become unit-mass particles, tied by stretch
/// constraints along triangle edges and bend constraints across shared edges, and each held to an anchor, its plastic
/// rest place. Impacts give particles velocity, a compliant position solver moves them, plasticity keeps the dents,
/// and each vertex is written back moved as far as its particle moved since the build. All in the mesh's own space.
class Vekt_DeformationIsland {
public:
    static constexpr float MINIMUM_REST_LENGTH = 1e-7f;
    static constexpr float MINIMUM_PROJECTION_LENGTH = 1e-9f;
    static constexpr float MAXIMUM_SANE_SQR_DISTANCE = 1e12f;
    static constexpr int MINIMUM_HASH_BUCKETS = 16;
    static constexpr int MAXIMUM_HASH_BUCKETS = 65536;
    static constexpr int WRITE_BACK_INNER_BATCH = 256;

    struct ConstraintPair {
        int particleA = 0;
        int particleB = 0;
        bool operator==(const ConstraintPair&) const = default;
    };

    struct CellKey {
        int x = 0, y = 0, z = 0;
        bool operator==(const CellKey&) const = default;
        int GetHashCode() const;
    };
    struct CellKeyHash {
        size_t operator()(const CellKey& key) const { return size_t(uint32_t(key.GetHashCode())); }
    };

    /// What the solver hands in for one physics step.
    struct SolveParams {
        float deltaTime = 0; ///< Seconds of one physics step.
        int substeps = 1;
        int iterations = 1;
        float velocityDamping = 1;
        float anchorCompliance = 0;
        float anchorComplianceScale = 1;
        float stretchCompliance = 0;
        float bendCompliance = 0;
        float plasticYield = 0;
        float plasticRate = 0;
        float maximumDamage = 0;
        float sleepVelocity = 0;
        float settleTime = 0;
        float maxAwakeTime = 0;
        bool suspendPlasticity = false;
        bool suspendAwakeTimeout = false;
    };

    /// One step of one island; works in place on the island's buffers.
    struct IslandStepJob {
        Vec3* positions = nullptr;
        Vec3* previousPositions = nullptr;
        Vec3* anchors = nullptr;
        const Vec3* authored = nullptr;
        const ConstraintPair* pairs = nullptr;
        float* restLengths = nullptr;
        const int* batchStarts = nullptr;
        const int* batchCounts = nullptr;
        const int* batchStretchCounts = nullptr;
        float* anchorLambdas = nullptr;
        float* constraintLambdas = nullptr;
        float* results = nullptr;
        int particleCount = 0, constraintCount = 0, batchCount = 0, substeps = 0, iterations = 0;
        float subDeltaTime = 0, damping = 0, anchorAlpha = 0, stretchAlpha = 0, bendAlpha = 0;
        float plasticYield = 0, plasticRate = 0, maximumDamage = 0;
        bool applyPlasticity = false;

        void Execute() const;

    private:
        void ProjectAnchors() const;
        void ProjectDistances(int first, int end, float alpha) const;
        void ApplyPlasticity() const;
        void ClampToAuthored() const;
        float MeasureAndRecover() const;
    };

    /// One vertex a work item.
    struct IslandWriteBackJob {
        const Vec3* positions = nullptr;
        const Vec3* buildPositions = nullptr;
        const int* vertexParticles = nullptr;
        const Vec3* vertexBuildPositions = nullptr;
        Vec3* output = nullptr;

        void Execute(int vertex) const {
            const int particle = vertexParticles[vertex];
            output[vertex] = positions[particle] - buildPositions[particle] + vertexBuildPositions[vertex];
        }
    };

    // The topology build, in three steps so that the middle one can run on a worker.
    struct BuildParams {
        float weldEpsilon = 0.0001f; ///< Metres.
        int maxParticlesPerMesh = 6000;
        static BuildParams Default() { return {}; }
    };

    /// Copied from the mesh on the main thread; read-only afterwards.
    struct MeshBuildInput {
        std::vector<Vec3> authoredSnapshot;
        std::vector<Vec3> currentSnapshot;
        std::vector<std::vector<int>> submeshTriangles;
        int vertexCount = 0;
        float weldEpsilon = 0;
        int maxParticlesPerMesh = 0;
        bool valid = false;
    };

    struct IslandBlueprint {
        std::vector<int> vertexToParticle;
        std::vector<ConstraintPair> sortedPairs;
        std::vector<float> sortedRestLengths;
        std::vector<int> batchStarts, batchCounts, batchStretchCounts;
        std::vector<Vec3> particlePositions;
        std::vector<Vec3> particleAuthored;
        std::vector<Vec3> vertexBuildPositions;
        int particleCount = 0, constraintCount = 0, vertexCount = 0, batchCount = 0;
    };

    /// Main thread. Never null: `valid` says whether it can be built.
    static std::shared_ptr<MeshBuildInput> Prefetch(Ref<MeshRenderer> meshFilter, const std::vector<Vec3>* authored,
                                                    const std::vector<Vec3>* current, BuildParams params);
    /// Any thread; touches nothing but the input.
    static std::shared_ptr<IslandBlueprint> BuildBlueprint(const std::shared_ptr<MeshBuildInput>& input);
    /// Main thread.
    static std::unique_ptr<Vekt_DeformationIsland> FinalizeBuild(Ref<MeshRenderer> meshFilter,
                                                                 const std::shared_ptr<IslandBlueprint>& blueprint);
    static std::unique_ptr<Vekt_DeformationIsland> Build(Ref<MeshRenderer> meshFilter,
                                                         const std::vector<Vec3>* authored,
                                                         const std::vector<Vec3>* current, BuildParams params);

    // The build's steps, open for tests.
    static int WeldVertices(std::span<const Vec3> vertices, float epsilon, std::vector<int>& vertexToParticle);
    static std::vector<Vec3> AccumulateCentroids(std::span<const Vec3> vertices, std::span<const int> vertexToParticle,
                                                 int particleCount);
    static int BuildDecimationClusters(std::span<const Vec3> positions, int count, int maximum,
                                       std::vector<int>& clusterOf);
    static int CountOccupiedCells(std::span<const Vec3> positions, Vec3 min, float longest, int resolution);
    static void BuildConstraints(const std::vector<std::vector<int>>& triangles, std::span<const int> vertexToParticle,
                                 int vertexCount, std::vector<ConstraintPair>& pairs, std::vector<uint8_t>& bendFlags);
    static uint64_t EdgeKey(int a, int b);
    static int ColorConstraints(std::span<const ConstraintPair> pairs, int particleCount, std::vector<int>& colors);
    static bool IsColorUsed(std::span<const uint64_t> mask, int words, int particle, int color);
    static void MarkColorUsed(std::span<uint64_t> mask, int words, int particle, int color);
    static void SortConstraintsByColor(std::span<const ConstraintPair> pairs, std::span<const float> restLengths,
                                       std::span<const uint8_t> bendFlags, std::span<const int> colors, int colorCount,
                                       IslandBlueprint& blueprint);

    Vekt_DeformationIsland() = default;
    Vekt_DeformationIsland(const Vekt_DeformationIsland&) = delete;
    Vekt_DeformationIsland& operator=(const Vekt_DeformationIsland&) = delete;

    Ref<MeshRenderer> BoundMeshFilter() const { return meshFilter; }
    /// Never the same for two islands, though a new one may take the place in memory of one that is gone: how a
    /// caller tells an island rebuilt from one bound again.
    uint64_t Serial() const { return serial; }
    int ParticleCount() const { return particleCount; }
    int ConstraintCount() const { return constraintCount; }
    int VertexCount() const { return vertexCount; }
    int BatchCount() const { return batchCount; }
    bool IsAwake() const { return awake; }
    float MaxVelocity() const { return maxVelocity; }
    int MeshDataIndex() const { return meshDataIndex; }
    void SetMeshDataIndex(int index) { meshDataIndex = index; }
    bool HasRepairSnapshot() const { return hasRepairSnapshot; }
    bool IsFrozen() const { return frozen; }
    bool IsCreated() const { return created; }
    bool IsDisposed() const { return !created; }
    int64_t EstimatedBytes() const { return estimatedBytes; }

    std::span<const Vec3> ParticlePositions() const { return particlePositions; }
    std::span<const Vec3> ParticlePreviousPositions() const { return particlePreviousPositions; }
    std::span<const Vec3> ParticleAnchors() const { return particleAnchors; }
    std::span<const Vec3> ParticleAuthoredPositions() const { return particleAuthored; }
    std::span<const Vec3> ParticleBuildPositions() const { return particleBuildPositions; }
    std::span<const ConstraintPair> ConstraintPairs() const { return constraintPairs; }
    std::span<const float> ConstraintRestLengths() const { return constraintRestLengths; }
    std::span<const int> BatchStarts() const { return batchStarts; }
    std::span<const int> BatchCounts() const { return batchCounts; }
    std::span<const int> BatchStretchCounts() const { return batchStretchCounts; }
    std::span<const int> VertexParticles() const { return vertexParticles; }
    std::span<const Vec3> VertexBuildPositions() const { return vertexBuildPositions; }
    std::span<const Vec3> AnchorSnapshot() const { return anchorSnapshot; }
    std::span<const float> RestLengthSnapshot() const { return restLengthSnapshot; }
    std::span<const Vec3> PositionSnapshot() const { return positionSnapshot; }

    /// Creates every buffer for the sizes set; once, by the build.
    void Allocate();
    void Wake();
    void ForceSleep();

    bool TryBuildStepJob(const SolveParams& params, IslandStepJob& job);
    bool ScheduleStep(const SolveParams& params, Vekt_JobHandle& handle);
    /// Runs one step at once on this thread. False when no step could be built.
    bool Step(const SolveParams& params);
    void FinishStep(const SolveParams& params);

    bool TryBuildWriteBackJob(IslandWriteBackJob& job);
    Vekt_JobHandle ScheduleWriteBack(const Vekt_JobHandle& dependency);
    bool WriteBack(std::vector<Vec3>& target);
    bool CopyWriteBackTo(std::vector<Vec3>& target) const;

    /// Gives the particles within the radius of the point a push along the normal; false when none was hit.
    bool InjectImpact(Vec3 worldPoint, Vec3 worldNormal, float radius, float speed, float stepTime);

    void EnsureSpatialHash(float cellSize);
    void BuildSpatialHash(float cellSize);
    int NextVisitStamp();
    static int BucketOf(Vec3 position, double inverseCell, int mask);
    static int HashCell(int x, int y, int z);
    static int FloorToCell(float value, double inverseCell);

    void BeginRepair();
    bool RestoreRepairSnapshot();
    bool SnapToAuthored();
    void InvalidateRepairSnapshot() { hasRepairSnapshot = false; }
    void Freeze();
    void Unfreeze() { frozen = false; }
    /// The stored (possibly dented) shape becomes the rest shape, as at build time.
    bool RebindToLoadedState(const std::vector<Vec3>* authoredVertices, const std::vector<Vec3>* currentVertices);
    void SeedParticlesFromVertices(std::span<const Vec3> vertices, std::vector<int>& counts,
                                   std::vector<Vec3>& destination) const;
    bool IsWithinAuthored(float tolerance) const;
    float MaxDisplacementFromAuthored() const;
    void Dispose();

    /// For the hash's tests: how often it was rebuilt.
    int HashBuildCount() const { return hashBuildCount; }
    /// For tests that need the stamps near their wrap.
    void SetVisitCounterForTesting(int value) { hashVisitCounter = value; }

    // Sizes, fixed at creation.
    int particleCount = 0, constraintCount = 0, vertexCount = 0, batchCount = 0;

private:
    static uint64_t NextSerial();
    void RestRestLengthsTo(std::span<const Vec3> positions);

    uint64_t serial = NextSerial();

    Ref<MeshRenderer> meshFilter;
    std::vector<Vec3> particlePositions, particlePreviousPositions, particleAnchors, particleAuthored,
        particleBuildPositions;
    std::vector<ConstraintPair> constraintPairs;
    std::vector<float> constraintRestLengths;
    std::vector<int> batchStarts, batchCounts, batchStretchCounts;
    std::vector<float> anchorLambdas, constraintLambdas;
    std::vector<int> hashBucketStarts, hashBucketCursors, hashParticleIndices, hashVisitStamps;
    std::vector<int> vertexParticles;
    std::vector<Vec3> vertexBuildPositions, vertexOutput;
    std::vector<float> stepResults;
    std::vector<Vec3> anchorSnapshot;
    std::vector<float> restLengthSnapshot;
    std::vector<Vec3> positionSnapshot;

    bool created = false;
    bool awake = false;
    float maxVelocity = 0;
    int64_t estimatedBytes = 0;
    int meshDataIndex = -1;
    float settleAccumulator = 0;
    float awakeAccumulator = 0;
    bool hasRepairSnapshot = false;
    bool frozen = false;
    int positionsVersion = 0;
    int hashBucketCount = 0;
    int hashVisitCounter = 0;
    float hashCellSize = 0;
    int hashPositionsVersion = -1;
    bool hashBuilt = false;
    int hashBuildCount = 0;

    friend struct IslandBuilder;
};
