/*
 * Times the building of the street graph from the town's lanes, and the search for a route across
 * it on three fixed trips.
 */
#include "allocations/AllocationCounter.h"

#include "content/jobs/Jobs.h"
#include "content/town/TownPlan.h"
#include "game/jobs/gps/RedeDeRuas.h"

#include <benchmark/benchmark.h>

namespace {

using KelsaMapa::RedeDeRuas;

void layTheLanes() {
    Loop::reset();
    Time::useVirtualClock();
    content::addLanes(content::town::townPlan(), *SceneObject::create("World"));
}

/// Paid once, while the city loads.
void buildTheGraph(benchmark::State& state) {
    for (auto _ : state) {
        // The lanes are laid again before each build, outside the timing, so that every call to
        // Aquecer follows a fresh reset.
        state.PauseTiming();
        layTheLanes();
        state.ResumeTiming();
        RedeDeRuas::Aquecer();
    }
    state.counters["nodes"] = RedeDeRuas::Atual()->Quantidade();
}

void route(benchmark::State& state, Vec3 from, Vec3 to) {
    layTheLanes();
    RedeDeRuas& roads = *RedeDeRuas::Atual();
    std::vector<Vec3> points;
    float seconds = 0;
    // The first search also sizes the caller's list.
    if (!roads.Calcular(from, to, false, points, seconds)) return state.SkipWithError("no route");
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        roads.Calcular(from, to, false, points, seconds);
        allocations += allocationCount() - before;
    }
    // A total over all iterations, not an average: one allocation a search would show 200 after
    // 200 searches. The search made before the loop is left out.
    state.counters["allocations"] = double(allocations);
    state.counters["trip_s"] = seconds;
}

BENCHMARK(buildTheGraph)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(route, stadium_to_favela, Vec3(-80, -2.8f, 2), Vec3(516, 20, 1104))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(route, highway_to_school, Vec3(-465, 1.7f, 970), Vec3(189, 11.3f, 49))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(route, home_to_workshop, Vec3(355, 3.4f, 483), Vec3(352, 4, 578))->Unit(benchmark::kMillisecond);

} // namespace
