#include "TestCar.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/cars/driving/CarDamage.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

#include <benchmark/benchmark.h>

namespace {

/// The fully fitted test car as the player's, on flat ground.
void fittedPlayerCar() {
    bench::fittedTestCar(true);
    for (int i = 0; i < 120; ++i) Loop::frame(Time::physicsStep());
}

/// What the lab does once when it is made: the whole catalogue, every entry with its accessors and texts.
void buildCatalogue(benchmark::State& state) {
    fittedPlayerCar();
    size_t entries = 0;
    for (auto _ : state) {
        const Vekt_FeatureLabEntries list = Vekt_FeatureLabCatalog::Build();
        entries = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["entries"] = double(entries);
    Loop::reset();
}

/// What a change of player car costs the lab: every available entry's default captured.
void captureDefaults(benchmark::State& state) {
    fittedPlayerCar();
    const Vekt_FeatureLabEntries list = Vekt_FeatureLabCatalog::Build();
    const Vekt_FeatureLabContext context;
    int captured = 0;
    for (auto _ : state) {
        captured = 0;
        for (const auto& entry : list)
            if (entry->IsAvailable(&context) && entry->CaptureValue(context)) ++captured;
    }
    state.counters["captured"] = captured;
    Loop::reset();
}

/// Every readout and action status of the catalogue read once: more than a refresh of the rows shown ever reads.
void readEveryText(benchmark::State& state) {
    fittedPlayerCar();
    const Vekt_FeatureLabEntries list = Vekt_FeatureLabCatalog::Build();
    const Vekt_FeatureLabContext context;
    uint64_t allocations = 0;
    int texts = 0;
    for (auto _ : state) {
        texts = 0;
        const uint64_t before = allocationCount();
        for (const auto& entry : list) {
            if (!entry->IsAvailable(&context)) continue;
            if (const auto readout = std::dynamic_pointer_cast<Vekt_FeatureLabReadout>(entry)) {
                benchmark::DoNotOptimize(readout->read(context));
                ++texts;
            } else if (const auto action = std::dynamic_pointer_cast<Vekt_FeatureLabAction>(entry);
                       action && action->status) {
                benchmark::DoNotOptimize(action->status(context));
                ++texts;
            }
        }
        allocations += allocationCount() - before;
    }
    state.counters["texts"] = texts;
    state.counters["allocations"] = double(allocations) / double(state.iterations());
    Loop::reset();
}

} // namespace

BENCHMARK(buildCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(captureDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(readEveryText)->Unit(benchmark::kMicrosecond);
