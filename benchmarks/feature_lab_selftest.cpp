#include "TestCar.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/cars/driving/CarDamage.h"
#include "engine/platform/Files.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabSelfTest.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

#include <benchmark/benchmark.h>

namespace {

/// The most entries that the self-test went through between two physics steps.
class StepWatch : public Behaviour {
public:
    Ref<Vekt_FeatureLabSelfTest> selfTest;
    int last = 0, most = 0;
    void onPhysicsStep() {
        most = std::max(most, selfTest->EntriesDone() - last);
        last = selfTest->EntriesDone();
    }
};

/// The fully fitted test car as the player's, on flat ground, with a lab and its self-test.
Ref<Vekt_FeatureLabSelfTest> fittedLab() {
    // The reports go to a folder of their own.
    Files::setDataFolder(*Files::createTemporaryFolder());
    bench::fittedTestCar(true);
    const Ref<SceneObject> holder = SceneObject::create("Lab");
    holder->add<Vekt_FeatureLab>();
    const Ref<Vekt_FeatureLabSelfTest> selfTest = holder->add<Vekt_FeatureLabSelfTest>();
    for (int i = 0; i < 120; ++i) Loop::frame(Time::physicsStep());
    return selfTest;
}

/// A whole run: the entries walked over the physics steps, one frame a step, with the report written.
void wholeRun(benchmark::State& state) {
    const Ref<Vekt_FeatureLabSelfTest> selfTest = fittedLab();
    const Ref<StepWatch> watch = SceneObject::create("Steps")->add<StepWatch>();
    watch->selfTest = selfTest;
    int total = 0;
    for (auto _ : state) {
        watch->last = 0;
        selfTest->RunAll();
        while (selfTest->IsRunning()) Loop::frame(Time::physicsStep());
        total = selfTest->LastReport()->total;
        // The last group is walked in the frame of the run's end, after the last step.
        watch->most = std::max(watch->most, total - watch->last);
    }
    state.counters["entries"] = total;
    state.counters["entries_per_step"] = watch->most;
    Loop::reset();
    Files::removeFolder(Files::dataFolder());
    Files::setDataFolder({});
}

/// What one physics step of a run carries: five entries written, read back and put back, in catalogue order.
void fiveEntries(benchmark::State& state) {
    const Ref<Vekt_FeatureLabSelfTest> selfTest = fittedLab();
    const Vekt_FeatureLabEntries& entries = (*Vekt_FeatureLab::Instance)->Entries();
    const auto context = (*Vekt_FeatureLab::Instance)->Context();
    size_t next = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        for (int i = 0; i < 5; ++i, next = (next + 1) % entries.size()) {
            Vekt_FeatureLabSelfTest::EntryResult result;
            if (entries[next]->IsAvailable(context.get())) selfTest->ExerciseEntry(*context, entries[next], result);
            benchmark::DoNotOptimize(result.outcome.data());
        }
        allocations += allocationCount() - before;
    }
    state.counters["allocations"] = double(allocations) / double(state.iterations());
    Loop::reset();
    Files::removeFolder(Files::dataFolder());
    Files::setDataFolder({});
}

} // namespace

BENCHMARK(wholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(fiveEntries)->Unit(benchmark::kMicrosecond);
