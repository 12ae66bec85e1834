// What the balaclava and the baked helmet gesture cost. Worn and idle, the balaclava's own pass of a frame (its button
// and its shadow rule) is part of the 0.05 ms and no allocation that the issue gives the helmet and balaclava on an
// idle riding frame. The knitted mask with its nineteen rolls, loaded and fitted, is memory that only a worn
// balaclava adds. Baking the recorded gesture on a body happens once a character and a run.

#include "game/character/outfit/Balaclava.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "engine/animation/Animator.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/PoseDoCapacete.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KelsaPersonagem;

Ref<Balaclava> cityWithThePlayerBareheaded() {
    bench::startGameIn(content::kCitySceneName, [] {
        Scenes::define(content::kCitySceneName, SceneRecipe::Build([] {
                           bench::addFlatGround(50, 50, "Chao");
                           content::addPlayer(nullptr, {{0, 0, 0}, {}});
                       }));
    });
    bench::frames(30);
    Capacete::TirarTudoNaHora("bench");
    bench::frames(2);
    return Balaclava::Instancia();
}

void wornAndIdle(benchmark::State& state) {
    const Ref<Balaclava> balaclava = cityWithThePlayerBareheaded();
    if (!balaclava || !balaclava->Vestir()) throw std::runtime_error("no balaclava to wear");
    balaclava->Final(true);
    bench::frames(30);
    bench::timeAfterEachFrame(state, [&](int64_t) { balaclava->onLateUpdate(); });
    Loop::reset();
}
BENCHMARK(wornAndIdle)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void fittedMask(benchmark::State& state) {
    for (auto _ : state) {
        const Ref<Balaclava> balaclava = cityWithThePlayerBareheaded();
        const double heap = bench::heapMegabytes();
        if (!balaclava || !balaclava->Vestir()) throw std::runtime_error("no balaclava to wear");
        balaclava->Final(true);
        bench::frames(2);
        state.counters["heap_mb"] = bench::heapMegabytes() - heap;
        Loop::reset();
    }
}
BENCHMARK(fittedMask)->Iterations(1)->Unit(benchmark::kMillisecond);

void bakeTheGesture(benchmark::State& state) {
    cityWithThePlayerBareheaded();
    const Ref<Animator> body = JogadorAtivo::AnimadorHumanoide(JogadorAtivo::Objeto().get());
    const Asset<PoseDoCapacete> pose = PoseDoCapacete::Carregar(PoseDoCapacete::Caminho);
    if (!body || !pose) throw std::runtime_error("no body or no recorded gesture");
    for (auto _ : state) benchmark::DoNotOptimize(PoseGravadaDoCapacete::Gravar(body, *pose));
    Loop::reset();
}
BENCHMARK(bakeTheGesture)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
