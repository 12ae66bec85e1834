// What the signal jammer costs a frame when nothing is being jammed: on foot in a chase with two held, no stolen bike
// near, its offer step looking for one every 0.2 s, within 0.02 ms and no allocation.

#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "game/crime/BloqueadorDeSinal.h"
#include "game/crime/RegistroDoBloqueador.h"
#include "game/police/NivelDeProcura.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaBloqueador::BloqueadorDeSinal;
using KelsaBloqueador::RegistroDoBloqueador;

void onFootInAChase(benchmark::State& state) {
    bench::startCityAt(10, 90);
    RegistroDoBloqueador::Ganhar();
    RegistroDoBloqueador::Ganhar();
    ZavivuvAzuv::NivelDeProcura::Forcar(2);
    const Ref<BloqueadorDeSinal> bloqueador = BloqueadorDeSinal::Instancia();
    if (!bloqueador) return state.SkipWithError("no jammer in the city");
    if (!BloqueadorDeSinal::PoliciaAtras()) return state.SkipWithError("no stars to look for a bike under");
    frames(30);
    bloqueador->setEnabled(false); // only the timed call runs it
    bench::timeAfterEachFrame(
        state, [&](int64_t) { bloqueador->onUpdate(); }, "allocations/frame");
    bloqueador->setEnabled(true);
    Loop::reset();
}
BENCHMARK(onFootInAChase)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
