// What the throttle and brake feel costs the player's bike each riding frame: the two questions that the touch
// controls and the input provider ask, and the shaping of a throttle and a brake that move every frame, with both
// parts shaped and the wheel lock on. The issue gives the feel and the body spring's applier 0.03 ms of the 1.5 ms
// riding frame together, and no allocation.

#include "allocations/AllocationCounter.h"
#include "engine/Prelude.h"
#include "engine/platform/Files.h"
#include "game/bike/tuning/AjusteDoGasEFreio.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KelsaBikeIntegration::GasEFreio;

void feelShaping(benchmark::State& state) {
    Files::setDataFolder(*Files::createTemporaryFolder());
    Loop::reset();
    AjusteDoGasEFreio::UsarPerfil(ParteDoGasEFreio::Gas, 2);
    AjusteDoGasEFreio::UsarPerfil(ParteDoGasEFreio::Freio, 4);
    float punho = 0, aperto = 0, soma = 0;
    bool trava = false;
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        // Three frames in four on the throttle, one in five on the brake key, at a speed that lets it lock.
        if (AjusteDoGasEFreio::MoldaOGas())
            soma += AjusteDoGasEFreio::MoldarGas(punho, count % 4 ? 1.0f : 0.0f, 1.0f / 60);
        if (AjusteDoGasEFreio::MoldaOFreio())
            soma += AjusteDoGasEFreio::MoldarFreio(aperto, 0, count % 5 == 0, 1.0f / 60, 9, trava);
        allocations += allocationCount() - before;
        ++count;
    }
    benchmark::DoNotOptimize(soma);
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
    Loop::reset();
}
BENCHMARK(feelShaping)->Unit(benchmark::kMicrosecond);

} // namespace
