// What the jet-ski rider costs a frame, in the town: seated on a jet beside where he stood, throttle and steering
// held, in the chase view and in first person. His own passes of a frame (the input to the jet, the six clips'
// blend, the banner's offers, the seat hold with both arms, both legs and thirty finger bones posed, and the camera)
// within 0.05 ms and no allocation.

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

Ref<Transform> No(const Ref<Transform>& pai, const char* nome, Vec3 local) {
    const Ref<SceneObject> no = SceneObject::create(nome, pai.get());
    no->transform()->setLocalPosition(local);
    return no->transform();
}

/// A jet with its seat, grips and footrests 3 m ahead of him, where he stands.
Ref<JetSki> jetAoLado() {
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    const Ref<SceneObject> objeto = SceneObject::create("Jet");
    objeto->transform()->setPose(jogador->position() + jogador->forward() * 3, jogador->rotation());
    const Ref<JetSki> jet = objeto->add<JetSki>();
    const Ref<Transform> t = objeto->transform();
    jet->Assento = No(t, "Jet_Assento", {0, 0.75f, -0.25f});
    jet->ManoplaEPonta = No(t, "ManoplaEPonta", {-0.36f, 1.05f, 0.42f});
    jet->ManoplaEBase = No(t, "ManoplaEBase", {-0.2f, 1.05f, 0.42f});
    jet->ManoplaDPonta = No(t, "ManoplaDPonta", {0.36f, 1.05f, 0.42f});
    jet->ManoplaDBase = No(t, "ManoplaDBase", {0.2f, 1.05f, 0.42f});
    jet->PeE = No(t, "Jet_PeE", {-0.3f, 0.38f, 0.1f});
    jet->PeD = No(t, "Jet_PeD", {0.3f, 0.38f, 0.1f});
    return jet;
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
