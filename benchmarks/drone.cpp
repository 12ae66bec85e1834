// What a drone flight costs, in the town: the drone lifted 40 m over the player and flown round in circles at full
// stick. The flight's own passes of a frame (its step with the range, ceiling and collision queries, the camera and
// pilot after the frame's updates, and the model's propellers and lights) within 0.15 ms and 2 allocations.

#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "engine/input/SimulatedInput.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/ModeloDoDrone.h"
#include "game/crime/RegistroDoDrone.h"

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

} // namespace
