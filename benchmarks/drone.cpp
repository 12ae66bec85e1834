// What a drone flight costs, in the town: the drone lifted 40 m over the player and flown round in circles at full
// stick. The flight's own passes of a frame (its step with the range, ceiling and collision queries, the camera and
// pilot after the frame's updates, and the model's propellers and lights) within 0.15 ms and 2 allocations. After a
// crash the screen's static is redrawn every frame into the one texture it keeps, within the same budget.

#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "engine/input/SimulatedInput.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/ModeloDoDrone.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/crime/TelaDoDrone.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using namespace KelsaDrone;

void circling(benchmark::State& state) {
    bench::startCityAt(10);
    RegistroDoDrone::Ganhar();
    if (!ControleDoDrone::Iniciar()) return state.SkipWithError("the drone did not take off");
    const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
    frames(150);
    SimulatedInput::key(Key::Space, true);
    frames(600);
    SimulatedInput::key(Key::Space, false);
    SimulatedInput::key(Key::W, true);
    SimulatedInput::key(Key::D, true);
    frames(60);
    if (!voo || voo->FaseAtual() != ControleDoDrone::Fase::Voando)
        return state.SkipWithError("the drone is not flying");
    const Ref<ModeloDoDrone> modelo = voo->Modelo();
    voo->setEnabled(false);
    modelo->setEnabled(false);
    frames(2);
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            voo->onUpdate();
            voo->onLateUpdate();
            if (modelo) modelo->onUpdate();
        },
        "allocations/frame");
    state.counters["flying"] = voo && voo->FaseAtual() == ControleDoDrone::Fase::Voando ? 1 : 0;
    SimulatedInput::key(Key::W, false);
    SimulatedInput::key(Key::D, false);
    Loop::reset();
}
BENCHMARK(circling)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Dived into the ground: 2.8 s of lost signal, the static animated and the camera shaking where it hit.
void lostSignal(benchmark::State& state) {
    bench::startCityAt(10);
    RegistroDoDrone::Ganhar();
    if (!ControleDoDrone::Iniciar()) return state.SkipWithError("the drone did not take off");
    const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
    frames(150);
    SimulatedInput::key(Key::Q, true);
    for (int i = 0; i < 300 && voo && voo->FaseAtual() != ControleDoDrone::Fase::Caido; ++i) frames(1);
    SimulatedInput::key(Key::Q, false);
    const Ref<TelaDoDrone> tela = Find::first<TelaDoDrone>();
    if (!voo || voo->FaseAtual() != ControleDoDrone::Fase::Caido || !tela)
        return state.SkipWithError("the drone did not crash");
    voo->setEnabled(false);
    tela->setEnabled(false);
    frames(2);
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            voo->onLateUpdate();
            tela->onLateUpdate();
        },
        "allocations/frame");
    state.counters["lost"] = tela->Perdido()->activeSelf() ? 1 : 0;
    Loop::reset();
}
BENCHMARK(lostSignal)->Iterations(120)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
