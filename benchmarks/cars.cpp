/*
 * Times the driving of one or eight cars on flat ground under a virtual clock, and counts the
 * allocations made meanwhile. The cars are spawned from one template and warmed up untimed, then
 * the same lambda steps them in the timed loop.
 */
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "engine/physics/Physics.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/input/Vekt_Input.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWarmUpSteps = 500;
constexpr float kSpacing = 150;

/// One frame with one physics step, for so many cars going round in circles.
void driveCars(benchmark::State& state) {
    Loop::reset();
    Time::useVirtualClock();
    app::assembleGame();
    bench::addFlatGround(10000, 10000, "Road");

    const auto original = Resources::loadTemplate("Veiculos/SW4NQ")->get<Vekt_CarController>();
    destroyNow(original->get<KelsaCarIntegration::VektDriveSource>()); // It would switch a driverless car off.
    std::vector<Ref<Vekt_CarController>> cars;
    for (int i = 0; i < state.range(0); ++i)
        cars.push_back(Vekt::SpawnVkt(original, {i * kSpacing, 1, 0}, {}, false, true, true));
    const auto step = [&] {
        // Full throttle up to a speed of 26, easing off to none at 30: at 28 it is (30 - 28) / 4 =
        // 0.5.
        for (const auto& car : cars)
            car->Inputs()->OverrideInputs({.throttleInput = math::clamp01((30 - car->speed) / 4), .steerInput = 0.3f});
        Loop::frame(Time::physicsStep());
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();

    const uint64_t before = allocationCount();
    for (auto _ : state) step();
    const uint64_t allocations = allocationCount() - before;
    // A total over the timed iterations, not a figure per frame.
    state.counters["allocations"] = double(allocations);
    Loop::reset();
}

BENCHMARK(driveCars)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
