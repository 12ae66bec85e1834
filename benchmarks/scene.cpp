/*
 * Times a frame over 60,000 objects of which 10,000 tick, and the cloning and destroying of a
 * 300-node template.
 */
#include "allocations/AllocationCounter.h"
#include "engine/Prelude.h"

#include <benchmark/benchmark.h>

namespace {

struct Ticker : Behaviour {
    int ticks = 0;
    Ref<Transform> neighbour;

    void onUpdate() { ++ticks; }
};

/// The budget is 0.2 ms, with no allocation.
void idleFrame(benchmark::State& state) {
    for (int i = 0; i < 10'000; ++i) SceneObject::create("ticker")->add<Ticker>();
    for (int i = 0; i < 50'000; ++i) SceneObject::create("idle");
    // Run untimed, so that whatever the new objects cost on their first frame stays out of the
    // figures.
    Loop::frame(1.0 / 60);

    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        Loop::frame(1.0 / 60);
        allocations += allocationCount() - before;
    }
    state.counters["allocations"] = double(allocations);
    Loop::reset();
}
BENCHMARK(idleFrame)->Unit(benchmark::kMillisecond);

/// The budget is 0.5 ms for the clone alone; this destroys it too.
void cloneTemplate(benchmark::State& state) {
    const Ref<SceneObject> original = Resources::buildTemplate([] {
        std::vector nodes{SceneObject::create("root")};
        for (int i = 1; i < 300; ++i) {
            // i / 4 picks the parent: nodes 1 to 3 hang from the root, 4 to 7 from node 1. Each
            // neighbour is the node made just before, so the template also holds references
            // between its own parts.
            nodes.push_back(SceneObject::create("a part with a long name", nodes[i / 4]));
            nodes.back()->add<Ticker>()->neighbour = nodes[i - 1]->transform();
        }
        return nodes.front();
    });
    for (auto _ : state) {
        destroy(clone(original));
        Loop::frame(1.0 / 60);
    }
    Loop::reset();
}
BENCHMARK(cloneTemplate)->Unit(benchmark::kMillisecond);

} // namespace
