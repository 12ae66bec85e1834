// What the helmet catalogue and built helmets cost: the hinge pass of worn helmets at rest and of a helmet whose
// chin bar and visor swing, neither of which may allocate; the memory of the catalogue with the rider's default
// helmet built and its paint drawn; and how long the catalogue takes to load, which the city's start pays once. The
// issue gives the whole helmet 0.05 ms and no allocation of an idle riding frame, and 6 MB with the default helmet and
// outfit.

#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/scenes/CityScene.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/VestirAsPecas.h"
#include "game/character/outfit/VestirOBase.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace KelsaPersonagem;
using Parte = Capacete::Parte;

void startEmpty() {
    bench::startGameIn(content::kCitySceneName, [] {
        Scenes::define(content::kCitySceneName, SceneRecipe::Build([] { bench::addFlatGround(50, 50, "Chao"); }));
    });
    bench::frames(10);
}

Ref<PecasDoCapacete> defaultHelmet() {
    const ModeloDeCapacete* modelo = CatalogoDeCapacetes::Escolhido();
    if (!modelo) throw std::runtime_error("the game has no helmet catalogue");
    const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(*modelo, nullptr);
    pecas->Pintar(
        PinturasDoCapacete::Textura(*modelo, PinturasDoCapacete::PinturaEmUso(DonoDoCapacete::Piloto, *modelo)));
    pecas->FecharTudo(true);
    return pecas;
}

/// The hinge pass of five worn helmets at rest, after each whole frame: what the rider's, the partner's and three
/// passengers' helmets ask of a frame.
void helmetsAtRest(benchmark::State& state) {
    startEmpty();
    std::vector<Ref<PecasDoCapacete>> capacetes;
    for (int i = 0; i < 5; ++i) capacetes.push_back(defaultHelmet());
    bench::frames(30);
    bench::timeAfterEachFrame(state, [&](int64_t) {
        for (const Ref<PecasDoCapacete>& pecas : capacetes) pecas->onLateUpdate();
    });
    Loop::reset();
}
BENCHMARK(helmetsAtRest)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// A flip-up helmet's chin bar and visor opening and closing in turn: its hinge pass on the frames they move.
void partsSwinging(benchmark::State& state) {
    startEmpty();
    const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(*CatalogoDeCapacetes::Carregar()->Achar("LS2"), nullptr);
    bench::frames(30);
    bench::timeAfterEachFrame(state, [&](int64_t frame) {
        if (frame % 40 == 0) pecas->Alternar(frame % 80 == 0 ? Parte::Viseira : Parte::Queixeira);
        pecas->onLateUpdate();
    });
    Loop::reset();
}
BENCHMARK(partsSwinging)->Iterations(2400)->UseManualTime()->Unit(benchmark::kMicrosecond);

void catalogueAndDefaultHelmet(benchmark::State& state) {
    for (auto _ : state) {
        startEmpty();
        const double heap = bench::heapMegabytes();
        const auto start = std::chrono::steady_clock::now();
        CatalogoDeCapacetes::Carregar();
        state.counters["load_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const Ref<PecasDoCapacete> pecas = defaultHelmet();
        // Drawn once, the worn paint is painted out of its recipe; the others wait packed.
        if (const Asset<Texture> pintura = pecas->MaterialDaPintura()->baseMap()) pintura->editImage();
        bench::frames(2);
        state.counters["heap_mb"] = bench::heapMegabytes() - heap;
        Loop::reset();
    }
}
BENCHMARK(catalogueAndDefaultHelmet)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The 6 MB hold for the default helmet and the default outfit together: the base model stands first, as the
/// city has him, and then the helmet is built and he is dressed.
void defaultHelmetAndOutfit(benchmark::State& state) {
    for (auto _ : state) {
        startEmpty();
        const Ref<SceneObject> base = clone(Resources::loadTemplate("Personagens/base").get());
        base->setName("base");
        bench::frames(10);
        const double heap = bench::heapMegabytes();
        CatalogoDeCapacetes::Carregar();
        const Ref<PecasDoCapacete> pecas = defaultHelmet();
        if (const Asset<Texture> pintura = pecas->MaterialDaPintura()->baseMap()) pintura->editImage();
        base->getOrAdd<VestirOBase>();
        base->getOrAdd<VestirAsPecas>();
        bench::frames(2);
        state.counters["heap_mb"] = bench::heapMegabytes() - heap;
        Loop::reset();
    }
}
BENCHMARK(defaultHelmetAndOutfit)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
