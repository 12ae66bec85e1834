// What dressing the base character costs: the memory that the default outfit adds to the model "base" (its body split
// into one sub-mesh a surface, with the shared materials), what a jacket, shorts and flip-flops add over it, and the
// slowest frame of a first try-on. The issue gives the default helmet and outfit together 6 MB.

#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/kit/PicturesLater.h"
#include "content/scenes/CityScene.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/character/outfit/VestirAsPecas.h"
#include "game/character/outfit/VestirOBase.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace KelsaPersonagem;

Ref<SceneObject> startWithTheBase() {
    bench::startGameIn(content::kCitySceneName, [] {
        Scenes::define(content::kCitySceneName, SceneRecipe::Build([] { bench::addFlatGround(50, 50, "Chao"); }));
    });
    const Ref<SceneObject> base = clone(Resources::loadTemplate("Personagens/base").get());
    base->setName("base");
    bench::frames(10);
    // The game paints the people's skins from its arrival on; painting them is not the outfit's.
    content::paintPicturesSoon();
    Jobs::waitForAll();
    bench::frames(2);
    return base;
}

void dress(const Ref<SceneObject>& base) {
    base->getOrAdd<VestirOBase>();
    base->getOrAdd<VestirAsPecas>();
    bench::frames(2);
}

void defaultOutfit(benchmark::State& state) {
    for (auto _ : state) {
        const Ref<SceneObject> base = startWithTheBase();
        const double heap = bench::heapMegabytes();
        dress(base);
        state.counters["heap_mb"] = bench::heapMegabytes() - heap;
        Loop::reset();
    }
}
BENCHMARK(defaultOutfit)->Iterations(1)->Unit(benchmark::kMillisecond);

void separatePieces(benchmark::State& state) {
    for (auto _ : state) {
        const Ref<SceneObject> base = startWithTheBase();
        dress(base);
        const double heap = bench::heapMegabytes();
        PecasDeCima::Escolher(PecaDeCima::Jaqueta, false);
        PecasDeBaixo::Escolher(PecaDeBaixo::Bermuda, false);
        PecasDoPe::Escolher(PecaDoPe::Chinelo, false);
        bench::frames(2);
        state.counters["heap_mb"] = bench::heapMegabytes() - heap;
        Loop::reset();
    }
}
BENCHMARK(separatePieces)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The wardrobe swaps pieces as they are tapped: the slowest frame that puts on a piece never worn before in the run,
/// which models and paints it.
void firstTryOn(benchmark::State& state) {
    for (auto _ : state) {
        const Ref<SceneObject> base = startWithTheBase();
        dress(base);
        double slowest = 0;
        const auto tryOn = [&](auto choose) {
            const auto start = std::chrono::steady_clock::now();
            choose();
            bench::frames(1);
            slowest = std::max(
                slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        };
        tryOn([] { PecasDeCima::Escolher(PecaDeCima::Jaqueta, false); });
        tryOn([] { PecasDeCima::Escolher(PecaDeCima::SemCamiseta, false); });
        tryOn([] { PecasDeBaixo::Escolher(PecaDeBaixo::Bermuda, false); });
        tryOn([] { PecasDoPe::Escolher(PecaDoPe::Chinelo, false); });
        tryOn([] { PecasDeBaixo::Escolher(PecaDeBaixo::Calca, false); });
        state.counters["slowest_ms"] = slowest;
        Loop::reset();
    }
}
BENCHMARK(firstTryOn)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
