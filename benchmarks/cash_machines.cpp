// What the town's cash machines cost a riding frame when none is being robbed: each one's step, with him far from
// all of them or passing one, within 0.02 ms and no allocation for the three.

#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "game/crime/CaixaEletronico.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaXJ6::CaixaEletronico;

void ridingPastTheMachines(benchmark::State& state) {
    bench::startCityAt(10, 90);
    const std::vector<CaixaEletronico*> caixas = CaixaEletronico::Todos();
    if (caixas.size() != 3) return state.SkipWithError("the city has not its three cash machines");
    frames(30);
    for (CaixaEletronico* caixa : caixas) caixa->setEnabled(false); // only the timed calls run them
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            for (CaixaEletronico* caixa : caixas) caixa->onUpdate();
        },
        "allocations/frame");
    for (CaixaEletronico* caixa : caixas) caixa->setEnabled(true);
    Loop::reset();
}
BENCHMARK(ridingPastTheMachines)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
