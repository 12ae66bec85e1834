/*
 * Times the granular engine synthesiser: rendering blocks through a rev sweep, building it along
 * with its grain bank, and building it on a bank already made.
 */
#include "allocations/AllocationCounter.h"
#include "content/sounds/grains/GrainBank.h"
#include "game/bike/engine/granular/MotorGranular.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KelsaBikeIntegration;
using namespace content::sounds;

constexpr int kRate = 48000;

std::shared_ptr<const BancoGranular> makeBank() {
    return std::make_shared<const BancoGranular>(makeGrainBank(engineVoice("ZJ6")));
}

/// Half throttle keeps the on-load and the off-load channels sounding together. With 1 it is the simpler engine.
void renderOneEngine(benchmark::State& state) {
    MotorGranular motor(makeBank(), {.usarMotorDaVevir = state.range(0) == 1}, kRate, 1);
    motor.Comandos.Ligado = true;
    motor.Comandos.Carga = 0.5f;
    std::array<float, 256> block, exhaust;
    float rpm = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        // Sweeps between 1200 and 11200 rpm by 15 a block, so one climb takes about 667 blocks,
        // some 3.6 s of sound.
        motor.Comandos.Rpm = 1200 + engine::math::pingPong(rpm += 15, 10000);
        motor.Renderizar(block, exhaust);
        allocations += allocationCount() - before;
    }
    // Seconds of sound per second of CPU time: a block lasts 256 / 48000 = 5.33 ms, so rendering
    // one in 0.1 ms gives about 53.
    state.counters["times_real_time"] = {double(state.iterations()) * block.size() / kRate,
                                         benchmark::Counter::kIsRate};
    // A total over the run, not a mean per block, so even one allocation shows.
    state.counters["allocations"] = double(allocations);
}

/// What the first vehicle of a model costs.
void makeBankAndSynthesiser(benchmark::State& state) {
    for (auto _ : state) MotorGranular motor(makeBank(), {}, kRate, 1);
}

/// What each later one costs.
void makeSynthesiser(benchmark::State& state) {
    // Built outside the loop, so only the synthesiser's construction and destruction are timed.
    const auto bank = makeBank();
    for (auto _ : state) MotorGranular motor(bank, {}, kRate, 1);
}

BENCHMARK(renderOneEngine)->Arg(0)->Arg(1);
BENCHMARK(makeBankAndSynthesiser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(makeSynthesiser)->Unit(benchmark::kMillisecond);

} // namespace
