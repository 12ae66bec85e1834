// What washing a car costs, in the town: the player beside a dirty car, the pressure washer and its hose beside him,
// the foam cannon and then the water lance in both hands and switched on, aimed at the car. Whole frames, drawing off,
// within 1.5 ms on the mean and 4 ms at the 99th percentile; and the car wash's own passes of those frames (the hands
// on the tool, the tools with their jet, the hose and the car's dirt) allocate nothing.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/scenes/CityScene.h"
#include "drive/Lanes.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/ModelosDoLavaRapido.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"
#include "game/jobs/car_wash/ferramentas/MangueiraDaLavadora.h"
#include "game/jobs/car_wash/ferramentas/MaoNaPistola.h"
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using bench::frames;
using namespace KelsaLavaRapido;

struct Washing {
    Ref<SujeiraDoVeiculo> dirt;
    Ref<FerramentasDoLavador> tools;
    Ref<MangueiraDaLavadora> hose;
    Ref<MaoNaPistola> hands;

    explicit Washing(Ferramenta tool) {
        bench::startCityAt(10);
        const Ref<onfoot::CharacterMotor> player =
            KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
        const Vec3 at = player->transform()->position();
        const Quat facing = player->transform()->rotation();
        const Ref<SceneObject> car =
            clone(Resources::loadTemplate("Veiculos/vizoduvo"), at + facing * Vec3(0, 0.2f, 3.2f), facing);
        frames(60);
        dirt = SujeiraDoVeiculo::SujarNoNivel(car, 0.8f);
        if (!dirt) throw std::runtime_error("the car takes no dirt");
        for (int i = 0; i < 300 && !dirt->Pronta; ++i) frames(1);
        if (!dirt->Pronta) throw std::runtime_error("the car's dirt was never measured");
        dirt->ComecarLavagem();

        const Ref<SceneObject> job = SceneObject::create("Lava-rapido de medida");
        const Ref<MaquinaDaLavadora> machine =
            MaquinaDaLavadora::Criar(at + facing * Vec3(-1.6f, 0, 0.4f), facing.eulerAngles().y + 90, job.get());
        hose = SceneObject::create("Mangueira da lavadora", job.get())->add<MangueiraDaLavadora>();
        hose->Montar(ModelosDoLavaRapido::Mangueira());
        hose->Saida = machine->Saida();
        hose->Chao = at.y;
        hose->Empurrar = [machine](Vec3 p) { return machine ? machine->ForaDaCaixa(p) : p; };
        tools = job->add<FerramentasDoLavador>();
        tools->Montar(machine, hose);
        tools->Guardar();
        tools->SetAlvo(dirt);
        tools->Escolher(tool);
        tools->Pegar();
        tools->ForcarLigada = true;
        tools->MiraDeTeste = car->transform()->position() + Vec3(0, 0.8f, 0);
        hands = KelsaPersonagem::JogadorAtivo::Objeto()->getInChildren<MaoNaPistola>();
        if (!hands) throw std::runtime_error("the player has no hands for the tool");
        frames(120);
    }
    ~Washing() { Loop::reset(); }
};

Ferramenta toolOf(const benchmark::State& state) {
    return state.range(0) == 0 ? Ferramenta::Espuma : Ferramenta::Agua;
}

/// Whole frames while washing; the 99th percentile of their times as a counter.
void washingFrames(benchmark::State& state) {
    Washing washing(toolOf(state));
    std::vector<double> times;
    times.reserve(2000);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        frames(1);
        const auto end = std::chrono::steady_clock::now();
        allocations += allocationCount() - before;
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (const double t : times) total += t;
    state.counters["frame_ms"] = total / double(std::max<size_t>(times.size(), 1));
    state.counters["p99_ms"] = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["allocations"] = double(allocations) / double(std::max<size_t>(times.size(), 1));
    state.counters["hit"] = washing.tools->BateuNoVeiculo() ? 1 : 0;
}
BENCHMARK(washingFrames)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMillisecond);

/// The car wash's own passes of a washing frame, run here off the loop and timed alone.
void washingPasses(benchmark::State& state) {
    Washing washing(toolOf(state));
    washing.hands->setEnabled(false);
    washing.tools->setEnabled(false);
    washing.hose->setEnabled(false);
    washing.dirt->setEnabled(false);
    frames(2);
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            washing.tools->onUpdate();
            washing.dirt->onLateUpdate();
            washing.hands->onLateUpdate();
            washing.tools->onLateUpdate();
            // The tools wake a sleeping hose; here it stays off the loop.
            washing.hose->setEnabled(false);
            washing.hose->onLateUpdate();
        },
        "allocations/frame");
}
BENCHMARK(washingPasses)->Arg(0)->Arg(1)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
