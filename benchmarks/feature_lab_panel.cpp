#include "TestCar.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/cars/driving/CarDamage.h"
#include "engine/ui/Ui.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabUI.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

/// The fully fitted test car as the player's, on flat ground, and a screen canvas for the lab.
Ref<UiRect> fittedPlayerCar() {
    bench::fittedTestCar(true);
    for (int i = 0; i < 120; ++i) Loop::frame(Time::physicsStep());
    return ui::node(ui::overlay("Lab Canvas", 70).get(), "Labs");
}

/// The panel made as the lab scene makes it: its chrome and the 147 rows, built once.
void buildRows(benchmark::State& state) {
    const Ref<UiRect> canvas = fittedPlayerCar();
    size_t rows = 0;
    for (auto _ : state) {
        const Ref<UiRect> root = ui::node(canvas.get(), "Vekt_FeatureLab");
        root->add<Vekt_FeatureLab>();
        const auto start = std::chrono::steady_clock::now();
        const Ref<Vekt_FeatureLabUI> panel = root->add<Vekt_FeatureLabUI>();
        const auto end = std::chrono::steady_clock::now();
        rows = panel->Rows().size();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        destroyNow(root->object());
    }
    state.counters["rows"] = double(rows);
    Loop::reset();
}

/// The lab's tick, ten times a second: the rows shown refreshed from the car, on the largest tab (Assists) and on the
/// one with the most readouts (Damage).
void tick(benchmark::State& state) {
    const Ref<UiRect> canvas = fittedPlayerCar();
    const Ref<UiRect> root = ui::node(canvas.get(), "Vekt_FeatureLab");
    root->add<Vekt_FeatureLab>();
    const Ref<Vekt_FeatureLabUI> panel = root->add<Vekt_FeatureLabUI>();
    panel->SelectCategory(Vekt_FeatureLabCategory(state.range(0)));
    for (int i = 0; i < 30; ++i) Loop::frame(Time::physicsStep());
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        panel->RefreshVisible();
        const auto end = std::chrono::steady_clock::now();
        allocations += allocationCount() - before;
        ++count;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["rows"] = double(std::stoi(panel->CounterText()));
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
    Loop::reset();
}

} // namespace

BENCHMARK(buildRows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(tick)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);
