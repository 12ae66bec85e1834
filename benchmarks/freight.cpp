// What the freight job adds to a riding frame in the town: offline, and online searching for a move, which also asks
// for the truck to be ready. Each must stay under 0.01 ms and allocate nothing. A running move's check, every 0.1 s,
// must take under 0.03 ms and allocate nothing, and the truck, loaded only while the job is online, at most 4 MB.

#include "City.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "game/jobs/freight/CarretoManager.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/world/weather/SistemaClimatico.h"

#include "Frames.h"

#include <benchmark/benchmark.h>

namespace {

using KelsaCarreto::CarretoManager;

void frames(int count) {
    for (int i = 0; i < count; ++i) {
        Jobs::waitForAll();
        Loop::frame(1.0 / 60);
    }
}

struct City {
    Ref<CarretoManager> dispatcher;

    City() {
        bench::startCityAt(10, 60);
        dispatcher = CarretoManager::Instancia();
        if (!dispatcher) throw std::runtime_error("the town has no freight job");
    }
    ~City() { Loop::reset(); }
};

/// 0 offline, 1 online and searching: the clock stands still, so no offer comes while it is measured.
void dispatcherUpdate(benchmark::State& state) {
    City city;
    if (state.range(0) == 1) {
        city.dispatcher->FicarOnline();
        frames(30);
        if (city.dispatcher->Estado() != KelsaCarreto::EstadoDoCarreto::Searching)
            return state.SkipWithError("the dispatcher is not searching");
    }
    const uint64_t before = allocationCount();
    for (auto _ : state) city.dispatcher->onUpdate();
    state.counters["allocations"] = {double(allocationCount() - before), benchmark::Counter::kAvgIterations};
}

/// A move accepted, with him on foot away from the truck: the check looks for him at its wheel at every call.
void runningCheck(benchmark::State& state) {
    City city;
    city.dispatcher->FicarOnline();
    frames(60 * 16);
    city.dispatcher->Aceitar();
    frames(10);
    if (city.dispatcher->Estado() != KelsaCarreto::EstadoDoCarreto::GoingToTruck)
        return state.SkipWithError("no move on its way to the truck");
    const uint64_t before = allocationCount();
    for (auto _ : state) city.dispatcher->ConferirAgora();
    state.counters["allocations"] = {double(allocationCount() - before), benchmark::Counter::kAvgIterations};
}

/// What the truck adds to the resident memory and the heap once it stands at the depot, and what the heap still holds
/// once it has left and its template has been let go.
void truckMemory(benchmark::State& state) {
    // What the town's heap grows by over the same frames without the truck is not the truck's: it keeps gathering
    // what its traffic rides past for the first seconds.
    const double townGrowth = [] {
        const City city;
        frames(60);
        const double heapBefore = bench::heapMegabytes();
        frames(30 + 60 * 4);
        return bench::heapMegabytes() - heapBefore;
    }();
    for (auto _ : state) {
        City city;
        frames(30);
        // What the town grows by meanwhile is not the truck's.
        const double settling = bench::residentMegabytes();
        frames(30);
        const double before = bench::residentMegabytes(), heapBefore = bench::heapMegabytes();
        const Ref<SceneObject> truck = KelsaTrabalhos::VeiculosDeTrabalho::Garantir(CarretoManager::k_Dono);
        if (!truck) return state.SkipWithError("the town has no freight truck");
        frames(30);
        state.counters["mb"] = (bench::residentMegabytes() - before) - (before - settling);
        state.counters["heap_mb"] = bench::heapMegabytes() - heapBefore;
        KelsaTrabalhos::VeiculosDeTrabalho::DevolverAgora(CarretoManager::k_Dono);
        frames(60 * 4);
        if (truck) return state.SkipWithError("the truck did not leave");
        state.counters["kept_mb"] = bench::heapMegabytes() - heapBefore - townGrowth;
    }
}

BENCHMARK(dispatcherUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(runningCheck)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(truckMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
