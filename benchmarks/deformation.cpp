#include "TestCar.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/cars/driving/CarDamage.h"
#include "engine/core/CpuMeter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

#include <benchmark/benchmark.h>

namespace {

using Island = Vekt_DeformationIsland;

/// The test car on a road, with its islands built.
Ref<Vekt_CarController> fittedCar() {
    const Ref<Vekt_CarController> car = bench::fittedTestCar(false);
    for (int i = 0; i < 600 && !(car->DeformationSolver() && car->DeformationSolver()->IslandsBuilt()); ++i)
        Loop::frame(Time::physicsStep());
    return car;
}

Island::SolveParams solveParams(const Vekt_DeformationSolver& solver) {
    Island::SolveParams params;
    params.deltaTime = Time::physicsStep();
    params.substeps = solver.substeps;
    params.iterations = solver.solverIterations;
    params.velocityDamping = solver.velocityDamping;
    params.anchorCompliance = solver.anchorCompliance;
    params.stretchCompliance = solver.stretchCompliance;
    params.bendCompliance = solver.bendCompliance;
    params.plasticYield = solver.plasticYield;
    params.plasticRate = solver.plasticRate;
    params.maximumDamage = 0.75f;
    params.sleepVelocity = Vekt_DeformationSolver::SleepVelocity;
    params.settleTime = solver.settleTime;
    params.maxAwakeTime = solver.maxAwakeTime;
    return params;
}

/// One physics step of every island of the test car's body, each kept awake by a hit on its middle: the most a car
/// asks of the budget of 10 ms a step. It must not allocate.
void solveCarBody(benchmark::State& state) {
    const Ref<Vekt_CarController> car = fittedCar();
    const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
    const Island::SolveParams params = solveParams(*solver);
    int particles = 0;
    for (int i = 0; i < solver->IslandCount(); ++i) particles += solver->GetIsland(i)->ParticleCount();
    const auto hitAll = [&] {
        for (int i = 0; i < solver->IslandCount(); ++i) {
            Island& island = *solver->GetIsland(i);
            const Vec3 middle = island.BoundMeshFilter()->transform()->transformPoint(island.ParticlePositions()[0]);
            island.InjectImpact(middle, Vec3::up(), 0.75f, 1, params.deltaTime);
            island.Wake();
        }
    };
    hitAll();
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        hitAll();
        for (int i = 0; i < solver->IslandCount(); ++i) solver->GetIsland(i)->Step(params);
    }
    state.counters["allocations"] = double(allocationCount() - before) / double(state.iterations());
    state.counters["particles"] = particles;
    state.counters["islands"] = solver->IslandCount();
    Loop::reset();
}

/// The solver's own physics step of the test car after a hit: the islands' jobs on the workers, the write-back into
/// the meshes and their normals, the budget's tick.
void solveCarBodyOnJobs(benchmark::State& state) {
    const Ref<Vekt_CarController> car = fittedCar();
    const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
    const Vec3 front = car->transform()->transformPoint({0, 0.5f, 2.1f}), inwards = -car->transform()->forward();
    solver->InjectImpact(front, inwards, 20);
    solver->onPhysicsStep();
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        solver->InjectImpact(front, inwards, 20);
        solver->onPhysicsStep();
    }
    state.counters["allocations"] = double(allocationCount() - before) / double(state.iterations());
    state.counters["awake"] = solver->AwakeIslandCount();
    Loop::reset();
}

/// The budget's recompute with the test car registered, warmed by 64 calls first. It must not allocate: the damage
/// probe holds it to 0 bytes over 64 calls.
void recomputeBudget(benchmark::State& state) {
    fittedCar();
    for (int i = 0; i < 64; ++i) Vekt_DeformationBudget::RecomputeNow();
    const uint64_t before = allocationCount();
    uint64_t bytes = 0; // around each call alone: the benchmark's own loop allocates once
    for (auto _ : state) {
        const uint64_t bytesBefore = CpuMeter::allocatedBytes();
        Vekt_DeformationBudget::RecomputeNow();
        bytes += CpuMeter::allocatedBytes() - bytesBefore;
    }
    state.counters["allocations"] = double(allocationCount() - before) / double(state.iterations());
    state.counters["bytes"] = double(bytes);
    state.counters["cars"] = Vekt_DeformationBudget::RegisteredCount();
    Loop::reset();
}

/// The same recompute as the damage probe measures it: the test car awake after a hit, not the player's, under a
/// budget of 0.001 ms and in repair, so that it is ranked, floored and tested against a camera's view. It must not
/// allocate either.
void recomputeBudgetMidProbe(benchmark::State& state) {
    const Ref<Vekt_CarController> car = fittedCar();
    const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
    Ref<Vekt_SceneManager> manager = Find::first<Vekt_SceneManager>(Inactive::Include);
    if (!manager) manager = SceneObject::create("Vekt_SceneManager")->add<Vekt_SceneManager>();
    const Ref<SceneObject> eye = SceneObject::create("Camera");
    eye->transform()->setPose(car->transform()->position() + Vec3{0, 2, -8}, Quat::identity());
    manager->activeMainCamera = eye->add<Camera>();
    manager->activePlayerVehicle = nullptr;
    solver->InjectImpact(car->transform()->transformPoint({0, 0.5f, 2.1f}), -car->transform()->forward(), 2);
    solver->BeginRepair();
    Vekt_DeformationBudget::SetBudgetOverride(0.001f);
    for (int i = 0; i < 64; ++i) Vekt_DeformationBudget::RecomputeNow();
    uint64_t bytes = 0;
    for (auto _ : state) {
        const uint64_t bytesBefore = CpuMeter::allocatedBytes();
        Vekt_DeformationBudget::RecomputeNow();
        bytes += CpuMeter::allocatedBytes() - bytesBefore;
    }
    state.counters["bytes"] = double(bytes);
    state.counters["awake"] = Vekt_DeformationBudget::AwakeParticleCount();
    state.counters["softened"] = Vekt_DeformationBudget::TierCount(int(Vekt_DeformationTier::Softened));
    Vekt_DeformationBudget::SetBudgetOverride(-1);
    Loop::reset();
}

/// The topology of the test car's biggest body mesh, as a worker builds it once for each car.
void buildBodyBlueprint(benchmark::State& state) {
    const Ref<Vekt_CarController> car = fittedCar();
    const Ref<Vekt_Damage> damage = car->Damage();
    const auto input = Island::Prefetch(damage->meshFilters.front(), &damage->originalMeshData.front().meshVerts,
                                        &damage->damagedMeshData.front().meshVerts, {});
    for (auto _ : state) benchmark::DoNotOptimize(Island::BuildBlueprint(input));
    state.counters["vertices"] = input->vertexCount;
    Loop::reset();
}

/// The budget's tiers for 64 awake cars. It must not allocate once its scratch has grown.
void allocateTiers(benchmark::State& state) {
    std::vector<Vekt_DeformationCandidate> candidates(64);
    for (size_t i = 0; i < candidates.size(); ++i)
        candidates[i] = {float(i % 7) * 100, 2000 + int(i) * 10, Vekt_DeformationTier(i % 3), i == 0, i % 2 == 0, 1};
    std::vector<Vekt_DeformationTier> results(candidates.size());
    Vekt_DeformationBudget::Allocate(candidates, 64, 10, 1.2f, 0.00027f, results);
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        Vekt_DeformationBudget::Allocate(candidates, 64, 10, 1.2f, 0.00027f, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["allocations"] = double(allocationCount() - before) / double(state.iterations());
}

BENCHMARK(solveCarBody)->Unit(benchmark::kMillisecond);
BENCHMARK(solveCarBodyOnJobs)->Unit(benchmark::kMillisecond);
BENCHMARK(recomputeBudget)->Unit(benchmark::kMicrosecond);
BENCHMARK(recomputeBudget)->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(recomputeBudgetMidProbe)->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(buildBodyBlueprint)->Unit(benchmark::kMillisecond);
BENCHMARK(allocateTiers)->Unit(benchmark::kMicrosecond);

} // namespace
