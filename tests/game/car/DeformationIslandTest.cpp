#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/damage/Vekt_Octree.h"
#include "game/car/damage/deformation/Vekt_DeformationIsland.h"

#include "support/EngineTest.h"

#include <atomic>

namespace {

using Island = Vekt_DeformationIsland;

TEST(OctreeTest, FindsTheNearestRestVertexAndSplitsPastItsLimit) {
    Vekt_Octree empty(Bounds({}, Vec3::one()));
    EXPECT_EQ(empty.FindNearestVertex({3, 3, 3}), Vec3());

    Vekt_Octree tree(Bounds({}, Vec3::one() * 2));
    for (int i = 0; i < 5000; ++i)
        tree.Insert({-0.9f + 1.8f * float(i % 50) / 49, 0.5f, -0.9f + 1.8f * float(i / 50) / 99});
    EXPECT_TRUE(tree.root.IsLeaf());
    tree.Insert({0.8f, -0.8f, 0.8f});
    ASSERT_FALSE(tree.root.IsLeaf());
    EXPECT_TRUE(tree.root.vertices.empty());
    EXPECT_EQ(tree.FindNearestVertex({0.81f, -0.9f, 0.79f}), Vec3(0.8f, -0.8f, 0.8f));
    // Far outside the box it still answers.
    EXPECT_EQ(tree.FindNearestVertex({100, -100, 100}), Vec3(0.8f, -0.8f, 0.8f));

    // A vertex on the plane between two children goes to the lower-numbered one.
    Vekt_Octree small(Bounds({}, Vec3::one() * 2));
    small.maxVerticesPerNode = 1;
    small.Insert({0.5f, 0.5f, 0.5f});
    small.Insert({0, -0.5f, -0.5f});
    ASSERT_FALSE(small.root.IsLeaf());
    EXPECT_EQ((*small.root.children)[0].vertices.size(), 1u);
    EXPECT_EQ((*small.root.children)[7].vertices.size(), 1u);
}

/// A flat sheet of n by n quads on the xz plane, one unit a side.
struct Sheet {
    std::vector<Vec3> vertices;
    std::vector<std::vector<int>> triangles{{}};

    explicit Sheet(int n, float size = 1) {
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x)
                vertices.push_back({size * float(x) / float(n), 0, size * float(z) / float(n)});
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
                triangles[0].insert(triangles[0].end(), {a, c, b, b, c, d});
            }
    }

    std::shared_ptr<Island::MeshBuildInput> input(int maxParticles = 6000) const {
        auto made = std::make_shared<Island::MeshBuildInput>();
        made->authoredSnapshot = made->currentSnapshot = vertices;
        made->submeshTriangles = triangles;
        made->vertexCount = int(vertices.size());
        made->weldEpsilon = 0.0001f;
        made->maxParticlesPerMesh = maxParticles;
        made->valid = true;
        return made;
    }
};

TEST(JobHandleTest, RunsEachChainInOrderOnlyOnceTheBatchIsReleased) {
    std::array<std::atomic<int>, 8> steps{}, writes{};
    std::vector<Vekt_JobHandle> handles;
    for (int round = 0; round < 3; ++round) { // the second and third reuse pooled chains
        handles.clear();
        for (size_t i = 0; i < steps.size(); ++i) {
            const Vekt_JobHandle step = Vekt_JobHandle::Schedule([&, i] { steps[i] += 1; });
            handles.push_back(
                Vekt_JobHandle::Schedule([&, i] { writes[i] = steps[i].load(); }, step)); // sees its own step done
        }
        EXPECT_EQ(steps[0], round) << "nothing runs before the release";
        Vekt_JobHandle::ScheduleBatchedJobs();
        for (Vekt_JobHandle& handle : handles) handle.Complete();
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i], round + 1);
            EXPECT_EQ(writes[i], round + 1);
        }
    }

    // Completing an unreleased handle runs its batch; what the work threw comes back there, once.
    Vekt_JobHandle failing = Vekt_JobHandle::Schedule([] { throw std::runtime_error("torn"); });
    EXPECT_THROW(failing.Complete(), std::runtime_error);
    EXPECT_TRUE(failing.IsEmpty());
    // After a handle that has run, new work needs no wait and still runs.
    const Vekt_JobHandle done = Vekt_JobHandle::Schedule([&] { steps[0] += 1; });
    Vekt_JobHandle::ScheduleBatchedJobs();
    Vekt_JobHandle after = Vekt_JobHandle::Schedule([&] { steps[0] += 10; }, done);
    after.Complete();
    EXPECT_EQ(steps[0], 3 + 11);
}

TEST(IslandBuildTest, WeldsWithinEpsilonOnly) {
    const float e = 0.25f;
    std::vector<int> map;
    // Exactly e apart, and across a cell boundary.
    EXPECT_EQ(Island::WeldVertices(std::vector<Vec3>{{0.125f, 0, 0}, {0.375f, 0, 0}}, e, map), 1);
    EXPECT_EQ(Island::WeldVertices(std::vector<Vec3>{{0, 0, 0}, {e * 1.01f, 0, 0}}, e, map), 2);
    // Measured from the first vertex of a particle, not a running mean.
    EXPECT_EQ(Island::WeldVertices(std::vector<Vec3>{{0, 0, 0}, {0.2f, 0, 0}, {0.4f, 0, 0}}, e, map), 2);
    EXPECT_EQ(map, (std::vector<int>{0, 0, 1}));
}

TEST(IslandBuildTest, ClustersOnlyPastTheLimit) {
    const Sheet sheet(9); // 100 vertices
    auto input = sheet.input(100);
    EXPECT_EQ(Island::BuildBlueprint(input)->particleCount, 100);
    input = sheet.input(99);
    const auto clustered = Island::BuildBlueprint(input);
    EXPECT_LE(clustered->particleCount, 99);
    EXPECT_GT(clustered->particleCount, 1);

    // All in one spot: one particle.
    std::vector<int> clusterOf;
    EXPECT_EQ(Island::BuildDecimationClusters(std::vector<Vec3>(5, Vec3(1, 2, 3)), 5, 2, clusterOf), 1);
    // A limit of 0 and an epsilon of 0 are raised.
    Sheet tiny(1);
    const auto prefetched = Island::Prefetch(nullptr, &tiny.vertices, &tiny.vertices, {0, 0});
    EXPECT_FALSE(prefetched->valid);
}

TEST(IslandBuildTest, BendsAcrossSharedEdgesAndColoursIntoDisjointBatches) {
    // Two triangles on one edge, and a third on it.
    std::vector<Island::ConstraintPair> pairs;
    std::vector<uint8_t> bends;
    const std::vector<int> identity{0, 1, 2, 3, 4};
    Island::BuildConstraints({{0, 1, 2, 1, 0, 3}}, identity, 5, pairs, bends);
    ASSERT_EQ(pairs.size(), 6u);
    EXPECT_EQ(pairs.back(), (Island::ConstraintPair{2, 3}));
    EXPECT_EQ(bends.back(), 1);
    pairs.clear(), bends.clear();
    Island::BuildConstraints({{0, 1, 2, 1, 0, 3, 0, 1, 4}}, identity, 5, pairs, bends);
    EXPECT_EQ(std::ranges::count(bends, 1), 1);
    // A pair found first as a bend and then as an edge stays one pair, flagged bend.
    pairs.clear(), bends.clear();
    Island::BuildConstraints({{0, 1, 2, 1, 0, 3, 2, 3, 4}}, identity, 5, pairs, bends);
    EXPECT_EQ(std::ranges::count(pairs, Island::ConstraintPair{2, 3}) +
                  std::ranges::count(pairs, Island::ConstraintPair{3, 2}),
              1);

    const Sheet sheet(12);
    const auto blueprint = Island::BuildBlueprint(sheet.input());
    ASSERT_GT(blueprint->batchCount, 1);
    int covered = 0;
    for (int batch = 0; batch < blueprint->batchCount; ++batch) {
        EXPECT_EQ(blueprint->batchStarts[size_t(batch)], covered);
        std::set<int> used;
        const int start = blueprint->batchStarts[size_t(batch)], count = blueprint->batchCounts[size_t(batch)];
        for (int j = start; j < start + count; ++j) {
            EXPECT_TRUE(used.insert(blueprint->sortedPairs[size_t(j)].particleA).second);
            EXPECT_TRUE(used.insert(blueprint->sortedPairs[size_t(j)].particleB).second);
        }
        covered += count;
    }
    EXPECT_EQ(covered, blueprint->constraintCount);
}

Island::SolveParams params() {
    Island::SolveParams p;
    p.deltaTime = 0.02f;
    p.substeps = 1;
    p.iterations = 6;
    p.velocityDamping = 0.94f;
    p.anchorCompliance = 0.002f;
    p.stretchCompliance = 1e-6f;
    p.bendCompliance = 1e-4f;
    p.plasticYield = 0.002f;
    p.plasticRate = 0.9f;
    p.maximumDamage = 0.75f;
    p.sleepVelocity = 0.001f;
    p.settleTime = 0.5f;
    p.maxAwakeTime = 3;
    return p;
}

/// The island of a sheet that a scene object shows.
std::unique_ptr<Island> islandOf(const Sheet& sheet) {
    MeshData data;
    data.positions = sheet.vertices;
    for (const int index : sheet.triangles[0]) data.triangles().push_back(uint32_t(index));
    const Ref<MeshRenderer> shown = MeshRenderer::addTo(*SceneObject::create("Sheet"), Mesh::create("Sheet", data), {});
    return Island::Build(shown, &sheet.vertices, &sheet.vertices, {});
}

class IslandTest : public EngineTest {
protected:
    void SetUp() override { island = islandOf(sheet); }

    /// Pushes the middle particles down, as an impact does, and steps until the island sleeps.
    void dent(float speed) {
        island->Wake();
        for (int step = 0; step < 400 && island->IsAwake(); ++step) {
            if (step == 0) kick(speed);
            island->Step(params());
        }
    }

    void kick(float speed) { ASSERT_TRUE(island->InjectImpact({0.5f, 0, 0.5f}, Vec3::down(), 0.3f, speed, 0.02f)); }

    Sheet sheet{10};
    std::unique_ptr<Island> island;
};

TEST_F(IslandTest, StartsAtRestAndSizesItsBuffers) {
    EXPECT_FALSE(island->IsAwake());
    EXPECT_EQ(island->ParticleCount(), 121);
    const int64_t P = 121, C = island->ConstraintCount(), B = island->BatchCount(), V = 121, H = 128;
    EXPECT_EQ(island->EstimatedBytes(), 84 * P + 12 * P + 20 * C + 12 * B + 28 * V + 8 * H + 8);
    // No step without time, or while asleep.
    EXPECT_FALSE(island->Step(params()));
    island->Wake();
    Island::SolveParams none = params();
    none.deltaTime = 0;
    EXPECT_FALSE(island->Step(none));
    island->Dispose();
    island->Dispose();
    EXPECT_EQ(island->EstimatedBytes(), 0);
    EXPECT_TRUE(island->IsWithinAuthored(0));
    EXPECT_EQ(island->MaxDisplacementFromAuthored(), 0);
}

// An island built again is told from the one before, though it may well take that one's place in memory.
TEST_F(IslandTest, AnIslandBuiltAgainIsNeverTakenForTheOneBefore) {
    const uint64_t first = island->Serial();
    const Island* before = island.get();
    island.reset();
    island = islandOf(sheet);
    EXPECT_NE(island->Serial(), first) << (island.get() == before ? "at the very same address" : "elsewhere");
    EXPECT_NE(island->Serial(), 0u) << "0 is left for no island";
}

TEST_F(IslandTest, KeepsADentWithinTheMaximumAndRepairsBackToIt) {
    dent(40);
    const float kept = island->MaxDisplacementFromAuthored();
    EXPECT_GT(kept, 0.01f);
    EXPECT_LE(kept, 0.75f + 1e-4f);
    EXPECT_FALSE(island->IsAwake());

    const std::vector<Vec3> dented(island->ParticlePositions().begin(), island->ParticlePositions().end());
    island->BeginRepair();
    island->BeginRepair(); // the second keeps the first snapshot
    Island::SolveParams repair = params();
    repair.anchorComplianceScale = 0.1f;
    repair.suspendPlasticity = repair.suspendAwakeTimeout = true;
    for (int i = 0; i < 50; ++i) island->Step(repair);
    EXPECT_LT(island->MaxDisplacementFromAuthored(), kept);
    EXPECT_TRUE(island->RestoreRepairSnapshot());
    EXPECT_TRUE(std::ranges::equal(island->ParticlePositions(), dented));
    EXPECT_FALSE(island->RestoreRepairSnapshot());

    EXPECT_TRUE(island->SnapToAuthored());
    EXPECT_TRUE(island->IsWithinAuthored(0));
}

TEST_F(IslandTest, APerfectlyElasticSheetSpringsBackAndAFrozenOneRefusesEverything) {
    Island::SolveParams elastic = params();
    elastic.plasticRate = 0;
    island->Wake();
    kick(5);
    for (int i = 0; i < 400 && island->IsAwake(); ++i) island->Step(elastic);
    EXPECT_TRUE(island->IsWithinAuthored(0.002f));

    island->Freeze();
    island->Wake();
    EXPECT_FALSE(island->IsAwake());
    EXPECT_FALSE(island->SnapToAuthored());
    island->BeginRepair();
    EXPECT_FALSE(island->HasRepairSnapshot());
    EXPECT_FALSE(island->RestoreRepairSnapshot());
}

TEST_F(IslandTest, WritesEachVertexBackAsFarAsItsParticleMoved) {
    dent(40);
    std::vector<Vec3> target(sheet.vertices.size());
    ASSERT_TRUE(island->WriteBack(target));
    for (size_t v = 0; v < target.size(); ++v)
        EXPECT_EQ(target[v], island->ParticlePositions()[size_t(island->VertexParticles()[v])] -
                                 island->ParticleBuildPositions()[size_t(island->VertexParticles()[v])] +
                                 sheet.vertices[v]);
    std::vector<Vec3> wrong(3);
    EXPECT_FALSE(island->WriteBack(wrong));

    // Re-seeded from the dented vertices, the dent becomes the rest shape.
    ASSERT_TRUE(island->RebindToLoadedState(&sheet.vertices, &target));
    island->Wake();
    for (int i = 0; i < 30; ++i) island->Step(params());
    for (size_t v = 0; v < target.size(); v += 17)
        EXPECT_NEAR((island->ParticlePositions()[size_t(v)] - target[v]).length(), 0, 1e-3f);
}

TEST_F(IslandTest, HitsWhatIsWithinTheRadiusOnceAndWrapsItsVisitStamps) {
    // At exactly the radius: a hit of no weight, which still wakes the island.
    const Vec3 corner = sheet.vertices.front();
    EXPECT_TRUE(island->InjectImpact(corner + Vec3(0, 0.1f, 0), Vec3::up(), 0.1f, 10, 0.02f));
    EXPECT_TRUE(island->IsAwake());
    EXPECT_EQ(island->ParticlePreviousPositions()[0], corner);
    island->ForceSleep();
    EXPECT_FALSE(island->InjectImpact({50, 50, 50}, Vec3::up(), 0.3f, 10, 0.02f));
    EXPECT_FALSE(island->InjectImpact(corner, Vec3::up(), 0.3f, 0, 0.02f));
    // Two impacts between steps share one hash.
    island->InjectImpact({0.5f, 0, 0.5f}, Vec3::up(), 0.3f, 10, 0.02f);
    const int builds = island->HashBuildCount();
    island->InjectImpact({0.4f, 0, 0.5f}, Vec3::up(), 0.3f, 10, 0.02f);
    EXPECT_EQ(island->HashBuildCount(), builds);

    island->SetVisitCounterForTesting(2147483645);
    EXPECT_EQ(island->NextVisitStamp(), 2147483646);
    EXPECT_EQ(island->NextVisitStamp(), 1);
    const std::vector<Vec3> before(island->ParticlePreviousPositions().begin(),
                                   island->ParticlePreviousPositions().end());
    island->SetVisitCounterForTesting(2147483646);
    EXPECT_TRUE(island->InjectImpact({0.5f, 0, 0.5f}, Vec3::up(), 0.3f, 10, 0.02f));
    // The middle particle moved by exactly one push, however many of the 27 cells share its bucket.
    const size_t middle = 60;
    EXPECT_NEAR(before[middle].y - island->ParticlePreviousPositions()[middle].y, 10 * 0.02f, 1e-5f);
    EXPECT_EQ(Island::HashCell(-1, 0, 0) & 0x80000000, 0);
    EXPECT_EQ(Island::FloorToCell(std::numeric_limits<float>::quiet_NaN(), 1), 0);
    EXPECT_EQ(Island::FloorToCell(-0.5f, 1), -1);
    EXPECT_EQ(Island::FloorToCell(1e30f, 1), 1000000000);
}

} // namespace

namespace {

class IslandPrefetchTest : public EngineTest {};

TEST_F(IslandPrefetchTest, RaisesItsLimitsAndBuildsADentedMeshAtRest) {
    const Sheet sheet(6);
    MeshData data;
    data.positions = sheet.vertices;
    for (const int index : sheet.triangles[0]) data.triangles().push_back(uint32_t(index));
    const Ref<MeshRenderer> shown = MeshRenderer::addTo(*SceneObject::create("Sheet"), Mesh::create("Sheet", data), {});

    // A limit of 0 is 1 and an epsilon of 0 is 1e-6. The coarsest grid, one cell along the longest edge, still
    // parts the far corner from the rest: four clusters of a flat sheet.
    const auto raised = Island::Prefetch(shown, &sheet.vertices, &sheet.vertices, {0, 0});
    ASSERT_TRUE(raised->valid);
    EXPECT_EQ(raised->maxParticlesPerMesh, 1);
    EXPECT_EQ(raised->weldEpsilon, 1e-6f);
    EXPECT_EQ(Island::BuildBlueprint(raised)->particleCount, 4);
    // Arrays that do not fit the mesh are refused.
    const std::vector<Vec3> shorter(sheet.vertices.begin(), sheet.vertices.end() - 1);
    EXPECT_FALSE(Island::Prefetch(shown, &shorter, &shorter, {})->valid);
    EXPECT_FALSE(Island::Prefetch(shown, &sheet.vertices, &shorter, {})->valid);

    // Built from a dented shape, the dent is the rest shape: stepping moves nothing.
    std::vector<Vec3> dented = sheet.vertices;
    for (Vec3& vertex : dented) vertex.y -= 0.1f * std::max(0.0f, 0.3f - (vertex - Vec3(0.5f, 0, 0.5f)).length());
    const std::unique_ptr<Island> island = Island::Build(shown, &sheet.vertices, &dented, {});
    ASSERT_TRUE(island);
    EXPECT_GT(island->MaxDisplacementFromAuthored(), 0.02f);
    island->Wake();
    Island::SolveParams params;
    params.deltaTime = 0.02f;
    params.iterations = 6;
    params.anchorCompliance = 0.002f;
    params.maxAwakeTime = 3;
    ASSERT_TRUE(island->Step(params));
    for (size_t p = 0; p < island->ParticlePositions().size(); ++p)
        EXPECT_TRUE(isNear(island->ParticlePositions()[p], island->ParticleBuildPositions()[p], 1e-6f));
}

} // namespace
