// What the jet-ski rider costs a frame, in the town: seated on a jet beside where he stood, throttle and steering
// held, in the chase view and in first person. His own passes of a frame (the input to the jet, the six clips'
// blend, the banner's offers, the seat hold with both arms, both legs and thirty finger bones posed, and the camera)
// within 0.05 ms and no allocation.

#include "../tests/game/vehicles/JetDeTeste.h"
#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "engine/input/SimulatedInput.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/jet/PilotoDoJet.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaJet::JetSki;
using KelsaJet::PilotoDoJet;

/// A jet with its seat, grips and footrests 3 m ahead of him, where he stands.
Ref<JetSki> jetAoLado() {
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    return rigs::jetEm(jogador->position() + jogador->forward() * 3, jogador->rotation());
}

void riding(benchmark::State& state) {
    bench::startCityAt(10);
    const Ref<JetSki> jet = jetAoLado();
    if (!PilotoDoJet::Subir(jet)) return state.SkipWithError("he did not get on");
    const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual();
    if (state.range(0) == 1) piloto->TrocarCamera(), piloto->TrocarCamera();
    SimulatedInput::key(Key::W, true);
    SimulatedInput::key(Key::D, true);
    frames(90);
    if (!piloto || piloto->Entrada() < 1) return state.SkipWithError("he is not seated");
    piloto->setEnabled(false);
    frames(2);
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            piloto->NoQuadro();
            piloto->DepoisDoQuadro();
        },
        "allocations/frame");
    state.counters["riding"] = piloto && PilotoDoJet::Pilotando() ? 1 : 0;
    SimulatedInput::key(Key::W, false);
    SimulatedInput::key(Key::D, false);
    Loop::reset();
}
BENCHMARK(riding)->Arg(0)->Arg(1)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
