// Vekt_DeformationSolver: building the islands a few a step, the topology on workers where there are cores for it.
#include "engine/core/Jobs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <cstdlib>
#include <cxxabi.h>
#include <semaphore>

using Island = Vekt_DeformationIsland;

namespace {

int AsyncWorkerLimit() {
    // Half the cores, held between 1 and 4: 2 cores give 1, 6 give 3, 16 give 4. Worked out once
    // and then kept.
    static const int limit = std::max(1, std::min(4, Jobs::coreCount() / 2));
    return limit;
}

/// At most that many blueprints are worked out at once in the whole game.
std::counting_semaphore<>& AsyncWorkerGate() {
    // Allocated and not deleted, so it outlives the static objects and a worker still running at
    // exit can release it.
    static auto* gate = new std::counting_semaphore<>(AsyncWorkerLimit());
    return *gate;
}

bool verboseLog() {
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    return settings && settings->verboseLog;
}

// Rethrows the stored exception, since that is the way to get at its type and message.
std::string errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        int status = 0;
        // The buffer comes from malloc, so it is freed by hand once its text is copied into type.
        // If demangling fails, the raw type name is used.
        char* readable = abi::__cxa_demangle(typeid(caught).name(), nullptr, nullptr, &status);
        const std::string type = status == 0 && readable ? readable : typeid(caught).name();
        std::free(readable);
        return fmt::format(" ({}: {})", type, caught.what());
    } catch (...) {
        return " (unknown: no message)";
    }
}

} // namespace

bool Vekt_DeformationSolver::AsyncIslandBuildSupported() {
    // With a single core a worker would compete with the game's own thread for it, so the build
    // stays synchronous.
    return Jobs::coreCount() > 1;
}

int Vekt_DeformationSolver::AsyncIslandWorkerCapacity() {
    return AsyncWorkerLimit();
}

bool Vekt_DeformationSolver::IsWheelMesh(const MeshRenderer& meshFilter,
                                         const std::vector<Ref<Vekt_WheelCollider>>& wheels) {
    for (const Ref<Vekt_WheelCollider>& wheel : wheels)
        if (wheel && wheel->wheelModel && meshFilter.transform()->isChildOf(wheel->wheelModel.get())) return true;
    return false;
}

// How many queue entries this step may take. With 10 queued and the cursor at 6, a step size of 3
// gives 3, and a step size of 5 gives the 4 that are left. Zero or less means no limit. The queue
// must exist.
int Vekt_DeformationSolver::BuildQuota() const {
    const int left = int(buildQueue->size()) - buildCursor;
    return islandsPerBuildStep > 0 && islandsPerBuildStep < left ? islandsPerBuildStep : left;
}

// One call is one step. The first call also sets up the queue; if that is refused, the solver is
// left as it was and the next call tries again.
void Vekt_DeformationSolver::TryBuildIslands(Vekt_Damage& damage) {
    if (!buildQueue.has_value()) {
        if (!BeginIncrementalBuild(damage)) return;
    }
    AdvanceIncrementalBuild(damage);
}

// Checks the meshes and their stored vertices first and changes the solver's state after that, so
// a refusal keeps the present islands. A queue that ends up empty still counts as begun, and the
// following step publishes it with no islands.
bool Vekt_DeformationSolver::BeginIncrementalBuild(Vekt_Damage& damage) {
    const size_t meshes = damage.meshFilters.size();
    // The three arrays are read by the same index, so the build cannot start before the rest and
    // damaged copies have been taken.
    if (meshes == 0 || damage.originalMeshData.size() != meshes || damage.damagedMeshData.size() != meshes)
        return false;
    const Ref<Vekt_CarController> car = CarController();
    static const std::vector<Ref<Vekt_WheelCollider>> kNoWheels;
    const std::vector<Ref<Vekt_WheelCollider>>& wheels = car ? car->AllWheelColliders() : kNoWheels;
    std::vector<int> queue;
    for (size_t i = 0; i < meshes; ++i) {
        const Ref<MeshRenderer>& renderer = damage.meshFilters[i];
        // A missing, empty or wheel mesh is just left out, while a vertex count that differs from
        // the stored data below refuses the whole build.
        if (!renderer || !renderer->mesh() || renderer->mesh()->vertexCount() < 1 || IsWheelMesh(*renderer, wheels))
            continue;
        const size_t vertices = size_t(renderer->mesh()->vertexCount());
        if (damage.originalMeshData[i].meshVerts.size() != vertices ||
            damage.damagedMeshData[i].meshVerts.size() != vertices)
            return false;
        queue.push_back(int(i));
    }
    // From here on the build is under way and the old islands are gone.
    DisposeIslands();
    buildQueue.emplace(std::move(queue));
    // Fixed for the whole build, so that changing the settings halfway cannot mix islands built
    // with different values. PublishIncrementalBuild records these same values.
    activeBuildParams = {weldEpsilon, maxParticlesPerMesh};
    buildResults.clear();
    buildResults.reserve(buildQueue->size());
    buildCursor = 0;
    // Remembers what the islands are seeded from, so that publishing can tell whether the damage
    // has changed in the meantime.
    CaptureBuildSeedState(damage);
    if (asyncIslandBuild && AsyncIslandBuildSupported()) BeginAsyncBlueprintBuild(damage);
    return true;
}

void Vekt_DeformationSolver::AdvanceIncrementalBuild(Vekt_Damage& damage) {
    const bool verbose = verboseLog();
    // Covers an empty queue, which has nothing to build and goes straight to publishing.
    if (buildCursor >= int(buildQueue->size()))
        PublishIncrementalBuild(damage, verbose);
    else if (activeBuildAsync)
        AdvanceAsyncBlueprintBuild(damage, verbose);
    else
        AdvanceSynchronousBuild(damage, verbose);
}

void Vekt_DeformationSolver::AdvanceSynchronousBuild(Vekt_Damage& damage, bool verbose) {
    const int left = int(buildQueue->size()) - buildCursor;
    const int quota = islandsPerBuildStep > 0 && islandsPerBuildStep < left ? islandsPerBuildStep : left;
    // The budget may grant fewer slots than asked for; the cursor then stays where it is and the
    // rest waits for a later step.
    const int granted = Vekt_DeformationBudget::TryClaimBuildSlots(quota);
    for (int slot = 0; slot < granted; ++slot) {
        const int index = (*buildQueue)[size_t(buildCursor)];
        // Checked again for each entry, because the damage arrays may have changed size since the
        // queue was made.
        if (!ValidateBuildQueueEntry(&damage, index)) {
            AbortIncrementalBuild();
            return;
        }
        const Ref<MeshRenderer> renderer = damage.meshFilters[size_t(index)];
        std::unique_ptr<Island> island =
            Island::Build(renderer, &damage.originalMeshData[size_t(index)].meshVerts,
                          &damage.damagedMeshData[size_t(index)].meshVerts, activeBuildParams);
        // Moves on even when Build gives no island, so one mesh without a result does not hold up
        // the queue.
        buildCursor += 1;
        RecordBuiltIsland(index, renderer, std::move(island), verbose);
        if (buildCursor >= int(buildQueue->size())) {
            PublishIncrementalBuild(damage, verbose);
            // Publishing may have reset the queue, so the loop must not read it again.
            return;
        }
    }
}

// Reads the meshes here and hands workers the prefetched input alone. The work list gets one entry
// per queue entry, in the same order, because buildCursor indexes both.
void Vekt_DeformationSolver::BeginAsyncBlueprintBuild(Vekt_Damage& damage) {
    // Each start gets its own number, and a result that carries another is taken as stale.
    asyncBuildGeneration += 1;
    const int generation = asyncBuildGeneration;
    asyncBuildCancellation = std::make_shared<std::atomic<bool>>(false);
    asyncBlueprintWork.clear();
    activeBuildAsync = true;
    try {
        for (const int index : *buildQueue) {
            AsyncBlueprintWork work;
            work.meshDataIndex = index;
            work.meshFilter = damage.meshFilters.at(size_t(index));
            work.sourceMesh = work.meshFilter && work.meshFilter->mesh() ? work.meshFilter->mesh().get() : nullptr;
            work.generation = generation;
            // Shared with the worker, so that it has somewhere to write even after the solver has
            // dropped its list.
            work.result = std::make_shared<AsyncBlueprintResult>();
            work.result->generation = generation;
            const auto input = Island::Prefetch(work.meshFilter, &damage.originalMeshData.at(size_t(index)).meshVerts,
                                                &damage.damagedMeshData.at(size_t(index)).meshVerts, activeBuildParams);
            // An invalid input gets no task but keeps its place, or the later entries would no
            // longer line up with the queue.
            if (input->valid)
                work.task = DispatchBlueprintBuild(input, generation, asyncBuildCancellation, work.result);
            asyncBlueprintWork.push_back(std::move(work));
        }
    } catch (...) {
        // Workers already started are cancelled there, and the same queue is then built
        // synchronously.
        FallBackToSynchronousBuild("dispatch or main-thread mesh prefetch failed", std::current_exception());
    }
}

Task Vekt_DeformationSolver::DispatchBlueprintBuild(std::shared_ptr<Island::MeshBuildInput> input, int generation,
                                                    std::shared_ptr<std::atomic<bool>> cancellation,
                                                    std::shared_ptr<AsyncBlueprintResult> result) {
    // Captures shared pointers and not the solver, so the job does not depend on the solver's
    // lifetime.
    return Jobs::run([input, generation, cancellation, result] {
        result->generation = generation;
        bool holding = false;
        try {
            // Waits in slices of 5 ms, so that a job queued behind others notices a cancellation
            // instead of waiting for its turn first.
            while (!AsyncWorkerGate().try_acquire_for(std::chrono::milliseconds(5)))
                if (*cancellation || Jobs::cancelled()) {
                    result->canceled = true;
                    return;
                }
            holding = true;
            // The build may have been cancelled while the slot was being acquired; the costly part
            // is then skipped.
            if (*cancellation) {
                result->canceled = true;
            } else {
                result->blueprint = Island::BuildBlueprint(input);
                // BuildBlueprint is not given the token, so a cancellation during it shows up
                // here, once it has returned.
                result->canceled = *cancellation;
            }
        } catch (...) {
            // Kept for the solver, which reads it in AdvanceAsyncBlueprintBuild and falls back.
            result->exception = std::current_exception();
        }
        // Releasing a slot that was not acquired would raise the count above the worker limit.
        if (holding) AsyncWorkerGate().release();
    });
}

// Counts the finished tasks first, then claims budget for that many, then turns their blueprints
// into islands in queue order.
void Vekt_DeformationSolver::AdvanceAsyncBlueprintBuild(Vekt_Damage& damage, bool verbose) {
    const int quota = BuildQuota();
    int finished = 0;
    for (int k = buildCursor; k < int(buildQueue->size()) && finished < quota; ++k) {
        if (size_t(k) >= asyncBlueprintWork.size()) {
            FallBackToSynchronousBuild("an async work item was missing", nullptr);
            return;
        }
        // Stops at the first unfinished task, so order is kept: with done, done, running, done and
        // a quota of 4, two are taken and the fourth waits.
        if (!asyncBlueprintWork[size_t(k)].task.isDone()) break;
        finished += 1;
    }
    // Returns before claiming, so that a step with nothing ready uses no slots.
    if (finished == 0) return;
    const int granted = Vekt_DeformationBudget::TryClaimBuildSlots(finished);
    for (int slot = 0; slot < granted; ++slot) {
        const int index = (*buildQueue)[size_t(buildCursor)];
        const AsyncBlueprintWork& work = asyncBlueprintWork[size_t(buildCursor)];
        // A blueprint fits the mesh it was made from. If the renderer or its mesh has been
        // exchanged since, the whole build is dropped and can begin again with a new queue.
        if (!ValidateBuildQueueEntry(&damage, index) || work.meshDataIndex != index ||
            work.generation != asyncBuildGeneration || !work.meshFilter || !work.meshFilter->mesh() ||
            damage.meshFilters[size_t(index)] != work.meshFilter || work.meshFilter->mesh().get() != work.sourceMesh) {
            AbortIncrementalBuild();
            return;
        }
        if (work.task && work.task.failed()) {
            std::exception_ptr fault;
            try {
                // The task has failed, so waiting serves to bring its exception back out for the
                // log.
                work.task.wait();
            } catch (...) {
                fault = std::current_exception();
            }
            FallBackToSynchronousBuild("a blueprint task faulted", fault);
            return;
        }
        const std::shared_ptr<AsyncBlueprintResult> result = work.result;
        if (!result || result->generation != asyncBuildGeneration || result->canceled) {
            FallBackToSynchronousBuild("a blueprint task was canceled or became stale", nullptr);
            return;
        }
        if (result->exception) {
            FallBackToSynchronousBuild("background topology construction failed", result->exception);
            return;
        }
        // The blueprint came from a worker; this last part runs here, within the granted slots.
        std::unique_ptr<Island> island = Island::FinalizeBuild(work.meshFilter, result->blueprint);
        buildCursor += 1;
        RecordBuiltIsland(index, work.meshFilter, std::move(island), verbose);
    }
    if (buildCursor >= int(buildQueue->size())) PublishIncrementalBuild(damage, verbose);
}

// Checks the index and that the three arrays still have the same length. It does not look at the
// renderer or the vertex counts.
bool Vekt_DeformationSolver::ValidateBuildQueueEntry(Vekt_Damage* damage, int index) {
    if (!damage || index < 0 || size_t(index) >= damage->meshFilters.size()) return false;
    const size_t meshes = damage->meshFilters.size();
    return damage->originalMeshData.size() == meshes && damage->damagedMeshData.size() == meshes;
}

void Vekt_DeformationSolver::RecordBuiltIsland(int index, Ref<MeshRenderer> meshFilter, std::unique_ptr<Island> island,
                                               bool verbose) {
    // Entries without an island are dropped, so an island's place in the list need not match its
    // mesh. That is why it carries its own mesh index.
    if (!island) return;
    island->SetMeshDataIndex(index);
    if (verbose)
        Log::info("Vekt_DeformationSolver built island '{}': {} verts -> {} particles, {} constraints in {} batches.",
                  meshFilter ? meshFilter->name() : std::string(), island->VertexCount(), island->ParticleCount(),
                  island->ConstraintCount(), island->BatchCount());
    buildResults.push_back(std::move(island));
}

// Swaps the finished islands in as one set, so that a half-built set is not seen in islands. Does
// nothing while entries are left.
void Vekt_DeformationSolver::PublishIncrementalBuild(Vekt_Damage& damage, bool verbose) {
    if (!buildQueue.has_value() || buildCursor < int(buildQueue->size())) return;
    if (!RefreshBuildSeedStateBeforePublish(&damage)) {
        AbortIncrementalBuild();
        return;
    }
    // The queue is done, so there is no work left to cancel: the token is let go without being
    // raised.
    ReleaseCompletedAsyncWork();
    islands.swap(buildResults);
    buildResults.clear();
    built = true;
    // Without a queue, the next TryBuildIslands begins a new build.
    buildQueue.reset();
    buildCursor = 0;
    ClearBuildSeedState();
    // These lists run parallel to islands and are sized afresh with it.
    pendingHandles.assign(islands.size(), {});
    pendingIslands.assign(islands.size(), nullptr);
    pendingIslandIndices.assign(islands.size(), 0);
    ResolveImpactRadius(damage);
    builtWeldEpsilon = activeBuildParams.weldEpsilon;
    builtMaxParticlesPerMesh = activeBuildParams.maxParticlesPerMesh;
    if (verbose)
        Log::info("Vekt_DeformationSolver on '{}' built {} island(s), impact radius {:.3f} m.",
                  CarController() ? CarController()->name() : name(), islands.size(), resolvedImpactRadius);
}

// Remembers array addresses, the damage stamp and the state flags. A dent written in place leaves
// the addresses alone but raises the stamp.
void Vekt_DeformationSolver::CaptureBuildSeedState(Vekt_Damage& damage) {
    buildOriginalMeshDataReference = damage.originalMeshData.data();
    buildDamagedMeshDataReference = damage.damagedMeshData.data();
    buildDamageStamp = damage.damageStamp;
    buildRepaired = damage.repaired;
    buildDeformed = damage.deformed;
    buildRepairPending = damage.repairPending;
}

void Vekt_DeformationSolver::ClearBuildSeedState() {
    buildOriginalMeshDataReference = buildDamagedMeshDataReference = nullptr;
    buildDamageStamp = 0;
    buildRepaired = true;
    buildDeformed = buildRepairPending = false;
}

// Keeps the islands if nothing has changed since the capture; otherwise binds each to the present
// vertex arrays, which spares a rebuild. False makes the caller abort.
bool Vekt_DeformationSolver::RefreshBuildSeedStateBeforePublish(Vekt_Damage* damage) {
    if (!damage) return false;
    if (damage->originalMeshData.data() == buildOriginalMeshDataReference &&
        damage->damagedMeshData.data() == buildDamagedMeshDataReference && damage->damageStamp == buildDamageStamp &&
        damage->repaired == buildRepaired && damage->deformed == buildDeformed &&
        damage->repairPending == buildRepairPending)
        return true;
    // Damaged, repaired or reloaded meanwhile: the islands start from the data as it is now.
    for (const auto& island : buildResults) {
        const int index = island->MeshDataIndex();
        if (!ValidateBuildQueueEntry(damage, index) ||
            !island->RebindToLoadedState(&damage->originalMeshData[size_t(index)].meshVerts,
                                         &damage->damagedMeshData[size_t(index)].meshVerts))
            return false;
    }
    return true;
}

// Keeps the queue and its parameters but starts again from the first entry, now without workers.
// The error comes by value, because cancelling clears the work list it may have come from.
void Vekt_DeformationSolver::FallBackToSynchronousBuild(std::string_view reason, std::exception_ptr error) {
    CancelAsyncWork();
    for (const auto& island : buildResults)
        if (island) island->Dispose();
    buildResults.clear();
    buildCursor = 0;
    // One warning per solver is enough; the fallback itself has already happened above.
    if (warnedAsyncBuildFallback) return;
    warnedAsyncBuildFallback = true;
    Log::warning("Vekt_DeformationSolver on '{}' could not continue its async island build because {}{}. This spawn "
                 "will use the synchronous incremental fallback.",
                 name(), reason, error ? errorText(error) : std::string());
}

void Vekt_DeformationSolver::CancelAsyncWork() {
    // Makes results still on their way stale, even if their worker finishes before it sees the
    // token.
    asyncBuildGeneration += 1;
    if (asyncBuildCancellation) {
        *asyncBuildCancellation = true;
        asyncBuildCancellation = nullptr;
    }
    // Drops this side's references; a running job still holds its input, token and result.
    asyncBlueprintWork.clear();
    activeBuildAsync = false;
}

void Vekt_DeformationSolver::ReleaseCompletedAsyncWork() {
    asyncBuildCancellation = nullptr;
    asyncBlueprintWork.clear();
    activeBuildAsync = false;
}

// Unlike the fallback this gives up the queue as well, so the next attempt looks at the meshes
// afresh.
void Vekt_DeformationSolver::AbortIncrementalBuild() {
    CancelAsyncWork();
    for (const auto& island : buildResults)
        if (island) island->Dispose();
    buildResults.clear();
    buildQueue.reset();
    buildCursor = 0;
    ClearBuildSeedState();
}
