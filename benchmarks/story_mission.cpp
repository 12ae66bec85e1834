// What the story mission costs the town outside its cut-scenes. Before it starts: the director's step of a frame,
// within 0.01 ms and no allocation. While it runs: the director's and the wrecked bike's steps of a frame with the
// pickup, the trailer and the bike out and the player by the bike, within 0.03 ms on average (its look ticks every
// 0.2 s, its saves every 2 s and the navigator once a second among them) and no allocation. Idle, the director with
// its objective bar adds at most 1 MB.

#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/RegistroDaMissao.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaMissaoMotoca::MissaoDoMotoca;
using KelsaMissaoMotoca::MotoDoMotoca;
using KelsaMissaoMotoca::RegistroDaMissao;

/// The city's director once it has placed its stage, switched off so that only the timed calls drive it.
Ref<MissaoDoMotoca> Pronto() {
    for (int i = 0; i < 1200; ++i) {
        const Ref<MissaoDoMotoca> diretor = MissaoDoMotoca::Instancia();
        if (diretor && diretor->Pronto()) return diretor;
        frames(1);
    }
    return nullptr;
}

void beforeTheStart(benchmark::State& state) {
    bench::startCityAt(10, 90);
    const Ref<MissaoDoMotoca> diretor = Pronto();
    if (!diretor) return state.SkipWithError("the city has no story mission");
    // Past the call's first 25 s, as a player who has not taken it rides on.
    frames(60 * 26);
    diretor->setEnabled(false);
    bench::timeAfterEachFrame(
        state, [&](int64_t) { diretor->onUpdate(); }, "allocations/frame");
    Loop::reset();
}
BENCHMARK(beforeTheStart)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void runningOutsideScenes(benchmark::State& state) {
    bench::startCityAt(10, 90);
    if (!Pronto()) return state.SkipWithError("the city has no story mission");
    RegistroDaMissao::SetIniciada(true);
    RegistroDaMissao::SetViuAMoto(true);
    RegistroDaMissao::SetLevantou(true);
    RegistroDaMissao::SetLugarDaMoto(RegistroDaMissao::Lugar::Chao);
    RegistroDaMissao::SetEtapaAtual(RegistroDaMissao::Etapa::Buscar);
    const Ref<MissaoDoMotoca> diretor = MissaoDoMotoca::Refazer();
    if (!Pronto() || !diretor->Moto() || !diretor->Carro())
        return state.SkipWithError("the mission's world is not out");
    // A few metres from the bike: the stage's objective, navigator and offers all at work.
    const Ref<MotoDoMotoca> moto = diretor->Moto();
    KelsaPersonagem::JogadorAtivo::Raiz()->setPosition(moto->transform()->position() + Vec3(6, 0.2f, 0));
    frames(120);
    diretor->setEnabled(false);
    moto->setEnabled(false);
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            diretor->onUpdate();
            moto->onUpdate();
        },
        "allocations/frame");
    Loop::reset();
}
BENCHMARK(runningOutsideScenes)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void idleMemory(benchmark::State& state) {
    const auto semAMissao = [] {
        bench::startCityAt(10, 90);
        *KelsaBoot::ProximaAtualizacao::MissaoMotoca = false;
        MissaoDoMotoca::Refazer();
        frames(60);
    };
    // What the town's heap grows by over the same frames without the mission is not the mission's: it keeps
    // gathering what its traffic rides past for the first seconds.
    const double crescimentoDaCidade = [&] {
        semAMissao();
        const double antes = bench::heapMegabytes();
        frames(60);
        const double crescimento = bench::heapMegabytes() - antes;
        Loop::reset();
        return crescimento;
    }();
    for (auto _ : state) {
        semAMissao();
        const double antes = bench::heapMegabytes();
        *KelsaBoot::ProximaAtualizacao::MissaoMotoca = true;
        MissaoDoMotoca::Refazer();
        if (!Pronto()) return state.SkipWithError("the city has no story mission");
        frames(60);
        state.counters["heap_mb"] = bench::heapMegabytes() - antes - crescimentoDaCidade;
        Loop::reset();
    }
}
BENCHMARK(idleMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
